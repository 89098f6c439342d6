// The checker's own small rules, as data: name patterns as the Windows file
// search matches them, the closest known name of a misspelt one, the JSON
// strings of 8-bit script text, and when a script leaves a product that
// only its medium can remove.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "checker/findings.h"
#include "checker/medium_files.h"
#include "checker/name_suggestion.h"
#include "checker/script_check.h"
#include "checker/text_checks.h"

namespace {

TEST(QvcheckRules, PatternsMatchAsTheFileSearchDoes)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "README", true},          {"*", "a.b.c", true},          {"*.tx_", "Manual.TX_", true},
        {"*.tx_", "Manual.txt", false},   {"Kv?ab*.sys", "KvTab7.sys", true}, {"Kv?ab*.sys", "KvTb7.sys", false},
        {"*.sys", "KvTab7.sys.bak", false}, {"Read*", "readme.txt", true},   {"?", "ab", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qvcheck::MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(QvcheckRules, ClosestNameOnlyForLikelyMisspellings)
{
    std::vector<std::string_view> keys = {"DefInstall", "ConInsll", "SpaceNeeded", "RebootSystem"};
    EXPECT_EQ(qvcheck::ClosestName("ConInstall", keys), "ConInsll");
    EXPECT_EQ(qvcheck::ClosestName("spaceneed", keys), "SpaceNeeded");
    EXPECT_EQ(qvcheck::ClosestName("definstal", keys), "DefInstall");
    EXPECT_EQ(qvcheck::ClosestName("Colour", keys), "");
}

TEST(QvcheckRules, CompressedNameReplacesTheLastCharacter)
{
    EXPECT_EQ(qvcheck::CompressedName("Manual.txt"), "Manual.tx_");
    EXPECT_EQ(qvcheck::CompressedName("A"), "_");
}

TEST(QvcheckRules, JsonStringsEscapeQuotesControlsAndHighBytes)
{
    EXPECT_EQ(qvcheck::JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(qvcheck::JsonString("\t\x01"), "\"\\t\\u0001\"");
    EXPECT_EQ(qvcheck::JsonString("\xe9"), "\"\\u00e9\"");
}

TEST(QvcheckRules, ExpansionRefusesDataCutShort)
{
    // Header of the compression tool: magic, mode "A", missing letter, length 5.
    std::string header("SZDD\x88\xf0\x27\x33" "A_\x05\0\0\0", 14);
    std::string expanded;
    // One control byte of literals, then "Hello".
    EXPECT_TRUE(qvcheck::ExpandLz(header + "\xff" "Hello", expanded));
    EXPECT_EQ(expanded, "Hello");
    EXPECT_FALSE(qvcheck::ExpandLz(header + "\xff" "Hel", expanded));
    EXPECT_FALSE(qvcheck::IsLzCompressed("SZDD"));
}

// A script of one item whose App section, file and remove-only file lines
// vary, written
// with CR LF into a folder of its own, as the last-resort variant.
std::vector<qvcheck::Finding> CheckScript(const std::string& app, const std::string& files,
                                          const std::string& removeOnly)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("qvcheck-rules-" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
    std::string text = "[App]\n" + app +
                       "[SrcDirs]\n1=.\n[DstDirs]\n1=.\n[SetupApps]\nMain=1,MainItem,MainFiles,,,,,,Leftovers\n"
                       "[MainItem]\nDefInstall=Y\n[MainFiles]\n" +
                       files + "[Leftovers]\n" + removeOnly;
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream(folder / "SetupExt.WNT", std::ios::binary) << crlf;
    qvcheck::Report report;
    qvcheck::CheckOptions options;
    options.checkFiles = false;
    qvcheck::CheckScriptFile(qvcheck::MediumFolder(folder), "SetupExt.WNT", options, report);
    fs::remove_all(folder);
    return report.Sorted();
}

TEST(QvcheckRules, UninstallShortcutWithoutAnInstalledInstallerIsWarnedOf)
{
    const std::string product = "DefPMGroup=Pen Tablet\n";
    const std::string program = "Setup,1-1:Quorvex.exe,1:Quorvex.EXE\n";
    const std::string title = "UnInstall=Remove Pen\n";
    const std::string panel = "Panel,1-1:pen.dll,1:pen.dll\n";
    struct Case {
        const char* about;
        std::string app;
        std::string files;
        std::string removeOnly;
        int line;  // of the warning; -1: none
    } cases[] = {
        {"installed", product + title, panel + program, "", -1},
        {"installed, named in another case", product + title, "Setup,1-1:QUORVEX.EXE,1:quorvex.exe\n", "", -1},
        {"not installed: at the UnInstall line", product + title, panel, "", 3},
        // Without an UnInstall line the shortcut has the installer's word.
        {"not installed, default title: the file", product, panel, "", 0},
        {"only deleted, never installed", product + title, panel, program, 3},
        // No shortcut at all: nothing to start.
        {"empty title", product + "UnInstall=\"\"\n", panel, "", -1},
        {"no uninstall information", product + title + "DontKeepUninstallInfo=Y\n", panel, "", -1},
        {"no product", title, panel, "", -1},
        {"product without group", "ProduceName=Pen Tablet\n" + title, panel, "", 3},
    };
    for (const Case& c : cases) {
        std::vector<qvcheck::Finding> found;
        for (const qvcheck::Finding& f : CheckScript(c.app, c.files, c.removeOnly)) {
            if (f.code == "no-removal-program")
                found.push_back(f);
        }
        if (c.line < 0) {
            EXPECT_TRUE(found.empty()) << c.about;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.about;
        EXPECT_EQ(found[0].severity, qvcheck::Severity::kWarning) << c.about;
        EXPECT_EQ(found[0].file, "SetupExt.WNT") << c.about;
        EXPECT_EQ(found[0].line, c.line) << c.about;
        EXPECT_NE(found[0].message.find("Quorvex.EXE"), std::string::npos) << found[0].message;
    }
}


// A script of one item whose registry section holds `lines`, with the
// installation folder as DstDirs 1 and "Pen Tools" below it as DstDirs 2.
// The registry lines begin at line kFirstRegistryLine.
constexpr int kFirstRegistryLine = 11;
std::vector<qvcheck::Finding> CheckRegistryLines(const std::vector<std::string>& lines, const std::string& code)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("qvcheck-list-" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
    std::string text = "[App]\r\nDefPMGroup=Pen\r\n[SrcDirs]\r\n1=.\r\n[DstDirs]\r\n1=.\r\n2=Pen Tools\r\n"
                       "[SetupApps]\r\nMain=1,,,,,,MainReg,,\r\n";
    text += "[MainReg]\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    std::ofstream(folder / "SetupExt.WNT", std::ios::binary) << text;
    qvcheck::Report report;
    qvcheck::CheckOptions options;
    options.checkFiles = false;
    qvcheck::CheckScriptFile(qvcheck::MediumFolder(folder), "SetupExt.WNT", options, report);
    fs::remove_all(folder);
    std::vector<qvcheck::Finding> found;
    for (const qvcheck::Finding& f : report.Sorted()) {
        if (f.code == code)
            found.push_back(f);
    }
    return found;
}

TEST(QvcheckRules, ProgramPathsOfTheProgramsListWithABlankMustBeQuoted)
{
    const std::string key = R"(_HLMWINCUR_,REG_SZ,Uninstall\Pen,)";
    struct Case {
        std::string line;
        bool warned;
    } cases[] = {
        // A joined folder before a program with switches: the installer quotes it.
        {key + R"(UninstallString,1:Quorvex.EXE /@SetupExt\Pen)", false},
        {key + R"(UninstallString,2:Pen Tools\unins.exe /x)", false},
        {key + R"(UninstallString,0:C:\Program Files\Pen\Quorvex.EXE /@SetupExt\Pen)", true},
        // The blank is in the switches, not in the program.
        {key + R"(UninstallString,0:C:\Pen\Quorvex.EXE /@SetupExt\Pen Tablet)", false},
        {key + R"(QuietUninstallString,0:C:\Program Files\Pen\unins.exe /S)", true},
        {key + R"(uninstallstring,0:C:\Program Files\Pen\unins.exe)", true},
        {key + R"(DisplayIcon,0:"C:\Program Files\Pen\Quorvex.EXE,0")", true},
        {key + R"(DisplayIcon,1:Quorvex.EXE)", false},
        // Joined without switches: written as it is, with the blank of the data.
        {key + R"(DisplayIcon,2:Pen Tools\Quorvex.EXE)", true},
        // A lone double quote is an ordinary character: no pair of quotes.
        {key + R"(UninstallString,0:"C:\Program Files\Pen\unins.exe)", true},
        {R"(_HLM_,REG_SZ,Software\Microsoft\Windows\CurrentVersion\Uninstall\Pen,UninstallString,0:C:\Program Files\x.exe)",
         true},
        {R"(_HLMSW_,REG_SZ,Microsoft\Windows\CurrentVersion\Uninstall\Pen,UninstallString,0:C:\Program Files\x.exe)",
         true},
        // Not the list of installed programs, or no program.
        {R"(_HLMWINCUR_,REG_SZ,App Paths\Pen,UninstallString,0:C:\Program Files\x.exe)", false},
        {R"(_HCUWINCUR_,REG_SZ,Uninstall\Pen,UninstallString,0:C:\Program Files\x.exe)", false},
        {R"(_HLMWINCUR_,REG_SZ,Uninstall\Pen\Parts,UninstallString,0:C:\Program Files\x.exe)", false},
        {key + R"(DisplayName,0:C:\Program Files\x.exe)", false},
    };
    for (const Case& c : cases) {
        std::vector<qvcheck::Finding> found = CheckRegistryLines({c.line}, "unquoted-program-path");
        if (!c.warned) {
            EXPECT_TRUE(found.empty()) << c.line << ": " << (found.empty() ? "" : found[0].message);
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.line;
        EXPECT_EQ(found[0].severity, qvcheck::Severity::kWarning) << c.line;
        EXPECT_EQ(found[0].line, kFirstRegistryLine) << c.line;
        EXPECT_NE(found[0].message.find("\"Pen\""), std::string::npos) << found[0].message;
    }
}

TEST(QvcheckRules, AnEntryOfTheProgramsListNeedsItsFourValues)
{
    const std::string key = R"(_HLMWINCUR_,REG_SZ,Uninstall\Pen,)";
    const std::string name = key + "DisplayName,0:Pen", command = key + R"(UninstallString,1:Quorvex.EXE /@SetupExt\Pen)",
                      version = key + "DisplayVersion,0:1.0", publisher = key + "Publisher,0:Korvane";
    struct Case {
        const char* about;
        std::vector<std::string> lines;
        int line;                      // of the warning; -1: none
        std::vector<std::string> missing;  // named in it
        std::vector<std::string> present;  // not named in it
    } cases[] = {
        {"complete", {name, command, version, publisher}, -1, {}, {}},
        {"names in another case",
         {key + "displayname,0:Pen", key + R"(UNINSTALLSTRING,1:Quorvex.EXE /@SetupExt\Pen)", key + "displayversion,0:1",
          key + "publisher,0:K"},
         -1, {}, {}},
        {"no publisher", {name, command, version}, kFirstRegistryLine, {"Publisher"}, {"DisplayName", "DisplayVersion"}},
        {"only an icon, after a whole-key line",
         {R"(_HLMWINCUR_,REG_SZ,Uninstall\Pen)", key + "DisplayIcon,1:Quorvex.EXE"}, kFirstRegistryLine + 1,
         {"DisplayName", "UninstallString", "DisplayVersion", "Publisher"}, {}},
        {"a whole-key line writes nothing", {R"(_HLMWINCUR_,REG_SZ,Uninstall\Pen)"}, -1, {}, {}},
        {"a key below the entry is no entry", {R"(_HLMWINCUR_,REG_SZ,Uninstall\Pen\Parts,Size,0:1)"}, -1, {}, {}},
        {"the current user's list is not looked at", {R"(_HCUWINCUR_,REG_SZ,Uninstall\Pen,Size,0:1)"}, -1, {}, {}},
        {"the second entry is the incomplete one",
         {name, command, version, publisher, R"(_HLM_,REG_SZ,Software\Microsoft\Windows\CurrentVersion\Uninstall\Pen Extra,DisplayName,0:X)"},
         kFirstRegistryLine + 4, {"UninstallString", "DisplayVersion", "Publisher", "Pen Extra"}, {"DisplayName"}},
    };
    for (const Case& c : cases) {
        std::vector<qvcheck::Finding> found = CheckRegistryLines(c.lines, "programs-list-incomplete");
        if (c.line < 0) {
            EXPECT_TRUE(found.empty()) << c.about << ": " << (found.empty() ? "" : found[0].message);
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.about;
        EXPECT_EQ(found[0].severity, qvcheck::Severity::kWarning) << c.about;
        EXPECT_EQ(found[0].line, c.line) << c.about;
        // The values it lacks are listed before the first ": ".
        const std::string listed = found[0].message.substr(0, found[0].message.find(": "));
        for (const std::string& missing : c.missing)
            EXPECT_NE(listed.find(missing), std::string::npos) << c.about << ": " << found[0].message;
        for (const std::string& present : c.present)
            EXPECT_EQ(listed.find(present), std::string::npos) << c.about << ": " << found[0].message;
    }
}
}  // namespace

// The utf8 check in the scripts' code page: double-byte characters of
// Japanese (932) and Traditional Chinese (950) text whose bytes would pass
// for UTF-8 are no UTF-8 there. E6 97 is a kanji of 932 (lead E6), A5 a
// half-width katakana, 96 7B a kanji; "成功" is A6 A8 A5 5C in 950; UTF-8
// "é" is C3 A9.
TEST(QvcheckText, Utf8IsLookedForCharacterByCharacterInTheCodePage)
{
    struct Case {
        std::string text;
        unsigned codePage;
        bool utf8;
    } cases[] = {
        {"[App]\r\nCaption=\xE6\x97\xA5\x96\x7B\r\n", 932, false},
        {"[App]\r\nCaption=\xE6\x97\xA5\x96\x7B\r\n", 0, true},
        {"[App]\r\nCaption=\xC3\xA9t\xC3\xA9\r\n", 0, true},
        {"[App]\r\nCaption=\xC3\xA9t\xC3\xA9\r\n", 950, false},
        // Two half-width katakana (C2, B1) look like UTF-8 in 932 too: still told.
        {"[App]\r\nCaption=Pen \xC2\xB1\r\n", 932, true},
        {"[App]\r\nCaption=\xA6\xA8\xA5\x5C\r\n", 950, false},
        {"[App]\r\nCaption=Pen\r\n", 932, false},
    };
    for (const Case& c : cases) {
        qvcheck::TextFile file;
        file.name = "SetupExt.WNT";
        file.bytes = c.text;
        qvcheck::Report report;
        qvcheck::CheckWholeFile(file, quorvex::LeadBytesOfCodePage(c.codePage), report);
        bool found = false;
        for (const qvcheck::Finding& finding : report.Sorted())
            found = found || finding.code == "utf8";
        EXPECT_EQ(found, c.utf8) << c.text << " in " << c.codePage;
    }
}
