// The INI and shortcut phases of a silent installation, run by the real
// Quorvex.exe.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

#include "base/registry.h"
#include "win32/support/medium.h"

namespace {

// The user's Start menu Programs folder, under which the DefPMGroup group folder is made.
std::string ProgramsFolder()
{
    return test::ShellFolderPath(CSIDL_PROGRAMS);
}

// One item installs tool.exe into target, makes one shortcut titled linkTitle and writes two INI
// lines. "1:data" becomes target\data, and "pen.dll" is added as a list word. noShortcuts adds
// NoPMInfo=Y.
std::string PhasesScript(const std::string& target, const std::string& linkTitle, bool noShortcuts)
{
    return "[App]\n"
           "DefDir=" + target + "\n"
           "DefPMGroup=Quorvex Phase Test,0\n" +
           (noShortcuts ? "NoPMInfo=Y\n" : "") +
           "[SrcDirs]\n1=.\n"
           "[DstDirs]\n1=.\n"
           "[SetupApps]\n"
           "Tool=1,,ToolFiles,ToolLinks,ToolIni,,,,\n"
           "[ToolFiles]\nTool,1-1:tool.exe,1:tool.exe,N,Y,0\n"
           "[ToolLinks]\ntool.exe," + linkTitle + ",0\n"
           "[ToolIni]\n" + target + "\\tool.ini,Settings,Home,1:data,N,N,Y,N\n" +
           target + "\\tool.ini,Settings,Plugins,0:pen.dll,Y,N,Y,N\n";
}

class InstallPhases : public testing::Test {
protected:
    void TearDown() override
    {
        // Removed after each test, failed or not, so that later runs do not find the group or the
        // record.
        std::string group = ProgramsFolder() + "\\Quorvex Phase Test";
        test::RemoveTree(group);
        // The record of the installation, left for its removal.
        quorvex::DeleteRegistryTree(HKEY_CLASSES_ROOT, quorvex::Text("SetupExt\\Quorvex Phase Test"));
    }
};

TEST_F(InstallPhases, WritesIniEntriesAndCreatesTheShortcuts)
{
    test::ScratchFolder destination("phases");
    std::string target = destination / "Tool";
    test::Medium medium(PhasesScript(target, "Pen Tool", false));
    medium.AddFile("tool.exe", "tool");

    // A silent run that ends well returns 0.
    ASSERT_EQ(medium.Run("/S /NODRV"), 0);

    char value[256] = {};
    GetPrivateProfileStringA("Settings", "Home", "", value, sizeof value, (target + "\\tool.ini").c_str());
    EXPECT_EQ(std::string(value), target + "\\data");
    GetPrivateProfileStringA("Settings", "Plugins", "", value, sizeof value, (target + "\\tool.ini").c_str());
    EXPECT_EQ(std::string(value), "pen.dll");
    EXPECT_TRUE(test::FileExistsAt(ProgramsFolder() + "\\Quorvex Phase Test\\Pen Tool.LNK"));
}

TEST_F(InstallPhases, FailingShortcutFailsTheRunUnlessShortcutsAreOff)
{
    test::ScratchFolder destination("phases");
    // A title with a path separator is refused as a link name.
    test::Medium failing(PhasesScript(destination / "A", "Bad\\Title", false));
    failing.AddFile("tool.exe", "tool");
    // The refused link name fails the shortcut phase, and the run ends with 1603.
    EXPECT_EQ(failing.Run("/S /NODRV"), 1603);

    test::Medium skipped(PhasesScript(destination / "B", "Bad\\Title", true));
    skipped.AddFile("tool.exe", "tool");
    // With NoPMInfo=Y the bad title is never used as a link name, so the run succeeds and the
    // files are in place.
    EXPECT_EQ(skipped.Run("/S /NODRV"), 0);
    EXPECT_TRUE(test::FileExistsAt(destination / "B\\tool.exe"));
}

}  // namespace
