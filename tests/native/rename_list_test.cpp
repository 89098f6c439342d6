/*
 * Checks three rewrites of rename lists, each taking the whole text and returning a new text.
 * RewriteRenameList puts a target path in place of the DELSETUPEXT marker key of an INI-style
 * list. RemoveRenameListSource drops the lines whose source is a given path.
 * RemovePendingRenameSource drops pairs whose first string is that path from a multi-string list.
 * Lines and pairs that do not match come back byte for byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "ops/rename_list.h"

using namespace quorvex;

namespace {

// The list text, the target path, and the text expected after the rewrite.
struct RenameCase {
    const char* list;
    const char* target;
    const char* rewritten;
};

class RenameListTable : public testing::TestWithParam<RenameCase> {};

TEST_P(RenameListTable, RewritesOnlyTheMarkerLine)
{
    const RenameCase& c = GetParam();
    EXPECT_EQ(RewriteRenameList(c.list, c.target), c.rewritten);
}

// A marker line is one whose key before "=" is DELSETUPEXT, compared without regard to case and
// blanks. It becomes the target, "=", and whatever followed the "=" unchanged, so " C:\A\ST~2.TMP"
// keeps its leading blank. An empty target writes NUL. A line without "=", or one whose path only
// contains the word, stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Lists, RenameListTable,
    testing::Values(
        RenameCase{"[Rename]\r\nDELSETUPEXT=C:\\APP\\ST~1.TMP\r\n", "C:\\APP\\TOOL.EXE",
                   "[Rename]\r\nC:\\APP\\TOOL.EXE=C:\\APP\\ST~1.TMP\r\n"},
        RenameCase{"[Rename]\r\nDELSETUPEXT=C:\\APP\\ST~1.TMP\r\n", "", "[Rename]\r\nNUL=C:\\APP\\ST~1.TMP\r\n"},
        // Key compared without regard to case and blanks; line ends kept as they are.
        RenameCase{"[rename]\nNUL=C:\\OLD.TMP\n  delsetupext = C:\\A\\ST~2.TMP", "C:\\A\\B.DLL",
                   "[rename]\nNUL=C:\\OLD.TMP\nC:\\A\\B.DLL= C:\\A\\ST~2.TMP"},
        // A path that merely contains the marker is not a marker line.
        RenameCase{"C:\\DELSETUPEXT\\X.DLL=C:\\ST~3.TMP\r\n", "C:\\Y.DLL", "C:\\DELSETUPEXT\\X.DLL=C:\\ST~3.TMP\r\n"},
        RenameCase{"DELSETUPEXT\r\n", "C:\\Y.DLL", "DELSETUPEXT\r\n"},
        RenameCase{"", "C:\\Y.DLL", ""},
        RenameCase{"\r\n\r\n", "C:\\Y.DLL", "\r\n\r\n"}));

// The lines are 522 characters long on either side of the marker line, and both must be copied
// whole while the marker line between them is rewritten.
TEST(RenameList, LinesOfAnyLengthStayWhole)
{
    std::string longLine = "C:\\" + std::string(300, 'x') + "\\A.DLL=C:\\" + std::string(200, 'y') + "\\ST~1.TMP";
    std::string list = "[Rename]\r\n" + longLine + "\r\nDELSETUPEXT=C:\\ST~2.TMP\r\n" + longLine;
    EXPECT_EQ(RewriteRenameList(list, "C:\\B.DLL"),
              "[Rename]\r\n" + longLine + "\r\nC:\\B.DLL=C:\\ST~2.TMP\r\n" + longLine);
}

// Taking back one run's registration leaves every other program's line.
TEST(RenameList, RemovingASourceKeepsTheOtherLines)
{
    // The source after "=" is matched with blanks trimmed and case ignored, so "NUL=
    // c:\app\st~1.tmp " goes too, together with its line end. A path with no line returns the list
    // unchanged, and an empty list stays empty.
    const std::string list = "[Rename]\r\nC:\\APP\\TOOL.EXE=C:\\APP\\ST~1.TMP\r\n"
                             "C:\\OTHER\\X.DLL=C:\\OTHER\\NEW.TMP\r\nNUL= c:\\app\\st~1.tmp \n";
    EXPECT_EQ(RemoveRenameListSource(list, "C:\\APP\\ST~1.TMP"),
              "[Rename]\r\nC:\\OTHER\\X.DLL=C:\\OTHER\\NEW.TMP\r\n");
    EXPECT_EQ(RemoveRenameListSource(list, "C:\\NONE.TMP"), list);
    EXPECT_EQ(RemoveRenameListSource("", "C:\\A"), "");
}

// A row name for the test output, the pairs as a multi-string, and the multi-string that must
// remain.
struct PendingCase {
    const char* name;
    std::string pairs;
    std::string kept;
};

class PendingRenames : public testing::TestWithParam<PendingCase> {};

// A pair goes when its first string, compared without regard to case, is the source path, and its
// second string goes with it. When no pair is left the result is an empty string, not a lone
// terminating NUL.
TEST_P(PendingRenames, OnlyThePairsOfTheSourceGo)
{
    EXPECT_EQ(RemovePendingRenameSource(GetParam().pairs, "C:\\App\\ST~1.tmp"), GetParam().kept);
}

// Multi-strings written out: every string ends with a NUL, the list with one more.
std::string Multi(std::initializer_list<const char*> strings)
{
    std::string text;
    for (const char* each : strings)
        text.append(each).push_back('\0');
    text.push_back('\0');
    return text;
}

// The last argument names each instance after the row's name field, so a failure shows which row
// it was.
INSTANTIATE_TEST_SUITE_P(
    Lists, PendingRenames,
    testing::Values(
        PendingCase{"OursAlone", Multi({"\\??\\C:\\App\\ST~1.tmp", "!\\??\\C:\\App\\tool.exe"}), ""},
        PendingCase{"OthersBeforeAndAfter",
                    Multi({"\\??\\C:\\Other\\a.tmp", "", "\\??\\c:\\app\\st~1.TMP", "!\\??\\C:\\App\\tool.exe",
                           "\\??\\C:\\Other\\b.tmp", "!\\??\\C:\\Other\\b.dll"}),
                    Multi({"\\??\\C:\\Other\\a.tmp", "", "\\??\\C:\\Other\\b.tmp", "!\\??\\C:\\Other\\b.dll"})},
        // A deletion of ours (empty target) goes as well; a target that is
        // our path does not make a pair ours.
        PendingCase{"DeletionAndTargetOnly",
                    Multi({"\\??\\C:\\App\\ST~1.tmp", "", "\\??\\C:\\X.tmp", "!\\??\\C:\\App\\ST~1.tmp"}),
                    Multi({"\\??\\C:\\X.tmp", "!\\??\\C:\\App\\ST~1.tmp"})},
        PendingCase{"NoneOfOurs", Multi({"\\??\\C:\\X.tmp", ""}), Multi({"\\??\\C:\\X.tmp", ""})},
        PendingCase{"Empty", std::string(), std::string()}),
    [](const testing::TestParamInfo<PendingCase>& info) { return std::string(info.param.name); });

}  // namespace
