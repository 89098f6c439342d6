#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/command_line.h"

using namespace quorvex;

namespace {

// Stands in for HKEY_CLASSES_ROOT: only keys in this map exist.
const std::map<std::string, std::string> kClassesRoot = {
    {"SetupExt\\Tools", "C:\\Program Files\\Tools"},
    {"SetupExt\\Pen Tablet", "C:\\Program Files\\Pen Tablet"},
    // A product name that holds the log marker's letters.
    {"SetupExt\\Catalog: Pen", "C:\\Program Files\\Catalog"},
};

CommandLineOptions Parse(const char* line)
{
    return ParseCommandLine(line, [](const Text& key, Text& value) {
        auto found = kClassesRoot.find(key.str());
        if (found == kClassesRoot.end())
            return false;
        value = Text(found->second);
        return true;
    });
}

struct LineCase {
    const char* line;
    int runMode;
    bool silent;
    bool noDetection;
    bool tabletKindGiven;
    int tabletKind;
    const char* defaultDirectoryOverride;
    const char* sourceFolder;  // null: not given
    const char* uninstallKey;
    const char* installationDirectory;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << "\"" << c.line << "\"";
}

class CommandLineTable : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTable, SetsTheRunOptions)
{
    const LineCase& c = GetParam();
    CommandLineOptions options = Parse(c.line);
    EXPECT_EQ(options.runMode, c.runMode);
    EXPECT_EQ(options.silent, c.silent);
    EXPECT_EQ(options.noDetection, c.noDetection);
    EXPECT_EQ(options.tabletKindGiven, c.tabletKindGiven);
    EXPECT_EQ(options.tabletKind, c.tabletKind);
    EXPECT_EQ(options.defaultDirectoryOverride.str(), c.defaultDirectoryOverride);
    EXPECT_EQ(options.sourceFolderGiven, c.sourceFolder != nullptr);
    if (c.sourceFolder)
        EXPECT_EQ(options.sourceFolder.str(), c.sourceFolder);
    EXPECT_EQ(options.uninstallKey.str(), c.uninstallKey);
    EXPECT_EQ(options.installationDirectory.str(), c.installationDirectory);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTable,
    testing::Values(
        LineCase{"", 0, false, false, false, 0, "", nullptr, "", ""},
        LineCase{" \t\r\n ", 0, false, false, false, 0, "", nullptr, "", ""},
        LineCase{"/S /NODRV", 0, true, true, false, 0, "", nullptr, "", ""},
        LineCase{"/NODRV /S", 0, true, true, false, 0, "", nullptr, "", ""},
        LineCase{"-S -NODRV", 0, true, true, false, 0, "", nullptr, "", ""},
        LineCase{"/silentinstall", 0, true, false, false, 0, "", nullptr, "", ""},
        LineCase{"/DEFDIR:C:\\Program Files\\Tools /S", 0, true, false, false, 0, "C:\\Program Files\\Tools",
                 nullptr, "", ""},
        LineCase{"/DEFDIR:C:\\A -B /S", 0, true, false, false, 0, "C:\\A -B", nullptr, "", ""},
        // The blank-slash before NODRV is passed over: "NODRV /SilentInstall" is no candidate.
        LineCase{"/S /NODRV /SilentInstall", 0, true, false, false, 0, "", "S /NODRV", "", ""},
        LineCase{"/@SetupExt\\Tools /S", 1, false, false, false, 0, "", nullptr, "SetupExt\\Tools",
                 "C:\\Program Files\\Tools"},
        LineCase{"/S /@SetupExt\\Tools", 1, true, false, false, 0, "", nullptr, "SetupExt\\Tools",
                 "C:\\Program Files\\Tools"},
        LineCase{"/@SetupExt\\Missing", 2, false, false, false, 0, "", nullptr, "SetupExt\\Missing", ""},
        LineCase{"/D:\\Driver", 0, false, false, false, 0, "", "D:\\Driver", "", ""},
        LineCase{"abc /S", 0, true, false, false, 0, "", nullptr, "", ""},
        LineCase{"/dev:2", 0, false, false, false, 0, "", "dev:2", "", ""},
        LineCase{"/DEV:x", 0, false, false, true, 0, "", nullptr, "", ""},
        LineCase{"/DEV:2 /S", 0, true, false, true, 2, "", nullptr, "", ""},
        LineCase{"/DEV: -1", 0, false, false, true, -1, "", nullptr, "", ""},
        LineCase{"/DEV:1 /DEFDIR:D:\\X /NODRV", 0, false, true, true, 1, "D:\\X", nullptr, "", ""},
        // "DEV:" and "DEFDIR:" are split points wherever they stand.
        LineCase{"/S /DEFDIR:C:\\Y", 0, true, false, false, 0, "C:\\Y", nullptr, "", ""},
        LineCase{"/", 0, false, false, false, 0, "", "", "", ""},
        LineCase{"just words", 0, false, false, false, 0, "", nullptr, "", ""},
        LineCase{"/A /B", 0, false, false, false, 0, "", "A /B", "", ""},
        LineCase{"/S/NODRV", 0, false, false, false, 0, "", "S/NODRV", "", ""}));

// One pair of quotes around a whole switch or around the value of "DEFDIR:"
// and "@" is not part of the value, and no blank inside it splits the line.
INSTANTIATE_TEST_SUITE_P(
    Quoted, CommandLineTable,
    testing::Values(
        LineCase{"/S \"/DEFDIR:C:\\Quoted Place\"", 0, true, false, false, 0, "C:\\Quoted Place", nullptr, "", ""},
        LineCase{"/S /DEFDIR:\"C:\\Quoted Place\"", 0, true, false, false, 0, "C:\\Quoted Place", nullptr, "", ""},
        LineCase{"\"/DEFDIR:C:\\Quoted Place\" /S", 0, true, false, false, 0, "C:\\Quoted Place", nullptr, "", ""},
        LineCase{"/DEFDIR:\"C:\\Quoted Place\" /NODRV /S", 0, true, true, false, 0, "C:\\Quoted Place", nullptr, "",
                 ""},
        LineCase{"-DEFDIR:\"C:\\Q\" -S", 0, true, false, false, 0, "C:\\Q", nullptr, "", ""},
        // The closing quote ends the switch; unquoted, "/NODRV /S" stays in the value.
        LineCase{"\"/DEFDIR:C:\\Quoted Place\"  /NODRV /S", 0, true, true, false, 0, "C:\\Quoted Place", nullptr,
                 "", ""},
        LineCase{"/DEFDIR:\"C:\\Q\" -B", 0, false, false, false, 0, "C:\\Q", "B", "", ""},
        LineCase{"/DEFDIR:C:\\P /NODRV /S", 0, true, false, false, 0, "C:\\P /NODRV", nullptr, "", ""},
        // A quoted switch splits the line wherever it stands, also "S".
        LineCase{"/DEFDIR:C:\\A \"/S\"", 0, true, false, false, 0, "C:\\A", nullptr, "", ""},
        LineCase{"\"/S\"", 0, true, false, false, 0, "", nullptr, "", ""},
        LineCase{"\"/S\" \"/NODRV\"", 0, true, true, false, 0, "", nullptr, "", ""},
        LineCase{"/S \"/DEFDIR:C:\\Quoted Place\" /DEV:2", 0, true, false, true, 2, "C:\\Quoted Place", nullptr, "",
                 ""},
        // Inside quotes a blank-slash before a candidate is part of the value.
        LineCase{"/DEFDIR:\"C:\\A /@B\" /S", 0, true, false, false, 0, "C:\\A /@B", nullptr, "", ""},
        LineCase{"\"/DEFDIR:C:\\A /S\"", 0, false, false, false, 0, "C:\\A /S", nullptr, "", ""},
        LineCase{"\"/DEFDIR:C:\\A -@B\" /NODRV", 0, false, true, false, 0, "C:\\A -@B", nullptr, "", ""},
        // Empty quotes: no override.
        LineCase{"/DEFDIR:\"\" /S", 0, true, false, false, 0, "", nullptr, "", ""},
        // Not one pair around the value: the quotes stay.
        LineCase{"/DEFDIR:\"C:\\A\"B /S", 0, true, false, false, 0, "\"C:\\A\"B", nullptr, "", ""},
        LineCase{"/DEFDIR:C:\\A\" /S", 0, true, false, false, 0, "C:\\A\"", nullptr, "", ""},
        LineCase{"/DEFDIR:\"C:\\A /S", 0, true, false, false, 0, "\"C:\\A", nullptr, "", ""},
        LineCase{"/DEFDIR:\"C:\\A\" \"B\" /S", 0, true, false, false, 0, "\"C:\\A\" \"B\"", nullptr, "", ""},
        // A lone quote before a switch is no quoted switch: the word is ignored.
        LineCase{"\"/S", 0, false, false, false, 0, "", nullptr, "", ""},
        LineCase{"/@\"SetupExt\\Pen Tablet\"", 1, false, false, false, 0, "", nullptr, "SetupExt\\Pen Tablet",
                 "C:\\Program Files\\Pen Tablet"},
        LineCase{"/S \"/@SetupExt\\Pen Tablet\"", 1, true, false, false, 0, "", nullptr, "SetupExt\\Pen Tablet",
                 "C:\\Program Files\\Pen Tablet"},
        // Parsing ends at the "@" switch: what follows is not looked at.
        LineCase{"/S /@\"SetupExt\\Pen Tablet\" /NODRV", 1, true, false, false, 0, "", nullptr,
                 "SetupExt\\Pen Tablet", "C:\\Program Files\\Pen Tablet"},
        LineCase{"/@\"SetupExt\\Missing\"", 2, false, false, false, 0, "", nullptr, "SetupExt\\Missing", ""}));

// The log switch: a split point like "DEV:" and "DEFDIR:", quoted as they
// are, in any case, and read after an "@" switch too.
struct LogCase {
    const char* line;
    const char* logPath;
    int runMode;
    bool silent;
    const char* defaultDirectoryOverride;
    const char* sourceFolder;  // null: not given
};

void PrintTo(const LogCase& c, std::ostream* out)
{
    *out << "\"" << c.line << "\"";
}

class LogSwitchTable : public testing::TestWithParam<LogCase> {};

TEST_P(LogSwitchTable, NamesTheLogAndLeavesTheOtherOptions)
{
    const LogCase& c = GetParam();
    CommandLineOptions options = Parse(c.line);
    EXPECT_EQ(options.logPath.str(), c.logPath);
    EXPECT_EQ(options.runMode, c.runMode);
    EXPECT_EQ(options.silent, c.silent);
    EXPECT_EQ(options.defaultDirectoryOverride.str(), c.defaultDirectoryOverride);
    EXPECT_EQ(options.sourceFolderGiven, c.sourceFolder != nullptr);
    if (c.sourceFolder)
        EXPECT_EQ(options.sourceFolder.str(), c.sourceFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LogSwitchTable,
    testing::Values(
        LogCase{"/S", "", 0, true, "", nullptr},
        LogCase{"/S /LOG:C:\\Temp\\pen.log", "C:\\Temp\\pen.log", 0, true, "", nullptr},
        LogCase{"/LOG:C:\\Temp\\pen.log /S", "C:\\Temp\\pen.log", 0, true, "", nullptr},
        // Like "DEV:", the marker splits the line at every blank-slash before it.
        LogCase{"/S /NODRV /LOG:C:\\Temp\\pen.log", "C:\\Temp\\pen.log", 0, true, "", nullptr},
        LogCase{"-log:C:\\pen.log -S", "C:\\pen.log", 0, true, "", nullptr},
        // Blanks may stay unquoted, like those of DEFDIR:.
        LogCase{"/LOG:C:\\My Logs\\pen.log /S", "C:\\My Logs\\pen.log", 0, true, "", nullptr},
        LogCase{"/LOG:\"C:\\My Logs\\pen.log\" /S", "C:\\My Logs\\pen.log", 0, true, "", nullptr},
        LogCase{"\"/LOG:C:\\My Logs\\pen.log\" /S", "C:\\My Logs\\pen.log", 0, true, "", nullptr},
        LogCase{"/LOG:\"C:\\A /S\" /DEFDIR:D:\\X", "C:\\A /S", 0, false, "D:\\X", nullptr},
        // A path may hold the other markers: the log is told first.
        LogCase{"/LOG:C:\\DEV:\\DEFDIR:x.log /S", "C:\\DEV:\\DEFDIR:x.log", 0, true, "", nullptr},
        // The one change: a value that held " /LOG:" now splits there.
        LogCase{"/DEFDIR:C:\\A /LOG:B", "B", 0, false, "C:\\A", nullptr},
        LogCase{"/D:\\Medium /LOG:x.log", "x.log", 0, false, "", "D:\\Medium"},
        // A marker: the value follows it wherever it stands.
        LogCase{"/XLOG:a", "a", 0, false, "", nullptr},
        LogCase{"/LOG", "", 0, false, "", "LOG"},
        LogCase{"/LOG:", "", 0, false, "", nullptr},
        // After "@" the log is still read, nothing else is.
        LogCase{"/@SetupExt\\Tools /LOG:C:\\r.log /S", "C:\\r.log", 1, false, "", nullptr},
        LogCase{"/@\"SetupExt\\Pen Tablet\" \"/LOG:C:\\r 2.log\"", "C:\\r 2.log", 1, false, "", nullptr},
        LogCase{"/LOG:C:\\r.log /@SetupExt\\Missing", "C:\\r.log", 2, false, "", nullptr}));

// An uninstall key is told by the "@" that begins its switch, before any
// marker is looked for in it: "log:" inside a product name is part of the
// key, and a log switch after it still names the log.
TEST(CommandLine, UninstallKeyMayHoldTheLogMarker)
{
    struct Case {
        const char* line;
        int runMode;
        bool silent;
        const char* uninstallKey;
        const char* installationDirectory;
        const char* logPath;
    } cases[] = {
        {"/@SetupExt\\Catalog: Pen", 1, false, "SetupExt\\Catalog: Pen", "C:\\Program Files\\Catalog", ""},
        {"/S /@SetupExt\\Catalog: Pen", 1, true, "SetupExt\\Catalog: Pen", "C:\\Program Files\\Catalog", ""},
        {"/@SetupExt\\Catalog: Pen /LOG:C:\\r.log", 1, false, "SetupExt\\Catalog: Pen",
         "C:\\Program Files\\Catalog", "C:\\r.log"},
        {"/LOG:C:\\r.log /@SetupExt\\Catalog: Pen", 1, false, "SetupExt\\Catalog: Pen",
         "C:\\Program Files\\Catalog", "C:\\r.log"},
        {"/@\"SetupExt\\Catalog: Pen\" \"/LOG:C:\\My Logs\\r.log\"", 1, false, "SetupExt\\Catalog: Pen",
         "C:\\Program Files\\Catalog", "C:\\My Logs\\r.log"},
        {"-@SetupExt\\Catalog: Pen -log:C:\\r.log", 1, false, "SetupExt\\Catalog: Pen",
         "C:\\Program Files\\Catalog", "C:\\r.log"},
        // The key read whole: a missing one is unusable, not a log path.
        {"/@SetupExt\\Dialog: Missing", 2, false, "SetupExt\\Dialog: Missing", "", ""},
    };
    for (const Case& c : cases) {
        CommandLineOptions options = Parse(c.line);
        EXPECT_EQ(options.runMode, c.runMode) << c.line;
        EXPECT_EQ(options.silent, c.silent) << c.line;
        EXPECT_EQ(options.uninstallKey.str(), c.uninstallKey) << c.line;
        EXPECT_EQ(options.installationDirectory.str(), c.installationDirectory) << c.line;
        EXPECT_EQ(options.logPath.str(), c.logPath) << c.line;
        EXPECT_FALSE(options.sourceFolderGiven) << c.line;
    }
}

// The temporary copy of a removal is started with the removal's own
// arguments and the hand-over switch: it reads what the removal read, the
// process that handed over and the program that process ran from.
TEST(CommandLine, TemporaryCopyReadsTheRemovalsOwnOptions)
{
    const char* removals[] = {
        "/@SetupExt\\Pen Tablet",
        " /@SetupExt\\Pen Tablet",
        "/S /@SetupExt\\Pen Tablet",
        "/@\"SetupExt\\Pen Tablet\"",
        "/S \"/@SetupExt\\Pen Tablet\"",
        "/@SetupExt\\Pen Tablet /LOG:C:\\My Logs\\r.log",
        "/@SetupExt\\Pen Tablet \"/LOG:C:\\My Logs\\r.log\"",
        "/LOG:C:\\r.log /@SetupExt\\Missing",
        "/@\"SetupExt\\Pen Tablet",
        "/@SetupExt\\Pen Tablet /LOG:\"C:\\A -B\\r.log",
    };
    const Text programs[] = {"C:\\Program Files\\Korvane\\Tablet\\Quorvex.EXE", "C:\\PROGRA~1\\PEN\\QUORVEX.EXE",
                             "D:\\A -B\\Quorvex.EXE"};
    for (const char* removal : removals) {
        for (const Text& program : programs) {
            CommandLineOptions original = Parse(removal);
            EXPECT_FALSE(original.handedOver) << removal;
            Text arguments = HandOverArguments(removal, 4242, program);
            CommandLineOptions copy = Parse(arguments.c_str());
            EXPECT_TRUE(copy.handedOver) << arguments.str();
            EXPECT_EQ(copy.handingOverProcess, 4242u) << arguments.str();
            EXPECT_EQ(copy.handingOverProgram.str(), program.str()) << arguments.str();
            EXPECT_EQ(copy.runMode, original.runMode) << arguments.str();
            EXPECT_EQ(copy.silent, original.silent) << arguments.str();
            EXPECT_EQ(copy.uninstallKey.str(), original.uninstallKey.str()) << arguments.str();
            EXPECT_EQ(copy.installationDirectory.str(), original.installationDirectory.str()) << arguments.str();
            EXPECT_EQ(copy.logPath.str(), original.logPath.str()) << arguments.str();
        }
    }
    EXPECT_EQ(HandOverArguments("  /@SetupExt\\Tools  ", 12, Text("C:\\T\\Quorvex.EXE")).str(),
              "/@SetupExt\\Tools \"/HANDOVER:12:C:\\T\\Quorvex.EXE\"");
    EXPECT_EQ(HandOverArguments("", 4294967295u, Text("Q.EXE")).str(), "\"/HANDOVER:4294967295:Q.EXE\"");
    EXPECT_EQ(Parse("\"/HANDOVER:4294967295:Q.EXE\"").handingOverProcess, 4294967295u);
}

TEST(CommandLine, HandOverSwitchIsExactAndAnywhere)
{
    struct Case {
        const char* line;
        bool handedOver;
        uint32_t process;
        const char* program;
        const char* uninstallKey;
        const char* sourceFolder;  // null: not given
    } cases[] = {
        {"/@SetupExt\\Tools /HANDOVER:17:C:\\Tools\\Quorvex.EXE", true, 17, "C:\\Tools\\Quorvex.EXE",
         "SetupExt\\Tools", nullptr},
        {"/@SetupExt\\Tools \"/HANDOVER:17:C:\\My Tools\\Quorvex.EXE\"", true, 17, "C:\\My Tools\\Quorvex.EXE",
         "SetupExt\\Tools", nullptr},
        {"/HANDOVER:17 /@SetupExt\\Tools", true, 17, "", "SetupExt\\Tools", nullptr},
        {"-HANDOVER:9 /S", true, 9, "", "", nullptr},
        // Not the switch: another case, or not at the start of the switch.
        {"/handover:17", false, 0, "", "", "handover:17"},
        {"/XHANDOVER:17", false, 0, "", "", "XHANDOVER:17"},
        {"/@SetupExt\\Tools /handover:17", false, 0, "", "SetupExt\\Tools /handover:17", nullptr},
        {"/@SetupExt\\Tools", false, 0, "", "SetupExt\\Tools", nullptr},
    };
    for (const Case& c : cases) {
        CommandLineOptions options = Parse(c.line);
        EXPECT_EQ(options.handedOver, c.handedOver) << c.line;
        EXPECT_EQ(options.handingOverProcess, c.process) << c.line;
        EXPECT_EQ(options.handingOverProgram.str(), c.program) << c.line;
        EXPECT_EQ(options.uninstallKey.str(), c.uninstallKey) << c.line;
        EXPECT_EQ(options.sourceFolderGiven, c.sourceFolder != nullptr) << c.line;
        if (c.sourceFolder != nullptr)
            EXPECT_EQ(options.sourceFolder.str(), c.sourceFolder) << c.line;
    }
}

TEST(CommandLine, CandidatesAreWholeOrContained)
{
    EXPECT_TRUE(IsSwitchCandidate("S"));
    EXPECT_TRUE(IsSwitchCandidate("nodrv"));
    EXPECT_FALSE(IsSwitchCandidate("S "));
    EXPECT_TRUE(IsSwitchCandidate("x DEV:1"));
    EXPECT_TRUE(IsSwitchCandidate("@key rest"));
    EXPECT_TRUE(IsSwitchCandidate("Log:C:\\a b"));
    EXPECT_TRUE(IsSwitchCandidate("x log:a"));
    EXPECT_FALSE(IsSwitchCandidate("LOG"));
    EXPECT_FALSE(IsSwitchCandidate("x@key"));
    EXPECT_TRUE(IsSwitchCandidate("HANDOVER:12"));
    EXPECT_FALSE(IsSwitchCandidate("x HANDOVER:12"));
    EXPECT_FALSE(IsSwitchCandidate(""));
}

TEST(CommandLine, AnyInputGivesADefinedOutcome)
{
    std::string junk;
    for (int i = 0; i < 5000; ++i)
        junk.push_back(static_cast<char>((i * 131 + 7) % 256));
    for (std::string line : {junk, std::string(100000, ' '), std::string(20000, '/'), std::string(3000, '-') + "S",
                             std::string("/S ") + std::string(10000, 'x') + " /@"}) {
        CommandLineOptions options = Parse(line.c_str());
        EXPECT_TRUE(options.runMode == 0 || options.runMode == 1 || options.runMode == 2);
    }
}

}  // namespace
