// A large generated script read by the real loader under Wine: every item,
// every line of its file section and of the section it includes, and its
// shortcut arrive, the last item as whole as the first. (How the reading
// cost grows with the items is the benchmark tests/bench/script_load_bench.)
#include <gtest/gtest.h>

#include <string>

#include "script/install_item.h"
#include "script/script_loader.h"
#include "script/setup_script.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

constexpr int kFilesPerItem = 10;

// `items` items, each with an item section, a file section of ten lines that
// also includes a shared section of one line, and a shortcut section.
std::string GenerateScript(int items)
{
    std::string text = "[App]\r\nDefPMGroup=Pen\r\n[Disks]\r\n1=Disk 1\r\n[SrcDirs]\r\n1=.\r\n[DstDirs]\r\n0=.\r\n"
                       "[Shared]\r\nshared.dll,1-1:shared.dl_,0:shared.dll,N,Y,0\r\n[SetupApps]\r\n";
    for (int i = 0; i < items; ++i) {
        std::string n = std::to_string(i);
        text += "Item " + n + "=" + n + ",Item" + n + ",Files" + n + ",Links" + n + "\r\n";
    }
    for (int i = 0; i < items; ++i) {
        std::string n = std::to_string(i);
        text += "[Item" + n + "]\r\nSpaceNeeded=120\r\nLibraryReg=file" + n + "_0.dll\r\n[Files" + n + "]\r\n";
        for (int f = 0; f < kFilesPerItem; ++f) {
            std::string name = "file" + n + "_" + std::to_string(f);
            text += name + ".dll,1-1:" + name + ".dl_,0:" + name + ".dll,N,Y,0\r\n";
        }
        text += "*include=Shared\r\n[Links" + n + "]\r\nfile" + n + "_0.dll,Item " + n + ",0\r\n";
    }
    return text + "[End]\r\n";
}

TEST(LargeScript, TwentyThousandItemsArriveWhole)
{
    constexpr int kItems = 20000;
    test::ScratchFolder folder("largescript");
    std::string path = folder / "SETUP.INF";
    test::WriteFileBytes(path, GenerateScript(kItems));
    SetupScript root;
    root.SetScriptFolder(folder.Path());
    root.SetLanguageSuffix(".enu");
    ASSERT_EQ(LoadSetupScript(root, Text(path), true), 1u);

    EXPECT_EQ(root.Count(kKindItem), static_cast<size_t>(kItems));
    EXPECT_EQ(root.Count(kKindFileEntry), static_cast<size_t>(kItems * (kFilesPerItem + 1)));
    EXPECT_EQ(root.Count(kKindShortcutEntry), static_cast<size_t>(kItems));
    for (int index : {0, kItems - 1}) {
        auto* item = static_cast<InstallItem*>(root.Child(static_cast<size_t>(index), kKindItem));
        ASSERT_NE(item, nullptr) << index;
        const std::string n = std::to_string(index);
        EXPECT_EQ(item->DisplayName().view(), "Item " + n);
        EntryLines<FileEntry> files = item->FileEntries();
        ASSERT_EQ(files.Size(), static_cast<size_t>(kFilesPerItem + 1)) << index;
        EXPECT_EQ(files[kFilesPerItem - 1].destinationName.view(), "file" + n + "_9.dll");
        EXPECT_EQ(files[kFilesPerItem].destinationName.view(), "shared.dll");
    }
}

}  // namespace
