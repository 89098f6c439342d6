/*
 * Checks ResolveDirectoryText, which turns a directory text into a path using a base folder, a
 * fixed set of platform folders and an optional expander for texts that start with "%". It also
 * checks DriveRootOf. The table gives one case per rule. "###", "##", "#@" and "#" pick the boot
 * drive root, the system folder, the script folder and the Windows folder, with any text after
 * them appended. "." gives the base, and ".\", ".." and a leading "0" give an empty path. A
 * leading backslash gives the base's drive root, and any other text is joined onto the base.
 */
#include <gtest/gtest.h>

#include <string>

#include "ops/directory_path.h"

using namespace quorvex;

namespace {

// Each folder is given a distinct value, so the resolved path shows which folder a rule took.
PlatformFolders TestFolders()
{
    PlatformFolders folders;
    folders.bootDriveRoot = "D:\\";
    folders.windowsFolder = "D:\\WINDOWS";
    folders.systemFolder = "D:\\WINDOWS\\system32";
    folders.scriptFolder = "E:\\Disk1";
    return folders;
}

// Knows one folder name, so that both outcomes of the expansion show.
bool ExpandKnownName(const Text& text, Text& expanded)
{
    // The prefix match ignores case, and Mid(9) skips the nine characters of "%Windows%", so
    // "%Windows%\Fonts" becomes "D:\WINDOWS\Fonts".
    if (!text.StartsWithNoCase("%Windows%"))
        return false;
    // Returning true means the expansion succeeded; any other "%" text returns false, which the
    // table expects to resolve to the base.
    expanded = Text("D:\\WINDOWS") + text.Mid(9);
    return true;
}

struct ResolveCase {
    const char* text;
    const char* base;
    const char* path;
};

class ResolveTable : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTable, FirstMatchingRuleGivesThePath)
{
    const ResolveCase& c = GetParam();
    // The same TestFolders and ExpandKnownName serve every row, so only the text and base vary
    // from case to case.
    EXPECT_EQ(ResolveDirectoryText(c.text, c.base, TestFolders(), ExpandKnownName).str(), c.path) << c.text;
}

// Longer prefixes win: "####x" matches "###" and appends "#x" to "D:\". "#inf" shows that a folder
// prefix appends its rest without adding a backslash. "Help" gets a backslash only when the base
// lacks one, and an empty text gives the base plus a backslash.
INSTANTIATE_TEST_SUITE_P(
    DirectoryTexts, ResolveTable,
    testing::Values(
        ResolveCase{"###Tablet", "C:\\Apps", "D:\\Tablet"},
        ResolveCase{"###", "C:\\Apps", "D:\\"},
        ResolveCase{"####x", "C:\\Apps", "D:\\#x"},
        ResolveCase{"##\\drivers", "C:\\Apps", "D:\\WINDOWS\\system32\\drivers"},
        ResolveCase{"##", "C:\\Apps", "D:\\WINDOWS\\system32"},
        ResolveCase{"#@\\Extra", "C:\\Apps", "E:\\Disk1\\Extra"},
        ResolveCase{"#@", "C:\\Apps", "E:\\Disk1"},
        ResolveCase{"#\\inf", "C:\\Apps", "D:\\WINDOWS\\inf"},
        ResolveCase{"#", "C:\\Apps", "D:\\WINDOWS"},
        ResolveCase{"#inf", "C:\\Apps", "D:\\WINDOWSinf"},  // appended without the join rule
        ResolveCase{"%Windows%\\Fonts", "C:\\Apps", "D:\\WINDOWS\\Fonts"},
        ResolveCase{"%NoSuchFolder%\\x", "C:\\Apps", "C:\\Apps"},  // a failed expansion gives the base
        ResolveCase{"%", "C:\\Apps", "C:\\Apps"},
        ResolveCase{".", "C:\\Apps", "C:\\Apps"},
        ResolveCase{".", "C:\\Apps\\", "C:\\Apps\\"},
        ResolveCase{".\\Sub", "C:\\Apps", ""},
        ResolveCase{"..", "C:\\Apps", ""},
        ResolveCase{"0", "C:\\Apps", ""},
        ResolveCase{"0Tools", "C:\\Apps", ""},
        ResolveCase{"\\", "C:\\Apps\\Tablet", "C:\\"},
        ResolveCase{"\\Shared", "C:\\Apps\\Tablet", "C:\\Shared"},
        ResolveCase{"\\Shared", "\\\\server\\share\\Apps", "\\\\server\\share\\Shared"},
        ResolveCase{"\\Shared", "", "\\Shared"},
        ResolveCase{"Help", "C:\\Apps", "C:\\Apps\\Help"},
        ResolveCase{"Help", "C:\\Apps\\", "C:\\Apps\\Help"},
        ResolveCase{"Help\\Deu", "C:\\", "C:\\Help\\Deu"},
        ResolveCase{"", "C:\\Apps", "C:\\Apps\\"},
        ResolveCase{"1Tools", "C:\\Apps", "C:\\Apps\\1Tools"}));

TEST(ResolveDirectoryText, WithoutAnExpanderAFolderNameGivesTheBase)
{
    // With no expander, a "%" text falls back to the base, just as a failed expansion does.
    EXPECT_EQ(ResolveDirectoryText("%Windows%", "C:\\Apps", TestFolders(), nullptr).str(), "C:\\Apps");
}

TEST(ResolveDirectoryText, TheExpanderSeesTheWholeText)
{
    Text seen;
    // The expander is handed the whole text, including the marks and the trailing "\Data", not
    // only the name between the marks.
    ResolveDirectoryText("%AppPath:tool.exe%\\Data", "C:\\Apps", TestFolders(), [&seen](const Text& text, Text& out) {
        seen = text;
        out = "F:\\Tool\\Data";
        return true;
    });
    EXPECT_EQ(seen.str(), "%AppPath:tool.exe%\\Data");
}

struct RootCase {
    const char* path;
    const char* root;
};

class DriveRootTable : public testing::TestWithParam<RootCase> {};

TEST_P(DriveRootTable, RootEndsInABackslash)
{
    EXPECT_EQ(DriveRootOf(GetParam().path).str(), GetParam().root);
}

// Network paths keep the server and share as their root. An empty path gives a lone backslash.
INSTANTIATE_TEST_SUITE_P(Roots, DriveRootTable,
                         testing::Values(RootCase{"C:\\Apps\\Tool", "C:\\"}, RootCase{"C:\\", "C:\\"},
                                         RootCase{"C:", "C:\\"}, RootCase{"", "\\"},
                                         RootCase{"\\\\srv\\share\\dir\\x", "\\\\srv\\share\\"},
                                         RootCase{"\\\\srv\\share", "\\\\srv\\share\\"},
                                         RootCase{"\\\\srv", "\\\\srv\\"}));

}  // namespace
