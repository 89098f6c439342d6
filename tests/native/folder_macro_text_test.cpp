#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ops/folder_macro_text.h"

using namespace quorvex;

namespace {

struct SplitCase {
    const char* text;
    bool splits;
    const char* name;
    bool hasArgument;
    const char* argument;
    const char* rest;
    FolderMacroKind kind;
};

class SplitFolderMacroTable : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitFolderMacroTable, SplitsAndNames)
{
    const SplitCase& c = GetParam();
    FolderMacro macro;
    ASSERT_EQ(SplitFolderMacro(c.text, macro), c.splits) << c.text;
    if (!c.splits)
        return;
    EXPECT_EQ(macro.name.str(), c.name);
    EXPECT_EQ(macro.hasArgument, c.hasArgument);
    EXPECT_EQ(macro.argument.str(), c.argument);
    EXPECT_EQ(macro.rest.str(), c.rest);
    EXPECT_EQ(ClassifyFolderMacro(macro), c.kind);
}

using K = FolderMacroKind;
INSTANTIATE_TEST_SUITE_P(
    FolderMacros, SplitFolderMacroTable,
    testing::Values(
        SplitCase{"%Windows%\\Fonts", true, "Windows", false, "", "\\Fonts", K::kWindows},
        SplitCase{"%wINDOWS%", true, "wINDOWS", false, "", "", K::kWindows},
        SplitCase{"%System%\\Drivers", true, "System", false, "", "\\Drivers", K::kSystem},
        SplitCase{"%SYSTEM32%", true, "SYSTEM32", false, "", "", K::kSystem32},
        SplitCase{"%program files%\\Tool", true, "program files", false, "", "\\Tool", K::kProgramFiles},
        SplitCase{"%OfficeWord%Startup", true, "OfficeWord", false, "", "Startup", K::kOfficeWord},
        SplitCase{"%AppPath:tool.exe%\\Data", true, "AppPath", true, "tool.exe", "\\Data", K::kAppPath},
        SplitCase{"%apppath:a:b%x", true, "apppath", true, "a:b", "x", K::kAppPath},  // first ":" splits
        SplitCase{"%AppPath%", true, "AppPath", false, "", "", K::kUnknown},           // needs its argument
        SplitCase{"%Windows:x%", true, "Windows", true, "x", "", K::kUnknown},         // only AppPath takes one
        SplitCase{"%%rest", true, "", false, "", "rest", K::kUnknown},
        SplitCase{"%Temp%", true, "Temp", false, "", "", K::kUnknown},
        SplitCase{"%Windows%a%b", true, "Windows", false, "", "a%b", K::kWindows},
        SplitCase{"%Windows", false, "", false, "", "", K::kUnknown},                  // one mark only
        SplitCase{"%", false, "", false, "", "", K::kUnknown},
        SplitCase{"", false, "", false, "", "", K::kUnknown},
        SplitCase{"Windows%x%", false, "", false, "", "", K::kUnknown}));

// The names the checker offers for a misspelt folder are exactly the ones
// the expansion knows, each in its own form: "AppPath" with an argument,
// the others without.
TEST(FolderMacros, NamesListedAreTheNamesClassified)
{
    std::vector<std::string_view> expected = {"Windows", "System", "System32", "OfficeWord", "Program Files",
                                              "AppPath"};
    EXPECT_EQ(FolderMacroNames(), expected);
    for (std::string_view name : FolderMacroNames()) {
        FolderMacro plain;
        FolderMacro withArgument;
        ASSERT_TRUE(SplitFolderMacro("%" + std::string(name) + "%", plain));
        ASSERT_TRUE(SplitFolderMacro("%" + std::string(name) + ":tool.exe%", withArgument));
        bool takesArgument = name == "AppPath";
        EXPECT_EQ(ClassifyFolderMacro(plain) != K::kUnknown, !takesArgument) << name;
        EXPECT_EQ(ClassifyFolderMacro(withArgument) != K::kUnknown, takesArgument) << name;
    }
}

TEST(FolderMacros, PlainProgramNames)
{
    EXPECT_TRUE(IsPlainProgramName("tool.exe"));
    EXPECT_TRUE(IsPlainProgramName("My Tool.EXE"));
    EXPECT_TRUE(IsPlainProgramName("..tool.exe"));  // dots inside a name are ordinary
    EXPECT_FALSE(IsPlainProgramName(""));
    EXPECT_FALSE(IsPlainProgramName("   "));
    EXPECT_FALSE(IsPlainProgramName("."));
    EXPECT_FALSE(IsPlainProgramName(".."));
    EXPECT_FALSE(IsPlainProgramName("..\\..\\Run"));
    EXPECT_FALSE(IsPlainProgramName("sub\\tool.exe"));
    EXPECT_FALSE(IsPlainProgramName("sub/tool.exe"));
    EXPECT_FALSE(IsPlainProgramName(std::string_view("a\0b", 3)));
}

TEST(FolderMacros, ProgramFolderOfDefaultValue)
{
    EXPECT_EQ(ProgramFolderOfPath("C:\\Tools\\Tool\\tool.exe").str(), "C:\\Tools\\Tool");
    EXPECT_EQ(ProgramFolderOfPath("\"C:\\Program Files\\Tool\\tool.exe\"").str(), "C:\\Program Files\\Tool");
    EXPECT_EQ(ProgramFolderOfPath("  C:\\x.exe ").str(), "C:");
    EXPECT_EQ(ProgramFolderOfPath("tool.exe").str(), "");  // no folder named
    EXPECT_EQ(ProgramFolderOfPath("").str(), "");
    EXPECT_EQ(ProgramFolderOfPath("\"unclosed\\x.exe").str(), "unclosed");
}

TEST(FolderMacros, InstallRootQuotes)
{
    EXPECT_EQ(UnquoteInstallRoot("\"C:\\Office\\\"").str(), "C:\\Office\\");
    EXPECT_EQ(UnquoteInstallRoot("C:\\Office\\").str(), "C:\\Office\\");
    EXPECT_EQ(UnquoteInstallRoot("\"").str(), "");
    EXPECT_EQ(UnquoteInstallRoot("").str(), "");
}

}  // namespace
