// A product whose script installs the installer itself: the uninstall
// shortcut and the entry of the system's list of installed programs start
// that installed copy, so the product can be removed once the medium is
// gone. The removal, started from the installation folder, hands over to a
// copy of the installer in the temporary folder (deleted at the next start
// of Windows) and takes the installed program and its folder too. The real
// Quorvex.exe under Wine, started as the shortcut and the list start it.
#include <gtest/gtest.h>

#include <objbase.h>

#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/registry.h"
#include "core/uninstall_sequence.h"
#include "ops/folder_macros.h"
#include "script/install_item.h"
#include "script/script_loader.h"
#include "script/setup_script.h"
#include "ui/resource_ids.h"
#include "win32/support/access_lists.h"
#include "win32/support/copy_engine_support.h"
#include "win32/support/installer_window_support.h"
#include "win32/support/medium.h"
#include "win32/support/registry_scope.h"
#include "win32/support/shell_links.h"
#include "win32/support/support.h"
#include "win32/support/tablet_rig.h"
#include "win32/support/windows_support.h"

using namespace quorvex;

namespace {

const char kProduct[] = "Installed Test";
const char kUninstallKey[] = "SetupExt\\Installed Test";
const char kGroup[] = "Installed Test Group";
// The test's stand-in for the list of installed programs: the same lines a
// script writes under HKEY_LOCAL_MACHINE, here below the current user.
const char kListKey[] = "Software\\QuorvexTest\\Installed\\Uninstall";

std::string GroupFolder()
{
    return SpecialFolderPath(kFolderPrograms).str() + "\\" + kGroup;
}

std::string UninstallLink()
{
    return GroupFolder() + "\\Remove Installed.LNK";
}

std::string StringValue(const char* key, const char* name)
{
    DWORD type = 0;
    std::string bytes;
    if (!test::ReadRegistryValue(HKEY_CURRENT_USER, key, name, type, bytes) || type != REG_SZ)
        return "<none>";
    return std::string(bytes.c_str());
}

// Two items: the driver, which also installs the installer and writes the
// list entry, and the panel with its shortcut. The installation folder's
// name has a blank.
std::string ProductScript(const std::string& target)
{
    return "[App]\n"
           "AppName=\"Installed Test\"\n"
           "DefDir=" + target + "\n"
           "DefPMGroup=\"" + kGroup + "\",0\n"
           "ProduceName=" + kProduct + "\n"
           "UnInstall=Remove Installed\n"
           "[Disks]\n1=Disk 1\n"
           "[SrcDirs]\n1=.\n"
           "[DstDirs]\n1=.\n"
           "[SetupApps]\n"
           "Driver=1,DriverItem,DriverFiles,,,,,DriverReg,\n"
           "Panel=2,PanelItem,PanelFiles,PanelLinks,,,,,\n"
           "[DriverItem]\nDefInstall=Y\nSpaceNeeded=40\n"
           "[DriverFiles]\n"
           "Driver file,1-1:driver.sys,1:driver.sys,N,Y,0\n"
           "Setup program,1-1:Quorvex.exe,1:Quorvex.EXE,N,Y,0\n"
           "[DriverReg]\n"
           "_HCU_,REG_SZ," + kListKey + ",DisplayName,0:Installed Test\n"
           "_HCU_,REG_SZ," + kListKey + ",UninstallString,1:Quorvex.EXE /@" + kUninstallKey + "\n"
           "_HCU_,REG_SZ," + kListKey + ",QuietUninstallString,1:Quorvex.EXE /S /@" + kUninstallKey + "\n"
           "_HCU_,REG_SZ," + kListKey + ",DisplayIcon,1:Quorvex.EXE\n"
           "_HCU_,REG_DWORD," + kListKey + ",EstimatedSize,0:%ESTIMATEDSIZE%\n"
           "_HCU_,REG_SZ," + kListKey + ",InstallDate,0:%INSTALLDATE%\n"
           "_HCU_,REG_SZ," + kListKey + "\n"
           "[PanelItem]\nDefInstall=Y\nSpaceNeeded=2\n"
           "[PanelFiles]\nPanel,1-1:panel.exe,1:panel.exe,N,Y,0\n"
           "[PanelLinks]\npanel.exe,Installed Panel,0\n";
}

class InstalledInstaller : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        Clean();
        target_ = destination_ / "Installed Place";
        installed_ = target_ + "\\Quorvex.EXE";
        medium_ = std::make_unique<test::Medium>(ProductScript(target_));
        medium_->AddFile("driver.sys", "driver");
        medium_->AddFile("panel.exe", "panel");
        program_ = test::ReadFileBytes(test::QuorvexPath());
        pendingBefore_ = test::PendingDeletions();
    }
    void TearDown() override
    {
        Clean();
        for (const std::string& copy : NewPendingDeletions())
            DeleteFileA(copy.c_str());
        CoUninitialize();
    }

    static void Clean()
    {
        DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(kUninstallKey));
        DeleteRegistryTree(HKEY_CURRENT_USER, Text("Software\\QuorvexTest"));
        test::RemoveTree(GroupFolder());
    }

    // The pending deletions this test's runs registered.
    std::vector<std::string> NewPendingDeletions() const
    {
        std::vector<std::string> added;
        for (const std::string& path : test::PendingDeletions()) {
            bool before = false;
            for (const std::string& old : pendingBefore_)
                before = before || old == path;
            if (!before)
                added.push_back(path);
        }
        return added;
    }

    // The medium goes, as a CD is taken out or a downloaded folder deleted.
    void RemoveMedium()
    {
        std::string folder = medium_->Path();
        medium_.reset();
        ASSERT_FALSE(FolderExists(Text(folder)));
    }

    // Starts what the uninstall shortcut names, as the shortcut would,
    // from a folder that holds no installer.
    int RunUninstallShortcut() const
    {
        return test::RunAndWait("\"" + test::ProgramPath("run_link") + "\" \"" + UninstallLink() + "\"", 120000,
                                destination_.Path().c_str());
    }

    void ExpectNothingLeft() const
    {
        EXPECT_FALSE(test::FileExistsAt(installed_));
        EXPECT_FALSE(FolderExists(Text(target_))) << "left: " << testing::PrintToString(test::NamesIn(target_));
        EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
        EXPECT_FALSE(test::RegistryKeyExists(HKEY_CURRENT_USER, kListKey));
        EXPECT_FALSE(test::FileExistsAt(UninstallLink()));
        EXPECT_FALSE(FolderExists(Text(GroupFolder())));
    }

    // The one copy of the installer this test's removal ran from: the same
    // program, alone in a new folder of its own in the system's temporary
    // folder that only the system and the administrators may change; the
    // copy and then its folder wait for their deletion at the next start of
    // Windows.
    void ExpectTemporaryCopyDeletedAtRestart() const
    {
        std::vector<std::string> pending = NewPendingDeletions();
        ASSERT_EQ(pending.size(), 2u) << testing::PrintToString(pending);
        const std::string& copy = pending[0];
        const std::string& folder = pending[1];
        EXPECT_TRUE(EqualsNoCase(FolderOf(Text(copy)).view(), folder)) << copy << " in " << folder;
        EXPECT_TRUE(EqualsNoCase(FolderOf(Text(folder)).view(), JoinPath(WindowsFolder(), "Temp").view())) << folder;
        EXPECT_EQ(NameOf(Text(folder)).str().size(), 34u) << "a name that can be guessed: " << folder;
        EXPECT_EQ(test::ReadFileBytes(copy), program_) << copy;
        EXPECT_TRUE(NameOf(Text(copy)).str().find(".EXE") != std::string::npos) << copy;
        EXPECT_EQ(test::NamesIn(folder), std::vector<std::string>{NameOf(Text(copy)).str()});
        test::ExpectOnlyAdministratorsMayChange(folder);
    }

    test::ScratchFolder destination_{"installed"};
    std::string target_;
    std::string installed_;
    std::string program_;
    std::vector<std::string> pendingBefore_;
    std::unique_ptr<test::Medium> medium_;
};

TEST_F(InstalledInstaller, ShortcutAndProgramsListStartTheInstalledCopy)
{
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);

    EXPECT_EQ(test::ReadFileBytes(installed_), program_);
    test::LinkInfo link = test::ReadLink(UninstallLink());
    ASSERT_TRUE(link.loaded);
    EXPECT_TRUE(EqualsNoCase(link.target, installed_)) << link.target;
    EXPECT_EQ(link.arguments, std::string(" /@") + kUninstallKey);
    // The program's path holds a blank: the command line quotes it.
    EXPECT_EQ(StringValue(kListKey, "UninstallString"), "\"" + installed_ + "\" /@" + kUninstallKey);
    EXPECT_EQ(StringValue(kListKey, "DisplayIcon"), installed_);
    EXPECT_EQ(StringValue(kListKey, "DisplayName"), "Installed Test");
    // Nothing waits for a restart after an installation.
    EXPECT_TRUE(NewPendingDeletions().empty()) << testing::PrintToString(NewPendingDeletions());
}

TEST_F(InstalledInstaller, ShortcutRemovesEverythingOnceTheMediumIsGone)
{
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    RemoveMedium();

    EXPECT_EQ(RunUninstallShortcut(), 0);

    ExpectNothingLeft();
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\driver.sys"));
    ExpectTemporaryCopyDeletedAtRestart();
}

// The list of installed programs starts its command line; the removal
// asks in its confirmation dialog and tells its outcome, both shown by the
// temporary copy, and the user answers them through the X server.
TEST_F(InstalledInstaller, ProgramsListRemovalAsksAndTellsFromTheTemporaryCopy)
{
    {
        // Installed interactively: its record then removes interactively.
        test::MessageBoxAnswerer answerer(IDOK);
        ASSERT_EQ(medium_->Run("/NODRV"), 0);
    }
    RemoveMedium();
    std::string command = StringValue(kListKey, "UninstallString");
    std::string quoted = "\"" + installed_ + "\"";
    ASSERT_EQ(command.rfind(quoted, 0), 0u) << command;

    test::RunningInstaller run(installed_, command.substr(quoted.size()), destination_.Path());
    ASSERT_TRUE(run.Started()) << "error " << run.StartError() << " starting the installed installer";
    int handingOver = 0;
    ASSERT_TRUE(run.FollowHandOver(handingOver)) << "the removal did not hand over";
    EXPECT_EQ(handingOver, -2) << "the removal did not wait for its temporary copy";
    HWND dialog = run.WaitForDialog(IDC_ITEM_FRAME);
    ASSERT_NE(dialog, nullptr) << "the confirmation did not appear";
    EXPECT_TRUE(test::PressToClose(dialog, IDOK));
    HWND box = run.WaitForMessageBox();
    ASSERT_NE(box, nullptr) << "no outcome message";
    EXPECT_EQ(test::ControlText(box, 0xFFFF), "The software has been successfully removed and deleted..");
    EXPECT_TRUE(test::PressToClose(box, IDOK));
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(run.HandingOverExitCode(), 0) << "the removal that handed over did not end with its copy's code";

    ExpectNothingLeft();
    ExpectTemporaryCopyDeletedAtRestart();
}

// A deployment tool reads the quiet removal's command line from the list of
// installed programs, runs it and waits for that process: the product goes
// without a window or a box, and the process ends with 0. The entry names
// the day of the installation and the space the items declare.
TEST_F(InstalledInstaller, TheQuietRemovalOfTheProgramsListIsSilentAndWaitedFor)
{
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    RemoveMedium();
    SYSTEMTIME today{};
    GetLocalTime(&today);
    char date[16] = {};
    std::snprintf(date, sizeof date, "%04u%02u%02u", today.wYear, today.wMonth, today.wDay);
    EXPECT_EQ(StringValue(kListKey, "InstallDate"), date);
    DWORD type = 0;
    std::string size;
    ASSERT_TRUE(test::ReadRegistryValue(HKEY_CURRENT_USER, kListKey, "EstimatedSize", type, size));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(size, std::string("\x2a\0\0\0", 4)) << "the items declare 40 and 2 kilobytes";

    const std::string command = StringValue(kListKey, "QuietUninstallString");
    ASSERT_EQ(command, "\"" + installed_ + "\" /S /@" + kUninstallKey);
    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(test::RunAndWait(command, 120000, destination_.Path().c_str()), 0);
    EXPECT_TRUE(answerer.Texts().empty()) << "a box waited for a person";
    // The copy deletes the installed program, and its folder, once the
    // process it ended is gone.
    EXPECT_TRUE(test::WaitUntil([&] { return !FolderExists(Text(target_)); }, 30000));
    ExpectNothingLeft();
}

// While another run holds the machine's turn, a quiet removal through the
// hand-over changes nothing: its copy ends at once with the busy code, the
// first process with it, and the installed program stays for a later try.
TEST_F(InstalledInstaller, AQuietRemovalWhileAnotherRunHoldsTheTurnLeavesEverything)
{
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    RemoveMedium();
    // The turn as a run of the installer holds it.
    HANDLE turn = CreateMutexA(nullptr, TRUE, "Global\\QuorvexSetupRun");
    ASSERT_NE(turn, nullptr);
    const int code = test::RunAndWait(StringValue(kListKey, "QuietUninstallString"), 120000,
                                      destination_.Path().c_str());
    // Without a switch, through the shortcut: silent by its record, so no
    // question waits for a person either.
    test::MessageBoxAnswerer answerer(IDCANCEL);
    const int throughShortcut = RunUninstallShortcut();
    ReleaseMutex(turn);
    CloseHandle(turn);

    EXPECT_EQ(code, 1618);
    EXPECT_EQ(throughShortcut, 1618);
    EXPECT_TRUE(answerer.Texts().empty()) << "a silent removal asked: " << answerer.Texts().front();
    EXPECT_TRUE(test::FileExistsAt(installed_)) << "the busy removal deleted the installed installer";
    EXPECT_TRUE(test::FileExistsAt(target_ + "\\driver.sys"));
    EXPECT_TRUE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
    EXPECT_EQ(RunUninstallShortcut(), 0) << "the removal afterwards";
    ExpectNothingLeft();
}

// A deployment tool runs the removal's command line and waits for that
// process: it ends with its temporary copy's outcome. Here a file of the
// product is held open without sharing, so the copy can only have it
// deleted at the next start of Windows: the first process ends with the
// restart code, not with 0, and everything else is gone.
TEST_F(InstalledInstaller, TheRemovalThatHandsOverEndsWithItsCopysOutcome)
{
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    RemoveMedium();
    const std::string held = target_ + "\\driver.sys";
    HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const int code = RunUninstallShortcut();
    CloseHandle(holder);

    EXPECT_EQ(code, 3010);
    EXPECT_FALSE(test::FileExistsAt(installed_)) << "the installed installer stays";
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
    EXPECT_TRUE(test::PendingRenameNames(held)) << "the held file is not registered for deletion";
    DeleteFileA(held.c_str());
    test::ForgetPendingRename(held);
}

// Removed from the medium's own installer, the installed copy goes too: a
// file named like the running installer is kept only when it is that
// program.
TEST_F(InstalledInstaller, RemovalFromTheMediumTakesTheInstalledCopyToo)
{
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);

    EXPECT_EQ(medium_->Run(std::string("/@") + kUninstallKey), 0);

    ExpectNothingLeft();
    EXPECT_TRUE(NewPendingDeletions().empty()) << testing::PrintToString(NewPendingDeletions());
}

// A removal that leaves a part installed keeps the installed program with
// the uninstall shortcut, which still has to start it for that part.
TEST_F(InstalledInstaller, PartialRemovalKeepsTheInstalledCopyForTheRest)
{
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    RemoveMedium();
    {
        SetupScript root;
        root.SetInstallationDirectory(Text(target_));
        ASSERT_EQ(LoadSetupScript(root, Text(kUninstallKey), false), 1u);
        root.Resolve();
        auto* panel = static_cast<InstallItem*>(root.Child(1, kKindItem));
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->DisplayName().str(), "Panel");
        panel->SetSelected(false);
        UnwatchedRun unwatched;
        EXPECT_TRUE(RemovalWalk(root, unwatched));
    }
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\driver.sys"));
    EXPECT_EQ(test::ReadFileBytes(installed_), program_);
    EXPECT_TRUE(test::FileExistsAt(target_ + "\\panel.exe"));
    EXPECT_TRUE(test::FileExistsAt(UninstallLink()));

    EXPECT_EQ(RunUninstallShortcut(), 0);
    ExpectNothingLeft();
}

// Libraries planted in the user's temporary folder, where the removal's
// copy used to run from, with Wine told to prefer them to its own: the
// removal through the installed program's hand-over loads none of them.
TEST_F(InstalledInstaller, TheHandOverLoadsNothingFromTheUsersTemporaryFolder)
{
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    RemoveMedium();
    const std::string temporary = TemporaryFolder().str();
    const char* const names[] = {"lz32.dll", "comctl32.dll", "Cfgmgr32.dll", "WINTAB32.DLL"};
    for (const char* name : names)
        test::PlaceStandin(temporary, "planted", name);
    int code = -1;
    {
        test::DllOverrides overrides({}, {"lz32", "comctl32", "cfgmgr32", "wintab32"}, "native,builtin");
        code = RunUninstallShortcut();
    }
    std::vector<std::string> loads = test::ReadLines(temporary + "\\planted.log");
    for (const char* name : names)
        DeleteFileA((temporary + "\\" + name).c_str());
    DeleteFileA((temporary + "\\planted.log").c_str());

    EXPECT_EQ(code, 0);
    EXPECT_EQ(loads, std::vector<std::string>{});
    ExpectNothingLeft();
    ExpectTemporaryCopyDeletedAtRestart();
}

// Where no folder for the copy can be made in the system's temporary
// folder (a file stands in its place here), the removal runs from the
// installation folder as before: everything but the running program and
// its folder goes.
TEST_F(InstalledInstaller, RemovalWithoutAPrivateFolderRunsInPlace)
{
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    RemoveMedium();
    std::string temporary = JoinPath(WindowsFolder(), "Temp").str();
    std::string aside = temporary + " aside";
    ASSERT_TRUE(MoveFileA(temporary.c_str(), aside.c_str()));
    test::WriteFileBytes(temporary, "a file where the folder was");
    int code = RunUninstallShortcut();
    DeleteFileA(temporary.c_str());
    ASSERT_TRUE(MoveFileA(aside.c_str(), temporary.c_str()));

    EXPECT_EQ(code, 0);
    EXPECT_EQ(test::ReadFileBytes(installed_), program_);
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\driver.sys"));
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\panel.exe"));
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
    EXPECT_FALSE(test::FileExistsAt(UninstallLink()));
    EXPECT_TRUE(NewPendingDeletions().empty()) << testing::PrintToString(NewPendingDeletions());
}

// A hand-over switch that the removal did not write is refused before
// anything is removed (the command line cannot be used): a program path
// that leaves the installation folder through "..", and a process that
// runs another program than the one named.
TEST_F(InstalledInstaller, AHandOverThatIsNotTheRemovalsOwnIsRefused)
{
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    test::WriteFileBytes(destination_ / "victim.exe", "someone else's program");
    test::ChildProcess other("\"" + test::ProgramPath("hold_file") + "\"");
    ASSERT_TRUE(other.Started());
    const std::string removal = std::string("/S /@") + kUninstallKey + " \"/HANDOVER:";
    const std::string refused[] = {
        removal + std::to_string(GetCurrentProcessId() + 100000) + ":" + target_ + "\\..\\victim.exe\"",
        removal + std::to_string(other.Id()) + ":" + installed_ + "\"",
    };
    for (const std::string& arguments : refused) {
        EXPECT_EQ(medium_->Run(arguments), 1) << arguments;
        EXPECT_EQ(test::ReadFileBytes(destination_ / "victim.exe"), "someone else's program");
        EXPECT_EQ(test::ReadFileBytes(installed_), program_) << arguments;
        EXPECT_TRUE(test::FileExistsAt(target_ + "\\driver.sys")) << arguments;
        EXPECT_TRUE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey)) << arguments;
    }
    other.Terminate();
}

}  // namespace
