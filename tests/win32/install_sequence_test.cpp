// The silent installation run end to end: the real Quorvex.exe installs a
// small medium under Wine; the test looks at the files, the registry and
// the broadcast install-status message it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/registry.h"
#include "ops/folder_macros.h"
#include "ui/resource_ids.h"
#include "win32/support/installer_window_support.h"
#include "win32/support/medium.h"
#include "win32/support/registry_scope.h"
#include "win32/support/windows_support.h"

using namespace quorvex;

namespace {

// HKEY_CURRENT_USER subkey that the script's registry lines write to. SetUp clears it, so each
// value a test finds there comes from that test's own run.
const char kTestKey[] = "Software\\QuorvexTest\\Install";

// A product of three items: the driver and the panel are selected, the
// extras are not; every registry value kind is written.
std::string ProductScript(const std::string& destination, const std::string& extraApp = "")
{
    // The text of extraApp goes at the end of the [App] section, so a caller can add switches such
    // as EnableNewUI. In the file lines, "1-1:name" is the source on the medium, and "1:" or "2:"
    // picks an entry of [DstDirs]. So 2:help.txt lands in the Sub folder under the destination. In
    // the registry lines, "1:" and "2:" expand to those folders, while "0:" stores the rest as it
    // stands.
    return "[App]\n"
           "AppName=\"Test Tablet\"\n"
           "DefDir=" + destination + "\n"
           "DefPMGroup=Test Tablet\n" + extraApp +
           "\n[Disks]\n1=Disk 1\n"
           "[SrcDirs]\n1=.\n"
           "[DstDirs]\n1=.\n2=Sub\n"
           "[SetupApps]\n"
           "Driver=1,DriverItem,DriverFiles,,,,DriverRegA,DriverRegB,\n"
           "Panel=2,PanelItem,PanelFiles,PanelLinks,,,,,\n"
           "Extras=3,ExtrasItem,ExtrasFiles,,,,,ExtrasReg,\n"
           "[DriverItem]\nDefInstall=Y\nSpaceNeeded=10\n"
           "[DriverFiles]\n"
           "Driver file,1-1:driver.sys,1:driver.sys,N,Y,0\n"
           "Driver help,1-1:driver.txt,2:help.txt,N,Y,0\n"
           "[DriverRegA]\n"
           "_HCUSW_,REG_SZ,QuorvexTest\\Install,Folder,1:\n"
           "HKEY_CURRENT_USER,REG_DWORD,Software\\QuorvexTest\\Install,Number,0:1234\n"
           "[DriverRegB]\n"
           "_HCU_,_BYTE_,Software\\QuorvexTest\\Install,Byte,0:300\n"
           "_HCU_,_WORD_,Software\\QuorvexTest\\Install,Word,0:65537\n"
           "_HCU_,REG_BINARY,Software\\QuorvexTest\\Install,Binary,0:1\n"
           "_HCU_,REG_BINARY,Software\\QuorvexTest\\Install\\BinaryOnly,Binary,0:1\n"
           "_HCU_,REG_SZ,Software\\QuorvexTest\\Install\\Default,NULL,2:help.txt\n"
           "_HCU_,REG_SZ,,Ignored,0:empty key path\n"
           "_NOWHERE_,REG_SZ,Software\\QuorvexTest\\Install\\UnknownRoot,Value,0:x\n"
           "[PanelItem]\nDefInstall=Y\n"
           "[PanelFiles]\nPanel,1-1:panel.exe,1:panel.exe,N,Y,0\n"
           "[PanelLinks]\npanel.exe,Test Panel,0\n"
           "[ExtrasItem]\nDefInstall=N\n"
           "[ExtrasFiles]\nExtras,1-1:extras.dat,1:extras.dat,N,Y,0\n"
           "[ExtrasReg]\n_HCU_,REG_SZ,Software\\QuorvexTest\\Install,Extras,0:yes\n";
}

// driver.sys is built with an explicit length of 12 ("driver", the NUL and "bytes"), so the
// literal is not cut at the NUL. The later byte comparison then shows the copy keeps binary
// content whole.
void AddProductFiles(const test::Medium& medium)
{
    medium.AddFile("driver.sys", std::string("driver\0bytes", 12));
    medium.AddFile("driver.txt", "help text");
    medium.AddFile("panel.exe", "panel");
    medium.AddFile("extras.dat", "extras");
}

class InstallRun : public testing::Test {
protected:
    // The key is removed before each run, so values left by an earlier test or run cannot make
    // ReadValue succeed.
    void SetUp() override { DeleteRegistryTree(HKEY_CURRENT_USER, Text(kTestKey)); }
    void TearDown() override
    {
        // The parent key goes as a whole, which also removes the BinaryOnly and Default subkeys.
        DeleteRegistryTree(HKEY_CURRENT_USER, Text("Software\\QuorvexTest"));
        // What each installation leaves for its removal.
        DeleteRegistryTree(HKEY_CLASSES_ROOT, Text("SetupExt\\Test Tablet"));
        // The installer may create a program group named after DefPMGroup in either the common or
        // the per-user Programs folder, so both are removed.
        test::RemoveTree(SpecialFolderPath(kFolderCommonPrograms).str() + "\\Test Tablet");
        test::RemoveTree(SpecialFolderPath(kFolderPrograms).str() + "\\Test Tablet");
    }

    // Reads one value with two queries: the first, with no buffer, only fetches the size, and the
    // second fills data resized to it. The result is false if the key or the value is missing. A
    // REG_SZ size includes its terminating NUL, which lets callers compare the data as a C string.
    static bool ReadValue(const char* key, const char* name, DWORD& type, std::vector<BYTE>& data)
    {
        RegistryKey open = OpenRegistryKey(HKEY_CURRENT_USER, Text(key), false);
        if (!open)
            return false;
        DWORD size = 0;
        if (RegQueryValueExA(open.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return false;
        data.resize(size);
        return RegQueryValueExA(open.Get(), name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    }
};

TEST_F(InstallRun, InstallsTheSelectedItemsAndTheirRegistryValues)
{
    test::ScratchFolder destination("dest");
    std::string target = destination / "Tablet";
    test::Medium medium(ProductScript(target));
    AddProductFiles(medium);

    // /S runs the installer silently, and an exit code of 0 means success.
    ASSERT_EQ(medium.Run("/S /NODRV"), 0);

    EXPECT_EQ(test::ReadFileBytes(target + "\\driver.sys"), std::string("driver\0bytes", 12));
    EXPECT_EQ(test::ReadFileBytes(target + "\\Sub\\help.txt"), "help text");
    EXPECT_EQ(test::ReadFileBytes(target + "\\panel.exe"), "panel");
    EXPECT_FALSE(test::FileExistsAt(target + "\\extras.dat"));

    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(ReadValue(kTestKey, "Folder", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // A "1:" value is the destination folder with a trailing backslash.
    EXPECT_STREQ(reinterpret_cast<const char*>(data.data()), (target + "\\").c_str());
    ASSERT_TRUE(ReadValue(kTestKey, "Number", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    ASSERT_EQ(data.size(), 4u);
    // 1234 is 0x04D2, stored little-endian as D2 04. Only the low two bytes need checking because
    // the size was already checked to be 4.
    EXPECT_EQ(data[0] | (data[1] << 8), 1234);
    ASSERT_TRUE(ReadValue(kTestKey, "Byte", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    // The _BYTE_ line with 300 leaves one REG_BINARY byte 0x2C, the low byte of 300 (300 - 256 =
    // 44).
    EXPECT_EQ(data, std::vector<BYTE>({0x2C}));
    ASSERT_TRUE(ReadValue(kTestKey, "Word", type, data));
    // 65537 is 0x10001, so the _WORD_ line keeps the low word 1 and stores it as the two bytes 1,
    // 0.
    EXPECT_EQ(data, std::vector<BYTE>({1, 0}));
    EXPECT_FALSE(ReadValue(kTestKey, "Binary", type, data));
    // A binary line makes its key and stores nothing in it.
    EXPECT_TRUE(test::RegistryKeyExists(HKEY_CURRENT_USER, std::string(kTestKey) + "\\BinaryOnly"));
    EXPECT_TRUE(test::RegistryTreeValues(HKEY_CURRENT_USER, std::string(kTestKey) + "\\BinaryOnly").empty());
    // An empty name reads the key's default value, which the "NULL" name in the script writes.
    ASSERT_TRUE(ReadValue("Software\\QuorvexTest\\Install\\Default", "", type, data));
    EXPECT_STREQ(reinterpret_cast<const char*>(data.data()), (target + "\\Sub\\help.txt").c_str());
    // ExtrasItem has DefInstall=N, so its registry section is skipped along with its files.
    EXPECT_FALSE(ReadValue(kTestKey, "Extras", type, data));
    // The line with an empty key path leaves no "Ignored" value in the test key.
    EXPECT_FALSE(ReadValue(kTestKey, "Ignored", type, data));
}

TEST_F(InstallRun, InstallingAgainOverTheInstalledFilesSucceeds)
{
    test::ScratchFolder destination("dest");
    std::string target = destination / "Tablet";
    test::Medium medium(ProductScript(target));
    AddProductFiles(medium);
    ASSERT_EQ(medium.Run("/S /NODRV"), 0);
    // Changing the source between runs lets the check below tell an overwritten file from one left
    // over from the first run.
    medium.AddFile("panel.exe", "panel, second edition");

    EXPECT_EQ(medium.Run("/S /NODRV"), 0);
    EXPECT_EQ(test::ReadFileBytes(target + "\\panel.exe"), "panel, second edition");
}

TEST_F(InstallRun, DefaultDirectoryOverrideWins)
{
    test::ScratchFolder destination("dest");
    test::Medium medium(ProductScript(destination / "FromScript"));
    AddProductFiles(medium);
    std::string overridden = destination / "From Command Line";

    // /DEFDIR: replaces the script's DefDir as the destination.
    ASSERT_EQ(medium.Run("/S /NODRV /DEFDIR:" + overridden), 0);

    EXPECT_TRUE(test::FileExistsAt(overridden + "\\driver.sys"));
    EXPECT_FALSE(test::FileExistsAt(destination / "FromScript\\driver.sys"));
}

// People quote folders with blanks, and programs that start other programs
// quote such arguments: the quotes are not part of the folder.
TEST_F(InstallRun, QuotedDefaultDirectoryOverride)
{
    test::ScratchFolder destination("dest");
    test::Medium medium(ProductScript(destination / "FromScript"));
    AddProductFiles(medium);
    const std::string wholeQuoted = destination / "Quoted Place";
    const std::string valueQuoted = destination / "Quoted Value";

    // Two forms: the first quotes the whole switch, the second quotes only the value after the
    // colon.
    ASSERT_EQ(medium.Run("/S \"/DEFDIR:" + wholeQuoted + "\" /NODRV"), 0);
    ASSERT_EQ(medium.Run("/S /DEFDIR:\"" + valueQuoted + "\" /NODRV"), 0);

    EXPECT_EQ(test::ReadFileBytes(wholeQuoted + "\\panel.exe"), "panel");
    EXPECT_EQ(test::ReadFileBytes(valueQuoted + "\\panel.exe"), "panel");
    // Exactly these two folders: none with a quote in its name, none from the script.
    std::vector<std::string> names = test::NamesIn(destination.Path());
    std::sort(names.begin(), names.end());
    // The listing holds only these two names, so the quotes were stripped in both runs and the
    // script's FromScript folder was never made.
    EXPECT_EQ(names, (std::vector<std::string>{"Quoted Place", "Quoted Value"}));
}

TEST_F(InstallRun, BroadcastsTheResultCodeTwice)
{
    test::ScratchFolder destination("dest");
    test::Medium medium(ProductScript(destination / "Tablet"));
    AddProductFiles(medium);
    // The listener exists before the run starts, so no broadcast is missed.
    test::BroadcastListener listener("Korvane_InstallStatus");

    ASSERT_EQ(medium.Run("/S /NODRV"), 0);

    // Waits up to 5000 ms for two messages. Each wParam carries the result, 0 on success.
    EXPECT_EQ(listener.WaitForMessages(2, 5000), std::vector<WPARAM>({0, 0}));
}

TEST_F(InstallRun, NotEnoughSpaceEndsAtOnceWithNothingInstalled)
{
    test::ScratchFolder destination("dest");
    std::string target = destination / "Tablet";
    std::string script = ProductScript(target);
    // 14 is the length of "SpaceNeeded=10" ("SpaceNeeded=" is 12 characters plus "10"). The
    // replacement asks for far more space than the scratch drive has.
    script.replace(script.find("SpaceNeeded=10"), 14, "SpaceNeeded=2000000000");
    test::Medium medium(script);
    AddProductFiles(medium);

    // 1603 is the exit code for a failed installation. No file and no registry value may be left,
    // because the space check comes before both phases.
    EXPECT_EQ(medium.Run("/S /NODRV"), 1603);
    EXPECT_FALSE(test::FileExistsAt(target + "\\driver.sys"));
    DWORD type = 0;
    std::vector<BYTE> data;
    EXPECT_FALSE(ReadValue(kTestKey, "Number", type, data));
}

TEST_F(InstallRun, RejectedFreeSpaceQueryCountsAsNotEnough)
{
    // The destination is on a drive letter that is not mapped, so the free-space query fails. The
    // run must still end with 1603, as when space is short.
    test::Medium medium(ProductScript("Q:\\No Such Drive\\Tablet"));
    AddProductFiles(medium);
    EXPECT_EQ(medium.Run("/S /NODRV"), 1603);
}

TEST_F(InstallRun, FailingFilePhaseStopsTheLaterPhases)
{
    test::ScratchFolder destination("dest");
    std::string target = destination / "Tablet";
    test::Medium medium(ProductScript(target));
    AddProductFiles(medium);
    // Removing one source file makes the file phase fail partway through.
    DeleteFileA((medium / "panel.exe").c_str());  // the source is missing
    test::BroadcastListener listener("Korvane_InstallStatus");

    EXPECT_EQ(medium.Run("/S /NODRV"), 1603);

    // On failure both broadcasts carry 1, not the exit code 1603.
    EXPECT_EQ(listener.WaitForMessages(2, 5000), std::vector<WPARAM>({1, 1}));
    DWORD type = 0;
    std::vector<BYTE> data;
    EXPECT_FALSE(ReadValue(kTestKey, "Number", type, data)) << "the registry phase ran after a failed file phase";
}

TEST_F(InstallRun, InteractiveRunTellsTheOutcome)
{
    test::ScratchFolder destination("dest");
    test::Medium medium(ProductScript(destination / "Tablet"));
    AddProductFiles(medium);
    // Answers every message box with OK and records each text and caption in order.
    test::MessageBoxAnswerer answerer(IDOK);

    EXPECT_EQ(medium.Run("/NODRV"), 0);
    EXPECT_EQ(answerer.ComponentDialogsAccepted(), 1) << "dialog 2 comes first";
    ASSERT_EQ(answerer.Texts().size(), 1u);
    EXPECT_EQ(answerer.Texts()[0],
              "Setup has installed the software successfully and added the application(s) to the Program Manager.");
    EXPECT_EQ(answerer.Captions()[0], "Setup");
}

TEST_F(InstallRun, InteractiveRunAsksForTheRestartAnItemWants)
{
    test::ScratchFolder destination("dest");
    std::string script = ProductScript(destination / "Tablet");
    // The replacement adds RestartWindows=Y to DriverItem, right after its SpaceNeeded line.
    script.replace(script.find("SpaceNeeded=10"), 14, "SpaceNeeded=10\nRestartWindows=Y");
    test::Medium medium(script);
    AddProductFiles(medium);
    // Cancel: the restart itself would end every program of the prefix.
    test::MessageBoxAnswerer answerer(IDCANCEL);

    EXPECT_EQ(medium.Run("/NODRV"), 0);
    ASSERT_EQ(answerer.Texts().size(), 1u);
    // rfind at position 0 returning 0 checks that the text starts with the driver message; more
    // text may follow.
    EXPECT_EQ(answerer.Texts()[0].rfind("Setup has installed the driver(s) successfully.", 0), 0u);
}

TEST_F(InstallRun, SilentRunTakesTheClassicPathWhenTheScriptAsksForTheWizard)
{
    test::ScratchFolder destination("dest");
    std::string target = destination / "Tablet";
    // EnableNewUI=Y goes into [App] and asks for the wizard interface.
    test::Medium medium(ProductScript(target, "EnableNewUI=Y\n"));
    AddProductFiles(medium);

    // A wizard would wait for a user until the time runs out (-2).
    EXPECT_EQ(medium.Run("/S /NODRV", 20000), 0);
    EXPECT_EQ(test::ReadFileBytes(target + "\\panel.exe"), "panel");
}

TEST_F(InstallRun, InteractiveRunReportsAFailedInstallation)
{
    test::ScratchFolder destination("dest");
    test::Medium medium(ProductScript(destination / "Tablet"));
    AddProductFiles(medium);
    DeleteFileA((medium / "panel.exe").c_str());
    // Yes to the question whether to cancel, then the outcome.
    test::MessageBoxAnswerer answerer(IDYES);

    // RunningInstaller starts the run without waiting, so the test can act on its dialogs while it
    // runs.
    test::RunningInstaller run(medium, "/NODRV");
    // The user gives up in the disk prompt for the missing file.
    HWND prompt = run.WaitForDialog(IDC_SOURCE_EDIT);
    ASSERT_NE(prompt, nullptr) << "no disk prompt";
    // A posted BN_CLICKED for IDCANCEL acts as the user pressing Cancel. The IDYES answerer then
    // confirms the cancel question.
    PostMessageA(prompt, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(run.WaitForExit(), 1603);
    ASSERT_EQ(answerer.Texts().size(), 2u);
    EXPECT_EQ(answerer.Texts()[0], "Setup has not completed installing the software. Are you sure you want to cancel?");
    // The driver file copied before the cancel was taken back, and the
    // outcome says so.
    EXPECT_EQ(answerer.Texts()[1], "The software has not been installed. Setup has taken back the changes it had made: "
                                   "the system is as it was before Setup ran.");
    EXPECT_FALSE(test::FileExistsAt(destination / "Tablet\\driver.sys"));
    // INVALID_FILE_ATTRIBUTES means the destination folder itself was removed with the rollback.
    EXPECT_EQ(GetFileAttributesA((destination / "Tablet").c_str()), INVALID_FILE_ATTRIBUTES) << "the installation folder stays";
}

// One unusable medium. name becomes the test name suffix, writeScript says whether any script file
// is written, and script is the text used when one is.
struct BadMedium {
    const char* name;
    bool writeScript;
    const char* script;
};

class UnusableScript : public testing::TestWithParam<BadMedium> {};

TEST_P(UnusableScript, ShowsTheMissingScriptMessageAndEndsWithThree)
{
    test::ScratchFolder medium("badmedium");
    // Only the installer is copied into the scratch folder, with no product files beside it.
    CopyFileA(test::QuorvexPath().c_str(), (medium / "Quorvex.exe").c_str(), FALSE);
    if (GetParam().writeScript) {
        // The same text goes into both script file names, so neither one is found usable.
        for (const char* name : {"SetupExt.WNT", "SetupX64.INF"})
            test::WriteFileBytes(medium / name, test::ScriptText(GetParam().script));
    }
    test::MessageBoxAnswerer answerer(IDOK);
    // The installer is run by its quoted path, with the medium folder as its working directory and
    // a limit of 60000 ms.
    int code = test::RunAndWait("\"" + (medium / "Quorvex.exe") + "\" /S /NODRV", 60000, medium.Path().c_str());
    EXPECT_EQ(code, 1603);
    std::vector<std::string> texts = answerer.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "The Setupext.inf file cannot be found. Please verify the distribution diskette.");
    EXPECT_EQ(answerer.Captions()[0], "Setup");
    // The temporary copy of the script is gone again.
    EXPECT_TRUE(test::NamesIn(medium.Path(), "ST~*").empty());
}

// Four cases: no script file, an empty one, one whose [SetupApps] lists no items, and one of bytes
// that do not parse. The lambda turns each name into the test's name suffix.
INSTANTIATE_TEST_SUITE_P(
    Media, UnusableScript,
    testing::Values(BadMedium{"NoVariant", false, ""}, BadMedium{"EmptyVariant", true, ""},
                    BadMedium{"NoItems", true, "[App]\nDefDir=C:\\X\n[SetupApps]\n; nothing\n"},
                    BadMedium{"Junk", true, "\x01\x02[[[\n=,,,\"\n"}),
    [](const testing::TestParamInfo<BadMedium>& info) { return std::string(info.param.name); });

}  // namespace
