#include <gtest/gtest.h>

#include <string>

#include "ops/rename_list.h"

using namespace quorvex;

namespace {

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

TEST(RenameList, LinesOfAnyLengthStayWhole)
{
    std::string longLine = "C:\\" + std::string(300, 'x') + "\\A.DLL=C:\\" + std::string(200, 'y') + "\\ST~1.TMP";
    std::string list = "[Rename]\r\n" + longLine + "\r\nDELSETUPEXT=C:\\ST~2.TMP\r\n" + longLine;
    EXPECT_EQ(RewriteRenameList(list, "C:\\B.DLL"),
              "[Rename]\r\n" + longLine + "\r\nC:\\B.DLL=C:\\ST~2.TMP\r\n" + longLine);
}

}  // namespace
