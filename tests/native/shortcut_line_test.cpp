/*
 * Tests the shortcut-line parser and its helpers. ShortcutEntry::Parse splits a comma-separated
 * line into target name, title and location. RecordLine writes the entry back, and
 * SpecialFolderOfLocation maps the location to a folder id. The title check HasPlainTitle is run
 * under three code pages. Free functions build the .LNK path and decide whether the common group
 * is used. The table test parses each record line again, so every case also checks that the
 * written form reads back to the same fields.
 */
#include <gtest/gtest.h>

#include "ops/shortcut_entry.h"

using namespace quorvex;

namespace {

// One table row: the input line, the target name, title and location expected from it, the line
// RecordLine should write, and the folder id expected for that location.
struct ShortcutCase {
    const char* line;
    const char* targetName;
    const char* title;
    int32_t location;
    const char* record;
    int folderId;
};

class ShortcutLineTable : public testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutLineTable, ParsesAndWritesBack)
{
    const ShortcutCase& c = GetParam();
    ShortcutEntry entry = ShortcutEntry::Parse(c.line);
    EXPECT_EQ(entry.targetName.str(), c.targetName);
    EXPECT_EQ(entry.title.str(), c.title);
    EXPECT_EQ(entry.location, c.location);
    EXPECT_EQ(entry.RecordLine().str(), c.record);
    EXPECT_EQ(entry.SpecialFolderOfLocation(), c.folderId);
    EXPECT_EQ(entry.targetFolder, nullptr);
    // Round trip: the written record must parse to equal fields, so quoting and defaults survive a
    // second pass.
    ShortcutEntry again = ShortcutEntry::Parse(entry.RecordLine().view());
    EXPECT_EQ(again.targetName, entry.targetName);
    EXPECT_EQ(again.title, entry.title);
    EXPECT_EQ(again.location, entry.location);
}

// Blanks around fields are trimmed. A missing title becomes empty and a missing location becomes
// 0. A non-numeric location such as "x" reads as 0, and a quoted title keeps its comma and is
// quoted again on write. Locations -2 to -5 map to folder ids 7, 16, 24 and 25, while -1 and -6
// give -1; locations 0 and 3 give 0.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, ShortcutLineTable,
    testing::Values(ShortcutCase{"PenPanel.exe,Pen Control Panel,0", "PenPanel.exe", "Pen Control Panel", 0,
                                 "PenPanel.exe,Pen Control Panel,0", 0},
                    ShortcutCase{" Readme.txt , Read Me , 3 ", "Readme.txt", "Read Me", 3, "Readme.txt,Read Me,3", 0},
                    ShortcutCase{"a.exe,A,-1", "a.exe", "A", -1, "a.exe,A,-1", -1},
                    ShortcutCase{"a.exe,A,-2", "a.exe", "A", -2, "a.exe,A,-2", 7},
                    ShortcutCase{"a.exe,A,-3", "a.exe", "A", -3, "a.exe,A,-3", 16},
                    ShortcutCase{"a.exe,A,-4", "a.exe", "A", -4, "a.exe,A,-4", 24},
                    ShortcutCase{"a.exe,A,-5", "a.exe", "A", -5, "a.exe,A,-5", 25},
                    ShortcutCase{"a.exe,A,-6", "a.exe", "A", -6, "a.exe,A,-6", -1},
                    ShortcutCase{"a.exe,A", "a.exe", "A", 0, "a.exe,A,0", 0},
                    ShortcutCase{"a.exe", "a.exe", "", 0, "a.exe,,0", 0},
                    ShortcutCase{"", "", "", 0, ",,0", 0},
                    ShortcutCase{"a.exe,\"Pen, Tablet\",x", "a.exe", "Pen, Tablet", 0, "a.exe,\"Pen, Tablet\",0",
                                 0}));

// Single-byte titles are told alike in every code page.
TEST(Shortcuts, TitlesThatAreNoPlainFileName)
{
    ShortcutEntry entry;
    // 1252 is a single-byte code page, while 932 and 950 have lead bytes. The same ASCII titles
    // must be judged alike whichever lead-byte set is passed.
    for (unsigned codePage : {1252u, 932u, 950u}) {
        const LeadBytes leadBytes = LeadBytesOfCodePage(codePage);
        for (const char* title : {"Pen Panel", "Pen (2)", "Pen.Panel", "..Pen"}) {
            entry.title = title;
            EXPECT_TRUE(entry.HasPlainTitle(leadBytes)) << title << " in " << codePage;
        }
        // Rejected titles are empty or blank names, dot-only names, names with path separators or
        // a drive colon, wildcard and reserved characters, and a control character.
        for (const char* title : {"", " ", ".", "..", "..\\..\\Startup\\x", "sub\\x", "a/b", "C:x", "a*", "a?",
                                  "a|b", "a\"b", "a<b>", "a\tb"}) {
            entry.title = title;
            EXPECT_FALSE(entry.HasPlainTitle(leadBytes)) << title << " in " << codePage;
        }
    }
}

TEST(Shortcuts, LinkPathAndCommonGroup)
{
    // The link path is folder, one backslash, title and ".LNK". No second backslash is added after
    // a root such as "C:\\".
    EXPECT_EQ(ShortcutLinkPath("C:\\Menu\\Pen", "Pen Panel").str(), "C:\\Menu\\Pen\\Pen Panel.LNK");
    EXPECT_EQ(ShortcutLinkPath("C:\\", "Pen").str(), "C:\\Pen.LNK");
    // With the flag set, versions 400 and 601 use the common group while 290 and 0 do not. With
    // the flag cleared, 601 also gives false.
    EXPECT_TRUE(UsesCommonGroup(true, 400));
    EXPECT_TRUE(UsesCommonGroup(true, 601));
    EXPECT_FALSE(UsesCommonGroup(true, 290));  // Windows Me has no all-users menu
    EXPECT_FALSE(UsesCommonGroup(true, 0));
    EXPECT_FALSE(UsesCommonGroup(false, 601));
}

}  // namespace
