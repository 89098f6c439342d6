#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/command_line.h"

using namespace quorvex;

namespace {

// Stands in for HKEY_CLASSES_ROOT: only keys in this map exist.
const std::map<std::string, std::string> kClassesRoot = {
    {"SetupExt\\Tools", "C:\\Program Files\\Tools"},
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
        LineCase{"\"/S\"", 0, false, false, false, 0, "", nullptr, "", ""},
        LineCase{"/S/NODRV", 0, false, false, false, 0, "", "S/NODRV", "", ""}));

TEST(CommandLine, CandidatesAreWholeOrContained)
{
    EXPECT_TRUE(IsSwitchCandidate("S"));
    EXPECT_TRUE(IsSwitchCandidate("nodrv"));
    EXPECT_FALSE(IsSwitchCandidate("S "));
    EXPECT_TRUE(IsSwitchCandidate("x DEV:1"));
    EXPECT_TRUE(IsSwitchCandidate("@key rest"));
    EXPECT_FALSE(IsSwitchCandidate("x@key"));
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
