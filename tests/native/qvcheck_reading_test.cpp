// The checker on small scripts, each written into a medium folder of its own
// and checked the way qvcheck checks a script file: every key of the
// installer's key tables checked by the shape of its value, every kind of
// item section read with the check of its own lines, and folder names held
// against the installer's folder table.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "checker/findings.h"
#include "checker/medium_files.h"
#include "checker/name_suggestion.h"
#include "checker/script_check.h"
#include "script/app_section.h"
#include "script/item_settings.h"

namespace {

namespace fs = std::filesystem;

constexpr char kVariant[] = "SetupExt.WXP";

// A medium folder holding one script variant.
class ScriptMedium {
public:
    ScriptMedium()
        : folder_(fs::path(testing::TempDir()) /
                  (std::string("qvcheck_") + testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~ScriptMedium() { fs::remove_all(folder_); }

    // The findings of the script made of `lines` (CR LF ends), without
    // looking for source files.
    std::vector<qvcheck::Finding> Check(const std::vector<std::string>& lines)
    {
        {
            std::ofstream out(folder_ / kVariant, std::ios::binary | std::ios::trunc);
            for (const std::string& line : lines)
                out << line << "\r\n";
        }
        qvcheck::MediumFolder medium(folder_);
        qvcheck::CheckOptions options;
        options.checkFiles = false;
        qvcheck::Report report;
        qvcheck::CheckScriptFile(medium, kVariant, options, report);
        return report.Sorted();
    }

private:
    fs::path folder_;
};

// The codes among `codes` found at a line (1-based) of the variant.
std::multiset<std::string> CodesAt(const std::vector<qvcheck::Finding>& findings, int line,
                                   const std::set<std::string>& codes)
{
    std::multiset<std::string> found;
    for (const qvcheck::Finding& f : findings) {
        if (f.file == kVariant && f.line == line && codes.count(f.code) != 0)
            found.insert(f.code);
    }
    return found;
}

bool HasFinding(const std::vector<qvcheck::Finding>& findings, int line, const std::string& code,
                const std::string& text)
{
    for (const qvcheck::Finding& f : findings) {
        if (f.file == kVariant && f.line == line && f.code == code && f.message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every key of the App and item sections with its value as the installer's
// readers take it, field by field: T a text, N a number (a colour is three),
// F a Y/N flag; * where what follows is ignored.
struct KeyShapeCase {
    bool appSection;
    const char* key;
    const char* shape;
};

const KeyShapeCase kKeyShapes[] = {
    {true, "*include", "T*"},
    {true, "AppType", "T"},
    {true, "AppName", "TNNNNNNNFNN"},
    {true, "Caption", "T"},
    {true, "DefDir", "T"},
    {true, "DefPMGroup", "TN"},
    {true, "ProduceName", "T"},
    {true, "LogoBmpName", "T"},
    {true, "LogoBmpMaskName", "T"},
    {true, "LogoName", "TNNNNNNNNNN"},
    {true, "UnInstall", "T"},
    {true, "DontKeepUninstallInfo", "F"},
    {true, "DirDelete", "F"},
    {true, "SilentInstall", "F"},
    {true, "BkBmpName", "TNNN"},
    {true, "BkStatus", "NNNN"},
    {true, "BkUBmpName", "T"},
    {true, "BkColor", "NNNNNNNF"},
    {true, "FontAppName", "T"},
    {true, "FontLogoName", "T"},
    {true, "EnableNewUI", "F"},
    {true, "NoPMInfo", "F"},
    {false, "DefInstall", "F"},
    {false, "ConInsll", "F"},
    {false, "SpaceNeeded", "N"},
    {false, "RestartWindows", "F"},
    {false, "RebootSystem", "F"},
    {false, "URestartWindows", "F"},
    {false, "DeleteOemClass", "FT"},
    {false, "IExeBefore", "TFF"},
    {false, "IExeAfter", "TFF"},
    {false, "UExeBefore", "TFF"},
    {false, "UExeAfter", "TFF"},
    {false, "DeviceType", "N"},
    {false, "LibraryReg", "TF"},
};

TEST(QvcheckReading, ShapeTableHoldsEveryKeyOfTheInstallersTables)
{
    std::set<std::string> installer;
    std::set<std::string> here;
    for (std::string_view key : quorvex::AppKeyNames())
        installer.insert("App " + std::string(key));
    for (std::string_view key : quorvex::ItemKeyNames())
        installer.insert("item " + std::string(key));
    for (const KeyShapeCase& c : kKeyShapes)
        here.insert((c.appSection ? "App " : "item ") + std::string(c.key));
    EXPECT_EQ(installer, here);
}

// The value of each key as the shape says, then with one field spoilt at a
// time, then with a field too many: each line is found to hold exactly the
// fault put into it. Keys are written in lower case, as scripts may.
TEST(QvcheckReading, KeyValuesAreCheckedByTheShapeOfTheirKey)
{
    const std::set<std::string> fieldCodes = {"bad-number", "bad-flag", "extra-text"};
    for (const KeyShapeCase& c : kKeyShapes) {
        SCOPED_TRACE(c.key);
        std::string shape = c.shape;
        bool restIgnored = !shape.empty() && shape.back() == '*';
        if (restIgnored)
            shape.pop_back();
        auto value = [&](size_t spoilt) {
            std::string text;
            for (size_t i = 0; i < shape.size(); ++i) {
                text += i > 0 ? "," : "";
                if (i == spoilt)
                    text += shape[i] == 'N' ? "x7" : shape[i] == 'F' ? "Q" : "spoilt";
                else
                    text += shape[i] == 'N' ? "7" : shape[i] == 'F' ? "Y" : "t";
            }
            return text;
        };
        std::vector<std::string> keyLines;
        std::vector<std::multiset<std::string>> expected;
        keyLines.push_back(Lower(c.key) + "=" + value(shape.size()));
        expected.push_back({});
        for (size_t i = 0; i < shape.size(); ++i) {
            keyLines.push_back(Lower(c.key) + "=" + value(i));
            if (shape[i] == 'N')
                expected.push_back({"bad-number"});
            else if (shape[i] == 'F')
                expected.push_back({"bad-flag"});
            else
                expected.push_back({});
        }
        keyLines.push_back(Lower(c.key) + "=" + value(shape.size()) + ",one more");
        expected.push_back(restIgnored ? std::multiset<std::string>() : std::multiset<std::string>{"extra-text"});

        std::vector<std::string> script = {"[App]"};
        if (!c.appSection)
            script.insert(script.end(), {"[SetupApps]", "Keys=1,KeyItem,,,,,,,", "[KeyItem]"});
        int firstLine = static_cast<int>(script.size()) + 1;
        script.insert(script.end(), keyLines.begin(), keyLines.end());
        std::vector<qvcheck::Finding> findings = ScriptMedium().Check(script);
        for (size_t i = 0; i < keyLines.size(); ++i)
            EXPECT_EQ(CodesAt(findings, firstLine + static_cast<int>(i), fieldCodes), expected[i]) << keyLines[i];
    }
}

// An item declaration naming every kind of section, none of which exists:
// each is named by its kind, in the order the installer reads them.
TEST(QvcheckReading, MissingSectionsAreNamedByTheirKindInReadingOrder)
{
    std::vector<qvcheck::Finding> findings =
        ScriptMedium().Check({"[SetupApps]", "Parts=1,PItem,PFiles,PLinks,PIni,PReserved,PRegA,PRegB,PRemove"});
    std::vector<std::string> messages;
    for (const qvcheck::Finding& f : findings) {
        if (f.code == "missing-section" && f.line == 2)
            messages.push_back(f.message.substr(0, f.message.find(" of item")));
    }
    std::vector<std::string> expected = {
        "the item section [PItem]",       "the file section [PFiles]",      "the remove-only file section [PRemove]",
        "the shortcut section [PLinks]",  "the INI section [PIni]",         "the reserved file section [PReserved]",
        "the registry section A [PRegA]", "the registry section B [PRegB]",
    };
    EXPECT_EQ(messages, expected);
}

// One line put into each kind of item section in turn: it is checked by the
// line form of that kind only.
TEST(QvcheckReading, EachKindOfItemSectionChecksItsOwnLineForm)
{
    // The sections of the declaration below, by kind.
    const char* const kSections[] = {"PItem", "PFiles", "PRemove", "PLinks", "PIni", "PReserved", "PRegA", "PRegB"};
    struct LineCase {
        const char* line;
        const char* code;
        const char* text;
        std::set<std::string> checkedIn;
    } cases[] = {
        {"SpaceNeeded=12kb", "bad-number", "\"12kb\"", {"PItem"}},
        {"Tool,1-1:tool.exe,1:tool.exe,N,Y,x", "bad-number", "copy mode \"x\"", {"PFiles", "PRemove", "PReserved"}},
        {"tool.exe,Tool,-9", "bad-location", "location -9", {"PLinks"}},
        {"tool.ini,Options,Size,Q:big", "bad-number", "directory number \"Q\"", {"PIni"}},
        {"_HKNOWHERE_,REG_SZ,Tool,Size,0:big", "unknown-registry-root", "_HKNOWHERE_", {"PRegA", "PRegB"}},
    };
    for (const LineCase& c : cases) {
        for (const char* section : kSections) {
            SCOPED_TRACE(std::string(c.line) + " in " + section);
            std::vector<std::string> script = {"[SetupApps]",
                                               "Parts=1,PItem,PFiles,PLinks,PIni,PReserved,PRegA,PRegB,PRemove"};
            int line = 0;
            for (const char* name : kSections) {
                script.push_back(std::string("[") + name + "]");
                if (name == section) {
                    script.push_back(c.line);
                    line = static_cast<int>(script.size());
                }
            }
            std::vector<qvcheck::Finding> findings = ScriptMedium().Check(script);
            EXPECT_EQ(HasFinding(findings, line, c.code, c.text), c.checkedIn.count(section) != 0);
        }
    }
}

// Folder texts of a DstDirs table: the installer's folder names in any case,
// and misspellings answered with the name meant.
TEST(QvcheckReading, FolderNamesAreTheInstallersFolders)
{
    struct FolderCase {
        const char* text;
        const char* code;  // null: no finding about the folder
        const char* messageText;
    } cases[] = {
        {"%Windows%\\Fonts", nullptr, nullptr},
        {"%system%", nullptr, nullptr},
        {"%SYSTEM32%\\drivers", nullptr, nullptr},
        {"%OfficeWord%\\Startup", nullptr, nullptr},
        {"%Program Files%\\Tool", nullptr, nullptr},
        {"%AppPath:tool.exe%", nullptr, nullptr},
        {"%Windws%\\Fonts", "unknown-folder-macro", "(did you mean %Windows%?)"},
        {"%Sytem32%", "unknown-folder-macro", "(did you mean %System32%?)"},
        {"%OficeWord%", "unknown-folder-macro", "(did you mean %OfficeWord%?)"},
        {"%ProgramFiles%\\Tool", "unknown-folder-macro", "(did you mean %Program Files%?)"},
        {"%AppPth:tool.exe%", "unknown-folder-macro", "(did you mean %AppPath%?)"},
        {"%Windows:tool.exe%", "unknown-folder-macro", "\"%Windows:tool.exe%\", which the installer does not know"},
        {"%Temp%", "unknown-folder-macro", "\"%Temp%\", which the installer does not know; it falls back"},
        {"%Windows", "bad-folder-macro", "no closing \"%\""},
    };
    const std::set<std::string> folderCodes = {"unknown-folder-macro", "bad-folder-macro"};
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<qvcheck::Finding> findings =
            ScriptMedium().Check({"[DstDirs]", std::string("1=") + c.text, "[SetupApps]"});
        if (c.code == nullptr)
            EXPECT_TRUE(CodesAt(findings, 2, folderCodes).empty());
        else
            EXPECT_TRUE(HasFinding(findings, 2, c.code, c.messageText));
    }
}

TEST(QvcheckReading, DidYouMeanNamesTheClosestNameInItsMarks)
{
    std::vector<std::string_view> keys = {"Caption", "DefDir", "UnInstall"};
    EXPECT_EQ(qvcheck::DidYouMean("Captoin", keys), " (did you mean Caption?)");
    EXPECT_EQ(qvcheck::DidYouMean("definstal", {"DefInstall"}, "%"), " (did you mean %DefInstall%?)");
    EXPECT_EQ(qvcheck::DidYouMean("Colour", keys), "");
    EXPECT_EQ(qvcheck::DidYouMean("Colour", {}, "%"), "");
}

}  // namespace
