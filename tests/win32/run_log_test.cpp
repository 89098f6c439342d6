// The installation log of the real Quorvex.exe ("LOG:" switch): a failing
// run tells its reason there, a log that cannot be opened does not stop the
// run, and a silent installation over a file held open by another program
// ends with exit code 3010, with the file in the platform's list of
// replacements at restart.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/registry.h"
#include "ops/folder_macros.h"
#include "win32/support/copy_engine_support.h"
#include "win32/support/medium.h"
#include "win32/support/registry_scope.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";

std::string Script(const std::string& destination, const std::string& files, const std::string& item = "")
{
    return "[App]\nAppName=\"Log Test\"\nDefDir=" + destination +
           "\nDefPMGroup=Log Test\n"
           "[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n"
           "[SetupApps]\nMain=1,MainItem,MainFiles,,,,,,\n"
           "[MainItem]\nDefInstall=Y\nSpaceNeeded=10\n" +
           item + "[MainFiles]\n" + files;
}

// The log's lines without their line ends; every one must be a stamped
// event ended by CR LF.
std::vector<std::string> LogLines(const std::string& path)
{
    std::string content = test::ReadFileBytes(path);
    std::vector<std::string> lines;
    static const std::regex kStamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}  .*)");
    for (size_t at = 0; at < content.size();) {
        size_t end = content.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF at the end of the log";
        if (end == std::string::npos)
            break;
        std::string line = content.substr(at, end - at);
        EXPECT_TRUE(std::regex_match(line, kStamped)) << line;
        lines.push_back(line.size() > 25 ? line.substr(25) : std::string());
        at = end + 2;
    }
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& part1, const std::string& part2 = "")
{
    for (const std::string& line : lines) {
        if (line.find(part1) != std::string::npos && line.find(part2) != std::string::npos)
            return true;
    }
    return false;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const std::string& line : lines)
        out << "  " << line << "\n";
    return out.str();
}

class RunLog : public testing::Test {
protected:
    void TearDown() override
    {
        DeleteRegistryTree(HKEY_CLASSES_ROOT, Text("SetupExt\\Log Test"));
        for (int folder : {kFolderPrograms, kFolderCommonPrograms})
            test::RemoveTree(SpecialFolderPath(folder).str() + "\\Log Test");
    }
    test::ScratchFolder destination_{"logdest"};
    test::ScratchFolder logs_{"logs"};
};

struct FailureCase {
    const char* name;
    const char* spaceNeeded;  // replaces the item's need
    bool sourceThere;
    const char* reason1;  // what the log must say, in one line
    const char* reason2;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailingRun : public RunLog, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailingRun, TellsItsReasonAndItsExitCode)
{
    const FailureCase& c = GetParam();
    std::string target = destination_ / "Target";
    std::string script = Script(target, "Tool,1-1:tool.dat,1:tool.dat,N,Y,0\n");
    script.replace(script.find("SpaceNeeded=10"), 14, std::string("SpaceNeeded=") + c.spaceNeeded);
    test::Medium medium(script);
    if (c.sourceThere)
        medium.AddFile("tool.dat", "tool");
    std::string log = logs_ / "failing.log";

    EXPECT_EQ(medium.Run("/S /NODRV \"/LOG:" + log + "\""), 1603);

    std::vector<std::string> lines = LogLines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "phase start-up");
    EXPECT_TRUE(HasLine(lines, c.reason1, c.reason2)) << Joined(lines);
    EXPECT_EQ(lines.back(), "exit code 1603");
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, FailingRun,
    testing::Values(FailureCase{"NoSpace", "2000000000", true, "KB free: not enough", "2000000000 KB needed"},
                    FailureCase{"MissingSource", "10", false, "install file Tool: failed", "tool.dat not found"}));

TEST_F(RunLog, AppendsAndALogThatCannotBeOpenedDoesNotStopTheRun)
{
    std::string target = destination_ / "Target";
    test::Medium medium(Script(target, "Tool,1-1:tool.dat,1:tool.dat,N,Y,0\n"));
    medium.AddFile("tool.dat", "tool");
    std::string log = logs_ / "twice.log";

    // The first run makes the file, the second finds it as the medium has
    // it, the third finds it changed by the user and checks it.
    ASSERT_EQ(medium.Run("/S /NODRV /LOG:" + log), 0);
    ASSERT_EQ(medium.Run("/S /NODRV /LOG:" + log), 0);
    test::WriteFileBytes(target + "\\tool.dat", "tool, changed");
    ASSERT_EQ(medium.Run("/S /NODRV /LOG:" + log), 0);
    std::vector<std::string> lines = LogLines(log);
    int runs = 0;
    for (const std::string& line : lines)
        runs += line == "phase start-up" ? 1 : 0;
    EXPECT_EQ(runs, 3) << "the later runs did not append";
    EXPECT_TRUE(HasLine(lines, "install file Tool: done", "copied (new file)")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "install file Tool: done", "kept, byte for byte the medium's file")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "version check", "tool.dat: installed")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "install file Tool: done", "copied after the version check")) << Joined(lines);
    EXPECT_EQ(test::ReadFileBytes(target + "\\tool.dat"), "tool");
    EXPECT_EQ(lines.back(), "exit code 0");

    // A folder of that name cannot be opened as a file.
    std::string unopenable = logs_ / "a folder";
    ASSERT_TRUE(CreateDirectoryA(unopenable.c_str(), nullptr));
    ASSERT_TRUE(DeleteFileA((target + "\\tool.dat").c_str()));
    EXPECT_EQ(medium.Run("/S /NODRV \"/LOG:" + unopenable + "\""), 0);
    EXPECT_EQ(test::ReadFileBytes(target + "\\tool.dat"), "tool");
}

// A program holds the installed file open without sharing: a silent run
// cannot ask for the restart that completes the installation, so its exit
// code says so.
TEST_F(RunLog, SilentInstallationOverAHeldFileEndsWithFour)
{
    test::ScopedRegistryValue pendingRenames(HKEY_LOCAL_MACHINE, kSessionManager, "PendingFileRenameOperations");
    std::string target = destination_ / "Target";
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    test::CopyInto(test::ProgramPath("version_one"), target + "\\tool.exe");
    test::ChildProcess holder("\"" + test::ProgramPath("hold_file") + "\" \"" + target + "\\tool.exe\" \"" +
                                (logs_ / "held") + "\"");
    ASSERT_TRUE(test::WaitForFile(logs_ / "held", 10000));
    test::Medium medium(Script(target, "Tool,1-1:TOOL.EX_,1:tool.exe,N,Y,0\n"));
    test::CopyInto(test::FixturePath("version_two.exe_"), medium / "TOOL.EX_");
    std::string log = logs_ / "held.log";

    EXPECT_EQ(medium.Run("/S /NODRV /LOG:" + log), 3010);

    EXPECT_NE(test::PendingRenames().find("!\\??\\" + target + "\\tool.exe"), std::string::npos);
    std::vector<std::string> lines = LogLines(log);
    EXPECT_TRUE(HasLine(lines, "install file Tool: done", "replaced at the next restart")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "1 file(s) wait for the next restart")) << Joined(lines);
    EXPECT_EQ(lines.back(), "exit code 3010");
}

// Copy mode 5 waits for the next start of Windows even where no file of its
// name is there: a silent run ends with 4, the file is absent until Wine's
// restart (wineboot -r) carries out the pending renames, then it is there.
TEST_F(RunLog, SilentCopyModeFiveNewFileArrivesWithTheRestart)
{
    test::ScopedRegistryValue pendingRenames(HKEY_LOCAL_MACHINE, kSessionManager, "PendingFileRenameOperations");
    // The restart below carries out only what this run registers.
    pendingRenames.Remove();
    std::string target = destination_ / "Driver";
    test::Medium medium(Script(target, "Driver,1-1:driver.sys,1:driver.sys,N,Y,5\n"));
    medium.AddFile("driver.sys", "new driver");
    std::string log = logs_ / "mode5.log";

    EXPECT_EQ(medium.Run("/S /NODRV /LOG:" + log), 3010);

    std::vector<std::string> lines = LogLines(log);
    EXPECT_TRUE(HasLine(lines, "install file Driver: done", "copy mode 5, replaced at the next restart"))
        << Joined(lines);
    EXPECT_FALSE(HasLine(lines, "copied (new file)")) << Joined(lines);
    EXPECT_EQ(lines.back(), "exit code 3010");
    EXPECT_FALSE(test::FileExistsAt(target + "\\driver.sys")) << "the file arrived before the restart";
    // The list holds pairs of zero-ended names: the scratch copy, then "!"
    // and the target it replaces.
    const std::string renames = test::PendingRenames();
    const std::string replaced = std::string("!\\??\\") + target + "\\driver.sys";
    const size_t pair = renames.find(std::string(1, '\0') + replaced);
    ASSERT_NE(pair, std::string::npos) << "no replacement of the file registered";
    const size_t scratchStart = renames.rfind('\0', pair - 1);
    std::string scratch = renames.substr(scratchStart == std::string::npos ? 0 : scratchStart + 1,
                                         pair - (scratchStart == std::string::npos ? 0 : scratchStart + 1));
    ASSERT_EQ(scratch.rfind("\\??\\", 0), 0u) << scratch;
    scratch = scratch.substr(4);
    EXPECT_EQ(test::ReadFileBytes(scratch), "new driver");

    ASSERT_EQ(test::RunAndWait("wineboot.exe -r", 120000), 0);
    EXPECT_EQ(test::ReadFileBytes(target + "\\driver.sys"), "new driver");
    EXPECT_FALSE(test::FileExistsAt(scratch)) << "the scratch copy stayed";
}

}  // namespace
