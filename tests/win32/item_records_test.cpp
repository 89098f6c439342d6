// Item status records and the removal of stale driver INF copies.
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/registry.h"
#include "ops/item_records.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

// The whole ItemRecords tree is deleted at the end of the test.
const char kSlot[] = "Software\\QuorvexTest\\ItemRecords\\INFNAME";

TEST(ItemRecords, RecordAndDelete)
{
    RegistryKey slot = OpenRegistryKey(HKEY_CURRENT_USER, Text(kSlot), true);
    ASSERT_TRUE(slot.IsOpen());
    EXPECT_TRUE(RecordItemInstalled(slot.Get(), Text("App7"), Text("Tablet driver")));
    Text value;
    ASSERT_TRUE(ReadDefaultValue(slot.Get(), Text("App7"), value));
    EXPECT_EQ(value.str(), "Tablet driver");
    // A nested subkey is created, so DeleteItemRecord has to remove a key that still has children.
    ASSERT_TRUE(OpenRegistryKey(slot.Get(), Text("App7\\Nested"), true).IsOpen());
    DeleteItemRecord(slot.Get(), Text("App7"));
    EXPECT_FALSE(OpenRegistryKey(slot.Get(), Text("App7"), false).IsOpen());
    // The slot handle is closed before the tree above it is deleted.
    slot.Reset();
    DeleteRegistryTree(HKEY_CURRENT_USER, Text("Software\\QuorvexTest\\ItemRecords"));
}

void WriteInf(const std::string& path, const char* infClass)
{
    test::WriteFileBytes(path, std::string("[Version]\r\nSignature=\"$CHICAGO$\"\r\nClass=") + infClass + "\r\n");
}

TEST(ItemRecords, OemInfRemovalDeletesOnlyMatchingFiles)
{
    test::ScratchFolder windows("oeminf");
    ASSERT_TRUE(CreateFolderTree(Text(windows / "INF\\OTHER")));
    WriteInf(windows / "INF\\oem1.inf", "KorvaneTablet");
    WriteInf(windows / "INF\\oem2.inf", "Mouse");
    // Only files named like oem*.inf directly under INF, and files in its subfolders, are checked
    // against the class; vendor.inf shows that the class match ignores case.
    WriteInf(windows / "INF\\tablet.inf", "KorvaneTablet");  // not an oem*.inf copy
    WriteInf(windows / "INF\\OTHER\\vendor.inf", "korvanetablet");
    WriteInf(windows / "INF\\OTHER\\other.inf", "Display");
    Text before = CurrentFolder();

    EXPECT_TRUE(RemoveOemInfFiles(Text(windows.Path()), Text("KorvaneTablet")));

    EXPECT_FALSE(test::FileExistsAt(windows / "INF\\oem1.inf"));
    EXPECT_TRUE(test::FileExistsAt(windows / "INF\\oem2.inf"));
    EXPECT_TRUE(test::FileExistsAt(windows / "INF\\tablet.inf"));
    EXPECT_FALSE(test::FileExistsAt(windows / "INF\\OTHER\\vendor.inf"));
    EXPECT_TRUE(test::FileExistsAt(windows / "INF\\OTHER\\other.inf"));
    // RemoveOemInfFiles must leave the process's current folder as it found it.
    EXPECT_EQ(CurrentFolder(), before);
}

TEST(ItemRecords, OemInfRemovalReportsAMissingInfFolder)
{
    test::ScratchFolder windows("oeminf");
    // With no INF subfolder under the given Windows folder, the call reports failure.
    EXPECT_FALSE(RemoveOemInfFiles(Text(windows.Path()), Text("KorvaneTablet")));
}

}  // namespace
