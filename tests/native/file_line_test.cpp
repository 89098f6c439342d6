/*
 * Checks the file entry line "text,disk-source:name,destination:name,reserved,remove,mode".
 * ParseFileLine reads it into a FileEntry and FormatFileLine writes it back, and every parsed
 * entry must survive a format-and-parse round trip. CopyFolderFileLine builds such a line for a
 * found file from its name, three numbers and a trailing flags text. Missing parts take defaults
 * (reserved N, remove Y, mode 0), and lines have no length limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "ops/file_entry.h"

using namespace quorvex;

namespace {

// One row holds the input line, every field ParseFileLine should yield, and the exact line
// FormatFileLine should write back.
struct FileLineCase {
    const char* line;
    const char* displayText;
    int32_t disk;
    int32_t source;
    const char* sourceName;
    int32_t destination;
    const char* destinationName;
    bool reserved;
    bool remove;
    int32_t copyMode;
    const char* writtenBack;
};

class FileLineTable : public testing::TestWithParam<FileLineCase> {};

TEST_P(FileLineTable, ParsesEveryFieldAndWritesItBack)
{
    const FileLineCase& c = GetParam();
    // ParseFileLine takes the line as a view; where a row spells fields with blanks or as "yes"
    // and "no", writtenBack holds the tidied form.
    FileEntry entry = ParseFileLine(c.line);
    EXPECT_EQ(entry.displayText.str(), c.displayText);
    EXPECT_EQ(entry.diskNumber, c.disk);
    EXPECT_EQ(entry.sourceDirectoryNumber, c.source);
    EXPECT_EQ(entry.sourceName.str(), c.sourceName);
    EXPECT_EQ(entry.destinationDirectoryNumber, c.destination);
    EXPECT_EQ(entry.destinationName.str(), c.destinationName);
    EXPECT_EQ(entry.reserved, c.reserved);
    EXPECT_EQ(entry.removeFlag, c.remove);
    EXPECT_EQ(entry.copyMode, c.copyMode);
    EXPECT_EQ(FormatFileLine(entry).str(), c.writtenBack);
    // The uninstall record keeps entries as written lines: every field
    // must read back as it was.
    FileEntry again = ParseFileLine(FormatFileLine(entry).view());
    EXPECT_EQ(again.displayText, entry.displayText);
    EXPECT_EQ(again.sourceName, entry.sourceName);
    EXPECT_EQ(again.destinationName, entry.destinationName);
    EXPECT_EQ(again.destinationDirectoryNumber, entry.destinationDirectoryNumber);
    EXPECT_EQ(again.copyMode, entry.copyMode);
    // Parsing fills only the numbers and names; the pointer fields disk, source and destination
    // are left null.
    EXPECT_EQ(entry.disk, nullptr);
    EXPECT_EQ(entry.source, nullptr);
    EXPECT_EQ(entry.destination, nullptr);
}

// Trace the third row: blanks around each part are trimmed, "yes" and "no" read as Y and N by
// their first letter, and -2 is kept as a negative destination number. In "1a-b:s", the disk reads
// as 1 and the source as 0, because "b" holds no digit.
INSTANTIATE_TEST_SUITE_P(
    FileEntries, FileLineTable,
    testing::Values(
        FileLineCase{"Tablet driver,1-2:TABLET.DL_,3:Tablet.dll,N,Y,0", "Tablet driver", 1, 2, "TABLET.DL_", 3,
                     "Tablet.dll", false, true, 0, "Tablet driver,1-2:TABLET.DL_,3:Tablet.dll,N,Y,0"},
        // Ends after the destination name: the last three fields keep their defaults.
        FileLineCase{"Help,1-2:HELP.HL_,3:Help.hlp", "Help", 1, 2, "HELP.HL_", 3, "Help.hlp", false, true, 0,
                     "Help,1-2:HELP.HL_,3:Help.hlp,N,Y,0"},
        FileLineCase{" Pen , 4 - 5 : pen.sy_ , -2 : pen.sys , yes , no , 5 ", "Pen", 4, 5, "pen.sy_", -2, "pen.sys",
                     true, false, 5, "Pen,4-5:pen.sy_,-2:pen.sys,Y,N,5"},
        // The display text may hold the later delimiters when quoted or not;
        // written back, a field is quoted where it holds its own separator.
        FileLineCase{"\"Driver, 32-bit\",1-1:a,2:b,N,N,0", "Driver, 32-bit", 1, 1, "a", 2, "b", false, false, 0,
                     "\"Driver, 32-bit\",1-1:a,2:b,N,N,0"},
        FileLineCase{"Setup - part:1,1-1:a,2:b", "Setup - part:1", 1, 1, "a", 2, "b", false, true, 0,
                     "Setup - part:1,1-1:a,2:b,N,Y,0"},
        FileLineCase{"x,1-2:\"a,b.dll\",3:\"c:d\"", "x", 1, 2, "a,b.dll", 3, "c:d", false, true, 0,
                     "x,1-2:\"a,b.dll\",3:c:d,N,Y,0"},
        // Numbers stop at their first non-digit; empty numbers are 0.
        FileLineCase{"x,1a-b:s,7z:d,n,y,12x", "x", 1, 0, "s", 7, "d", false, true, 12, "x,1-0:s,7:d,N,Y,12"},
        FileLineCase{"", "", 0, 0, "", 0, "", false, true, 0, ",0-0:,0:,N,Y,0"},
        FileLineCase{"only text", "only text", 0, 0, "", 0, "", false, true, 0, "only text,0-0:,0:,N,Y,0"},
        FileLineCase{"t,3", "t", 3, 0, "", 0, "", false, true, 0, "t,3-0:,0:,N,Y,0"},
        // An empty flag field is present: it reads as false.
        FileLineCase{"t,1-1:s,1:d,,,", "t", 1, 1, "s", 1, "d", false, false, 0, "t,1-1:s,1:d,N,N,0"}));

TEST(FileLine, LongEntriesReadBackWhole)
{
    // Record lines have no length limit: deep folders give long names.
    FileEntry entry;
    // The display text mixes more than 700 characters with a comma, so the round trip must quote
    // it whatever its length.
    entry.displayText = Text(std::string(700, 'd') + ", part");
    entry.sourceName = Text(std::string(600, 's'));
    entry.destinationName = Text(std::string(600, 'n'));
    entry.diskNumber = 2;
    entry.destinationDirectoryNumber = -1;
    entry.copyMode = 5;
    FileEntry back = ParseFileLine(FormatFileLine(entry).view());
    EXPECT_EQ(back.displayText, entry.displayText);
    EXPECT_EQ(back.sourceName, entry.sourceName);
    EXPECT_EQ(back.destinationName, entry.destinationName);
    EXPECT_EQ(back.diskNumber, 2);
    EXPECT_EQ(back.destinationDirectoryNumber, -1);
    EXPECT_EQ(back.copyMode, 5);
}

TEST(CopyFolderFileLine, NamesTheFoundFileThreeTimesAndKeepsTheRest)
{
    // The found name becomes the display, source and destination names. The three numbers fill
    // disk, source and destination, and "N,Y,5" is copied after them as the last three fields.
    Text line = CopyFolderFileLine("Readme.txt", 1, 4, -2, "N,Y,5");
    EXPECT_EQ(line.str(), "Readme.txt,1-4:Readme.txt,-2:Readme.txt,N,Y,5");
    FileEntry entry = ParseFileLine(line.view());
    EXPECT_EQ(entry.displayText.str(), "Readme.txt");
    EXPECT_EQ(entry.sourceName.str(), "Readme.txt");
    EXPECT_EQ(entry.destinationName.str(), "Readme.txt");
    EXPECT_EQ(entry.destinationDirectoryNumber, -2);
    EXPECT_EQ(entry.copyMode, 5);
}

TEST(FileLine, LongAndCommaNamesComeBackWhole)
{
    FileEntry entry;
    entry.displayText = Text(std::string(300, 'd') + ", part two");
    entry.sourceName = Text(std::string(400, 's') + ".dl_");
    entry.destinationName = Text("Name, with comma " + std::string(400, 'n') + ".dll");
    entry.destinationDirectoryNumber = -3;
    entry.copyMode = 5;
    Text line = FormatFileLine(entry);
    // The written line is longer than Text::kFormatLimit, so FormatFileLine must not be cut at
    // that limit.
    EXPECT_GT(line.Length(), Text::kFormatLimit);
    FileEntry again = ParseFileLine(line.view());
    EXPECT_EQ(again.displayText, entry.displayText);
    EXPECT_EQ(again.sourceName, entry.sourceName);
    EXPECT_EQ(again.destinationName, entry.destinationName);
    EXPECT_EQ(again.destinationDirectoryNumber, -3);
    EXPECT_EQ(again.copyMode, 5);

    // A found file of the same kind of name, through a CopyFolder line.
    std::string found = "Report, 2026 " + std::string(500, 'r') + ".txt";
    // A found name holding a comma and a space must also be quoted by CopyFolderFileLine, or its
    // parts would be read as separate fields.
    FileEntry copied = ParseFileLine(CopyFolderFileLine(found, 1, 2, 3, "N,Y,4").view());
    EXPECT_EQ(copied.displayText.str(), found);
    EXPECT_EQ(copied.sourceName.str(), found);
    EXPECT_EQ(copied.destinationName.str(), found);
    EXPECT_EQ(copied.copyMode, 4);
}

TEST(CopyFolderFileLine, EmptyRestLeavesTheDefaultFlags)
{
    // With an empty rest, reserved and remove keep the same defaults as a line that ends after the
    // destination name.
    FileEntry entry = ParseFileLine(CopyFolderFileLine("a.dll", 0, 1, 2, "").view());
    EXPECT_FALSE(entry.reserved);
    EXPECT_TRUE(entry.removeFlag);  // nothing follows the last comma
    EXPECT_EQ(entry.destinationName.str(), "a.dll");
}

}  // namespace
