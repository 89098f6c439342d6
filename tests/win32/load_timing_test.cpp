// Loading time of large generated scripts with the real loader under Wine.
// Not part of the test run (disabled): run it with
//   win32_tests.exe --gtest_also_run_disabled_tests --gtest_filter=LoadTiming.*
// It prints the time per item for 200, 2,000 and 20,000 items.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "script/script_loader.h"
#include "script/setup_script.h"
#include "win32/support.h"

using namespace quorvex;

namespace {

// Builds a script with `items` items, each with an item section, ten files and one link; for
// example, 2 items give the list lines "Item 0=0,Item0,Files0,Links0" and "Item
// 1=1,Item1,Files1,Links1".
std::string GenerateScript(int items)
{
    std::string text = "[App]\r\nDefPMGroup=Pen\r\n[Disks]\r\n1=Disk 1\r\n[SrcDirs]\r\n1=.\r\n[DstDirs]\r\n0=.\r\n"
                       "[Shared]\r\nshared.dll,1-1:shared.dl_,0:shared.dll,N,Y,0\r\n[SetupApps]\r\n";
    // All list lines are written first, straight after the [SetupApps] header, so they stay in
    // that one section before any per-item section starts.
    for (int i = 0; i < items; ++i) {
        std::string n = std::to_string(i);
        text += "Item " + n + "=" + n + ",Item" + n + ",Files" + n + ",Links" + n + "\r\n";
    }
    for (int i = 0; i < items; ++i) {
        std::string n = std::to_string(i);
        // The library named for registration is the item's first file, which is also the one its
        // link points to.
        text += "[Item" + n + "]\r\nSpaceNeeded=120\r\nLibraryReg=file" + n + "_0.dll\r\n[Files" + n + "]\r\n";
        for (int f = 0; f < 10; ++f) {
            std::string name = "file" + n + "_" + std::to_string(f);
            text += name + ".dll,1-1:" + name + ".dl_,0:" + name + ".dll,N,Y,0\r\n";
        }
        // Each file list also names the [Shared] section, so every item adds one include for the
        // loader to resolve.
        text += "*include=Shared\r\n[Links" + n + "]\r\nfile" + n + "_0.dll,Item " + n + ",0\r\n";
    }
    return text + "[End]\r\n";
}

TEST(LoadTiming, DISABLED_PerItemCost)
{
    test::ScratchFolder folder("timing");
    // Sizes grow tenfold each step, so a per-item time that stays level shows the loading cost
    // grows linearly with the item count.
    for (int items : {200, 2000, 20000}) {
        std::string path = folder / ("SETUP" + std::to_string(items) + ".INF");
        test::WriteFileBytes(path, GenerateScript(items));
        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        SetupScript root;
        root.SetScriptFolder(folder.Path());
        root.SetLanguageSuffix(".enu");
        // Only LoadSetupScript is timed; writing the file and setting up the root are outside the
        // measured span.
        QueryPerformanceCounter(&start);
        size_t files = LoadSetupScript(root, Text(path), true);
        QueryPerformanceCounter(&end);
        // The generated text is a single script file, so the loader must report exactly one.
        ASSERT_EQ(files, 1u);
        ASSERT_EQ(root.Count(kKindItem), static_cast<size_t>(items));
        // Ticks become seconds through the counter's frequency; for example, 2,000 items loaded in
        // 0.5 s print 500.0 ms and 250.00 us per item.
        double seconds = static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
        std::printf("%6d items: %8.1f ms, %6.2f us per item\n", items, seconds * 1000.0, seconds * 1e6 / items);
    }
}

}  // namespace
