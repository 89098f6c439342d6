/*
 * Checks the folder macro text. SplitFolderMacro splits "%name%rest" or "%name:argument%rest" into
 * its parts, and ClassifyFolderMacro maps the name, ignoring case, to a kind. FolderMacroNames
 * lists the names the classifier knows. IsPlainProgramName and ProgramFolderOfPath scan for path
 * separators while skipping the second byte of double-byte characters, given a code page's lead
 * bytes, and UnquoteInstallRoot strips quotes from an install root.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ops/folder_macro_text.h"

using namespace quorvex;

namespace {

// The splits field says whether SplitFolderMacro should succeed; the remaining fields are checked
// only when it does.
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
    // ASSERT ends the row on a wrong split result, so the parts of a text that did not split are
    // never compared.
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
// The text must begin with "%", and the name ends at the next "%". So "%Windows%a%b" keeps "a%b"
// as its rest, and "%%rest" gives an empty name. Classification ignores case ("wINDOWS"), tells
// "System" and "SYSTEM32" apart, and gives kUnknown to any name outside the list.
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
    // EXPECT_EQ compares whole vectors, so the order of the names is checked too.
    std::vector<std::string_view> expected = {"Windows", "System", "System32", "OfficeWord", "Program Files",
                                              "AppPath"};
    EXPECT_EQ(FolderMacroNames(), expected);
    for (std::string_view name : FolderMacroNames()) {
        FolderMacro plain;
        FolderMacro withArgument;
        ASSERT_TRUE(SplitFolderMacro("%" + std::string(name) + "%", plain));
        ASSERT_TRUE(SplitFolderMacro("%" + std::string(name) + ":tool.exe%", withArgument));
        bool takesArgument = name == "AppPath";
        // Each name classifies only in its own form. AppPath is known only with an argument, and
        // the others only without one.
        EXPECT_EQ(ClassifyFolderMacro(plain) != K::kUnknown, !takesArgument) << name;
        EXPECT_EQ(ClassifyFolderMacro(withArgument) != K::kUnknown, takesArgument) << name;
    }
}

// Each name read in a single-byte code page and in Japanese (932), where
// "ソ" is 83 5C and "ポ" 83 7C: their second bytes separate nothing.
TEST(FolderMacros, PlainProgramNames)
{
    // A default LeadBytes has no lead bytes, so every byte stands alone as a character.
    const LeadBytes singleByte;
    const LeadBytes japanese = LeadBytesOfCodePage(932);
    struct Case {
        std::string_view name;
        bool plainInSingleByte;
        bool plainInJapanese;
    } cases[] = {
        {"tool.exe", true, true},
        {"My Tool.EXE", true, true},
        {"..tool.exe", true, true},  // dots inside a name are ordinary
        {"", false, false},
        {"   ", false, false},
        {".", false, false},
        {"..", false, false},
        {"..\\..\\Run", false, false},
        {"sub\\tool.exe", false, false},
        {"sub/tool.exe", false, false},
        {std::string_view("a\0b", 3), false, false},
        {"\x83\x5C\x83\x74\x83\x67.exe", false, true},        // ソフト.exe
        {"\x83\x7C\x81\x5B\x83\x67.exe", true, true},         // ポート.exe
        {"\x83\x5C\\tool.exe", false, false},                   // ソ\tool.exe: a real separator
        {"\x83\x5C/tool.exe", false, false},
        {"tool\x83", true, true},                                // a lead byte at the end stands alone
    };
    // A name is plain only if it is not empty, not all blanks, not "." or "..", and holds no
    // backslash, slash or NUL outside a double-byte character. So the same bytes can be plain in
    // one code page and not in another.
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlainProgramName(c.name, singleByte), c.plainInSingleByte) << c.name;
        EXPECT_EQ(IsPlainProgramName(c.name, japanese), c.plainInJapanese) << c.name;
    }
}

// ProgramFolderOfPath trims blanks and removes the quotes, keeping the text when the closing quote
// is missing. It then cuts at the last backslash that is not the second byte of a character, so a
// value with no backslash gives "".
TEST(FolderMacros, ProgramFolderOfDefaultValue)
{
    const LeadBytes singleByte;
    const LeadBytes japanese = LeadBytesOfCodePage(932);
    const LeadBytes taiwan = LeadBytesOfCodePage(950);
    struct Case {
        const char* value;
        // The reference binds to the LeadBytes locals above, which outlive the loop.
        const LeadBytes& leadBytes;
        const char* folder;
    } cases[] = {
        {"C:\\Tools\\Tool\\tool.exe", singleByte, "C:\\Tools\\Tool"},
        {"\"C:\\Program Files\\Tool\\tool.exe\"", singleByte, "C:\\Program Files\\Tool"},
        {"  C:\\x.exe ", singleByte, "C:"},
        {"tool.exe", singleByte, ""},  // no folder named
        {"", singleByte, ""},
        {"\"unclosed\\x.exe", singleByte, "unclosed"},
        // C:\Pen\ソフト.exe: the last backslash is the one before the name.
        {"C:\\Pen\\\x83\x5C\x83\x74\x83\x67.exe", japanese, "C:\\Pen"},
        {"C:\\Pen\\\x83\x5C\x83\x74\x83\x67.exe", singleByte, "C:\\Pen\\\x83"},
        // C:\ソ\x.exe: the folder ends in the double-byte character.
        {"C:\\\x83\x5C\\x.exe", japanese, "C:\\\x83\x5C"},
        // C:\成功\功.exe in code page 950.
        {"C:\\\xA6\xA8\xA5\x5C\\\xA5\x5C.exe", taiwan, "C:\\\xA6\xA8\xA5\x5C"},
        {"\xA5\x5C.exe", taiwan, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramFolderOfPath(c.value, c.leadBytes).str(), c.folder) << c.value;
}

TEST(FolderMacros, InstallRootQuotes)
{
    // One pair of surrounding quotes is removed and the trailing backslash is kept. A lone quote
    // gives an empty root.
    EXPECT_EQ(UnquoteInstallRoot("\"C:\\Office\\\"").str(), "C:\\Office\\");
    EXPECT_EQ(UnquoteInstallRoot("C:\\Office\\").str(), "C:\\Office\\");
    EXPECT_EQ(UnquoteInstallRoot("\"").str(), "");
    EXPECT_EQ(UnquoteInstallRoot("").str(), "");
}

}  // namespace
