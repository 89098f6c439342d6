// A failed installation leaves the system as it was: the real Quorvex.exe
// takes back, from its change journal, the folders and files it made, the
// files it replaced, the INI and registry values it wrote and the
// shortcuts and group it made; a run that ended well leaves no journal and
// no backup; a run that was killed is taken back by the next one.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/registry.h"
#include "core/install_sequence.h"
#include "ops/change_journal.h"
#include "ops/change_journal_line.h"
#include "ops/change_rollback.h"
#include "ops/copy_engine.h"
#include "ops/shortcut_entry.h"
#include "script/run_results.h"
#include "script/script_kinds.h"
#include "script/run_journal.h"
#include "script/script_loader.h"
#include "script/setup_script.h"
#include "ui/resource_ids.h"
#include "win32/support/file_times.h"
#include "win32/support/folder_links.h"
#include "win32/support/installer_window_support.h"
#include "win32/support/medium.h"
#include "win32/support/progress_recorder.h"
#include "win32/support/registry_scope.h"
#include "win32/support/support.h"
#include "win32/support/windows_support.h"

using namespace quorvex;

namespace {

const char kProduct[] = "Quorvex Rollback Test";
const char kKey[] = "Software\\QuorvexTest\\Rollback";
const char kUninstallKey[] = "SetupExt\\Quorvex Rollback Test";
const char kSessionManagerKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";

std::string ProgramsFolder()
{
    return test::ShellFolderPath(CSIDL_PROGRAMS);
}

std::string GroupFolder()
{
    return ProgramsFolder() + "\\" + kProduct;
}

std::string JournalPath()
{
    char windows[MAX_PATH + 1] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    return std::string(windows) + "\\" + kProduct + ".qvj";
}

std::string DataName(int index)
{
    return "data" + std::to_string(index) + ".dat";
}

// What a medium changes of the product beside the number of its data files.
struct Variation {
    const char* linkTitle = "Rollback Tool";
    std::string extraFiles;  // lines of the item's file section
    std::string itemLines;   // lines of the item's own section
};

// The product: the installation folder (1) with `dataFiles` files, and a
// shared folder that exists before (2) with a program replaced by a newer
// version and an INI file (a value in a section and a file that the run
// makes beside them); registry values beside values the script does not
// touch; a shortcut in the product's group. The shared folder is named
// from its drive's root ("\\rest"), as a folder outside the installation
// folder is.
std::string Script(const std::string& target, const std::string& shared, int dataFiles,
                   const Variation& variation = Variation())
{
    std::string script = "[App]\nAppName=\"" + std::string(kProduct) + "\"\nDefDir=" + target +
                         "\nDefPMGroup=" + kProduct + ",0" +
                         "\n[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n2=" + shared.substr(2) +
                         "\n[SetupApps]\nMain=1,MainItem,MainFiles,MainLinks,MainIni,,MainReg,,\n"
                         "[MainItem]\nDefInstall=Y\nSpaceNeeded=10\n" +
                         variation.itemLines + "[MainFiles]\nTool,1-1:tool.exe,2:tool.exe,N,Y,0\n" +
                         variation.extraFiles;
    for (int i = 1; i <= dataFiles; ++i)
        script += "Data,1-1:" + DataName(i) + ",1:" + DataName(i) + ",N,Y,0\n";
    script += std::string("[MainLinks]\ntool.exe,") + variation.linkTitle + ",0\n";
    script += "[MainIni]\n" + shared + "\\tool.ini,Settings,Home,1:data,N,N,Y,N\n" + shared +
              "\\tool.ini,Settings,Plugins,0:pen.dll,Y,N,Y,N\n" + shared +
              "\\tool.ini,Settings,Fresh,0:new,N,N,Y,N\n" + shared + "\\tool.ini,Made Here,Mode,0:1,N,N,Y,N\n" +
              shared + "\\made.ini,Tool,Mode,0:1,N,N,Y,N\n";
    script += std::string("[MainReg]\n_HCU_,REG_SZ,") + kKey + ",Value,0:new\n_HCU_,REG_SZ," + kKey +
              "\\Made\\Deeper,Name,0:x\n_HCU_,REG_DWORD," + kKey + ",Fresh,0:7\n";
    return script;
}

bool ReadValue(const std::string& path, const char* name, DWORD& type, std::string& data)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    char buffer[256] = {};
    DWORD size = sizeof buffer;
    LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return false;
    data.assign(buffer, size);
    return true;
}

bool FolderThere(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string IniValue(const std::string& file, const char* key)
{
    char value[256] = {};
    GetPrivateProfileStringA("Settings", key, "(absent)", value, sizeof value, file.c_str());
    return value;
}

class InstallRollback : public testing::Test {
protected:
    void SetUp() override
    {
        Clean();
        // What was there before: a program of the older version, an INI
        // file and registry values, some of which the script writes.
        CopyFileA(test::ProgramPath("version_one").c_str(), (shared_ / "tool.exe").c_str(), FALSE);
        before_ = test::ReadFileBytes(shared_ / "tool.exe");
        test::WriteFileBytes(shared_ / "tool.ini",
                             "[Settings]\r\nHome=C:\\Old Home\r\nPlugins=a.dll b.dll\r\nOther=kept\r\n");
        iniBefore_ = test::ReadFileBytes(shared_ / "tool.ini");
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kKey, &key), ERROR_SUCCESS);
        RegSetValueExA(key, "Value", 0, REG_SZ, reinterpret_cast<const BYTE*>("old"), 4);
        DWORD untouched = 99;
        RegSetValueExA(key, "Untouched", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&untouched), 4);
        RegCloseKey(key);
    }
    void TearDown() override { Clean(); }

    static void Clean()
    {
        DeleteRegistryTree(HKEY_CURRENT_USER, Text("Software\\QuorvexTest"));
        DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(kUninstallKey));
        test::RemoveTree(GroupFolder());
        DeleteFileA(JournalPath().c_str());
    }

    std::unique_ptr<test::Medium> MakeMedium(int dataFiles, const Variation& variation = Variation(),
                                             const std::string& folder = std::string()) const
    {
        auto medium = std::make_unique<test::Medium>(
            Script(folder.empty() ? target() : folder, shared_.Path(), dataFiles, variation));
        CopyFileA(test::ProgramPath("version_two").c_str(), (*medium / "tool.exe").c_str(), FALSE);
        for (int i = 1; i <= dataFiles; ++i)
            medium->AddFile(DataName(i), "data " + std::to_string(i));
        return medium;
    }

    std::string target() const { return destination_ / "Product"; }

    // Starts a silent installation from `medium` and kills it once its
    // journal names the data file `landmark`: in the middle of its file
    // phase, whatever the machine's speed. False when it did not get that
    // far.
    static bool KillInItsFilePhase(const test::Medium& medium, int landmark)
    {
        return KillOnceItsJournalNames(medium, "\\" + DataName(landmark) + "\r\n");
    }

    // Starts a silent installation and kills it once its journal holds
    // `text`. False when it did not get that far (it may have ended).
    static bool KillOnceItsJournalNames(const test::Medium& medium, const std::string& text)
    {
        test::ChildProcess run("\"" + (medium / "Quorvex.exe") + "\" /S /NODRV", medium.Path());
        if (!run.Started())
            return false;
        const bool reached = test::WaitUntil(
            [&] { return test::ReadFileBytes(JournalPath()).find(text) != std::string::npos; }, 120000);
        run.Terminate();
        return reached;
    }

    // Everything as it was before the first run.
    void ExpectAsBefore() const
    {
        EXPECT_FALSE(FolderThere(target())) << "the installation folder stays";
        EXPECT_TRUE(test::ReadFileBytes(shared_ / "tool.exe") == before_) << "the replaced program is not back";
        EXPECT_EQ(IniValue(shared_ / "tool.ini", "Home"), "C:\\Old Home");
        EXPECT_EQ(IniValue(shared_ / "tool.ini", "Plugins"), "a.dll b.dll");
        EXPECT_EQ(IniValue(shared_ / "tool.ini", "Other"), "kept");
        EXPECT_EQ(IniValue(shared_ / "tool.ini", "Fresh"), "(absent)");
        EXPECT_EQ(test::ReadFileBytes(shared_ / "tool.ini"), iniBefore_) << "the section the run made stays";
        DWORD type = 0;
        std::string data;
        ASSERT_TRUE(ReadValue(kKey, "Value", type, data));
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(data, std::string("old", 4));
        ASSERT_TRUE(ReadValue(kKey, "Untouched", type, data));
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(data, std::string("\x63\0\0\0", 4));
        EXPECT_FALSE(ReadValue(kKey, "Fresh", type, data));
        EXPECT_FALSE(test::RegistryKeyExists(HKEY_CURRENT_USER, std::string(kKey) + "\\Made"));
        EXPECT_FALSE(FolderThere(GroupFolder())) << "the program group stays";
        EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey)) << "an uninstall key was left";
        ExpectNoJournalNorBackup();
        ExpectSharedFolderAsBefore();
    }

    void ExpectNoJournalNorBackup() const
    {
        EXPECT_FALSE(test::FileExistsAt(JournalPath()));
        std::vector<std::string> names = test::NamesIn(shared_.Path());
        std::sort(names.begin(), names.end());
        // Backups end in "~" (the uninstall record's "ST~" name does not).
        EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& name) { return name.back() == '~'; }),
                  0)
            << "a backup was left";
    }

    // What an installation that ended well leaves in the shared folder: the
    // program and INI file that were there, and the INI file it made.
    void ExpectSharedFolderAsInstalled() const
    {
        std::vector<std::string> names = test::NamesIn(shared_.Path());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"made.ini", "tool.exe", "tool.ini"}));
    }

    void ExpectSharedFolderAsBefore() const
    {
        std::vector<std::string> names = test::NamesIn(shared_.Path());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"tool.exe", "tool.ini"})) << "the INI file the run made stays";
    }

    test::ScratchFolder destination_{"rbdest"};
    test::ScratchFolder shared_{"rbshared"};
    std::string before_;
    std::string iniBefore_;
};

// The source of the 300th of 500 files cannot be read: another program
// holds it open for itself.
TEST_F(InstallRollback, AFileFailingAtTheThreeHundredthTakesBackEverything)
{
    auto medium = MakeMedium(499);
    HANDLE held = CreateFileA((*medium / DataName(299)).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int exitCode = medium->Run("/S /NODRV", 120000);
    CloseHandle(held);

    EXPECT_EQ(exitCode, 1603);
    ExpectAsBefore();
}

Variation FailingShortcut()
{
    Variation variation;
    variation.linkTitle = "Bad\\Title";
    return variation;
}

// A shortcut that cannot be made fails the shortcut phase, after the files,
// the INI file and the registry were written: all of it is taken back. (A
// failed INI or registry entry does not fail its phase: it is logged and
// the phase goes on.)
TEST_F(InstallRollback, ALatePhaseFailingTakesBackIniAndRegistryToo)
{
    auto medium = MakeMedium(20, FailingShortcut());
    EXPECT_EQ(medium->Run("/S /NODRV", 120000), 1603);
    ExpectAsBefore();
}

// A file of the backup's first name is there already (another run's or the
// user's): the run takes the next name, and taking the run back leaves the
// file that was there as it is.
TEST_F(InstallRollback, ABackupNameThatIsTakenIsLeftAlone)
{
    test::WriteFileBytes(shared_ / "tool.exe.qv1~", "not ours");
    auto medium = MakeMedium(5, FailingShortcut());
    EXPECT_EQ(medium->Run("/S /NODRV", 120000), 1603);
    EXPECT_TRUE(test::ReadFileBytes(shared_ / "tool.exe") == before_) << "the replaced program is not back";
    EXPECT_EQ(test::ReadFileBytes(shared_ / "tool.exe.qv1~"), "not ours");
    std::vector<std::string> names = test::NamesIn(shared_.Path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"tool.exe", "tool.exe.qv1~", "tool.ini"}));
}

// A pass of the installation that its host refuses (the engine's callback
// may refuse any pass; the progress dialog of Quorvex.exe refuses none, and
// a failed INI or registry entry does not fail its phase) fails its phase:
// what the earlier phases and passes wrote is taken back all the same.
struct RefusedPass {
    const char* name;
    int kind;
    int resultCode;
};

void PrintTo(const RefusedPass& pass, std::ostream* out)
{
    *out << pass.name;
}


class RefusedPassRollback : public InstallRollback, public testing::WithParamInterface<RefusedPass> {};

TEST_P(RefusedPassRollback, TakesBackWhatTheEarlierPhasesWrote)
{
    auto medium = MakeMedium(20);
    SetupScript root;
    root.SetScriptFolder(medium->Path());
    ASSERT_EQ(LoadSetupScript(root, Text(*medium / "SetupExt.WNT"), true), 1u);
    root.Settings().silent = true;
    root.SetInstallationDirectory(root.Settings().defaultDirectory);
    ChangeJournal journal;
    JournalHandOver handOver(root, journal);
    ASSERT_TRUE(journal.Begin(root.Settings().productName));
    // The pass of one kind of entry is refused.
    test::ProgressRecorder progress;
    progress.RefusePass(ActionWay::kInstalling, GetParam().kind);
    EXPECT_FALSE(RunInstallWork(root, nullptr, progress));
    EXPECT_EQ(root.ResultCode(), GetParam().resultCode);
    ASSERT_TRUE(test::FileExistsAt(target() + "\\" + DataName(20))) << "the files were not installed first";

    EXPECT_TRUE(journal.TakeBack());
    ExpectAsBefore();
}

INSTANTIATE_TEST_SUITE_P(Passes, RefusedPassRollback,
                         testing::Values(RefusedPass{"Ini", kKindIniEntry, kInstallIniFailed},
                                         RefusedPass{"Registry", kKindRegistryEntry, kInstallRegistryFailed}),
                         [](const testing::TestParamInfo<RefusedPass>& info) { return std::string(info.param.name); });

TEST_F(InstallRollback, ASuccessfulRunLeavesNoJournalAndNoBackup)
{
    test::ScratchFolder logs("rblogs");
    std::string log = logs / "success.log";
    auto medium = MakeMedium(20);
    ASSERT_EQ(medium->Run("/S /NODRV \"/LOG:" + log + "\"", 120000), 0) << test::ReadFileBytes(log);

    EXPECT_TRUE(test::ReadFileBytes(shared_ / "tool.exe") == test::ReadFileBytes(test::ProgramPath("version_two")))
        << test::ReadFileBytes(log);
    EXPECT_EQ(IniValue(shared_ / "tool.ini", "Fresh"), "new");
    char mode[8] = {};
    GetPrivateProfileStringA("Made Here", "Mode", "", mode, sizeof mode, (shared_ / "tool.ini").c_str());
    EXPECT_STREQ(mode, "1");
    GetPrivateProfileStringA("Tool", "Mode", "", mode, sizeof mode, (shared_ / "made.ini").c_str());
    EXPECT_STREQ(mode, "1");
    EXPECT_TRUE(test::FileExistsAt(target() + "\\" + DataName(20)));
    EXPECT_TRUE(test::FileExistsAt(GroupFolder() + "\\Rollback Tool.LNK"));
    EXPECT_TRUE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
    ExpectNoJournalNorBackup();
    ExpectSharedFolderAsInstalled();
}

// A second installation over the first that fails leaves the first as it
// was: its files (each replaced and put back), values, shortcut and record.
TEST_F(InstallRollback, AFailedReinstallationLeavesTheEarlierOneAsItWas)
{
    auto first = MakeMedium(499);
    ASSERT_EQ(first->Run("/S /NODRV", 120000), 0);
    std::string link = GroupFolder() + "\\Rollback Tool.LNK";
    const std::string linkBytes = test::ReadFileBytes(link);
    const std::string iniAfterFirst = test::ReadFileBytes(shared_ / "tool.ini");
    ASSERT_FALSE(linkBytes.empty());
    const std::map<std::string, std::string> recordAfterFirst =
        test::RegistryTreeValues(HKEY_CLASSES_ROOT, kUninstallKey);
    // The installed files are told apart from the second medium's.
    for (int i = 1; i <= 499; i += 7)
        test::WriteFileBytes(target() + "\\" + DataName(i), "installed " + std::to_string(i));

    auto second = MakeMedium(499);
    for (int i = 1; i <= 499; ++i)
        second->AddFile(DataName(i), "second " + std::to_string(i));
    HANDLE held = CreateFileA((*second / DataName(299)).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int exitCode = second->Run("/S /NODRV", 120000);
    CloseHandle(held);

    EXPECT_EQ(exitCode, 1603);
    for (int i = 1; i <= 499; ++i) {
        std::string expected = i % 7 == 1 ? "installed " + std::to_string(i) : "data " + std::to_string(i);
        ASSERT_EQ(test::ReadFileBytes(target() + "\\" + DataName(i)), expected) << DataName(i);
    }
    EXPECT_EQ(test::ReadFileBytes(shared_ / "tool.exe"), test::ReadFileBytes(test::ProgramPath("version_two")));
    EXPECT_EQ(test::ReadFileBytes(shared_ / "tool.ini"), iniAfterFirst);
    EXPECT_EQ(test::ReadFileBytes(link), linkBytes);
    EXPECT_EQ(test::RegistryTreeValues(HKEY_CLASSES_ROOT, kUninstallKey), recordAfterFirst);
    ExpectNoJournalNorBackup();
    ExpectSharedFolderAsInstalled();
    std::vector<std::string> names = test::NamesIn(target());
    // Backups end in "~" (the uninstall record's "ST~" name does not).
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& name) { return name.back() == '~'; }), 0)
        << "a backup was left in the installation folder";
}

// A re-installation into another folder whose record phase fails (every
// record slot but the earlier installation's holds another record, and the
// new record differs from the earlier one): the earlier record key is as it
// was, values and slots, and the library the run registered after its
// shortcuts is unregistered again.
TEST_F(InstallRollback, AFailedRecordPhaseLeavesTheEarlierRecordAndUnregistersTheLibrary)
{
    auto first = MakeMedium(5);
    ASSERT_EQ(first->Run("/S /NODRV", 120000), 0);
    test::ScratchFolder records("rbrecords");
    test::WriteFileBytes(records / "other.rec", "[End]\r\n");
    for (int slot = 1; slot < 100; ++slot) {
        char name[16];
        std::snprintf(name, sizeof name, "INFNAME%02d", slot);
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, (std::string(kUninstallKey) + "\\" + name).c_str(), &key),
                  ERROR_SUCCESS);
        const std::string held = records / "other.rec";
        RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(held.c_str()),
                       static_cast<DWORD>(held.size() + 1));
        RegCloseKey(key);
    }
    const std::map<std::string, std::string> recordBefore = test::RegistryTreeValues(HKEY_CLASSES_ROOT, kUninstallKey);
    ASSERT_EQ(recordBefore.count("\\"), 1u);
    ASSERT_EQ(recordBefore.at("\\").substr(0, 2 + target().size()), "1:" + target()) << "the key names the folder";

    Variation withLibrary;
    withLibrary.itemLines = "LibraryReg=\"registered_library.dll\",Y\n";
    withLibrary.extraFiles = "Library,1-1:registered_library.dll,1:registered_library.dll,N,Y,0\n";
    std::string otherFolder = destination_ / "Other";
    auto second = MakeMedium(5, withLibrary, otherFolder);
    CopyFileA((test::BuildDir() + "\\tests\\programs\\registered_library.dll").c_str(),
              (*second / "registered_library.dll").c_str(), FALSE);
    test::ScratchFolder logs("rblogs");
    std::string log = logs / "records.log";
    EXPECT_EQ(second->Run("/S /NODRV \"/LOG:" + log + "\"", 120000), 1603);

    std::string events = test::ReadFileBytes(log);
    EXPECT_NE(events.find("uninstall records: failed"), std::string::npos) << events;
    EXPECT_EQ(test::RegistryTreeValues(HKEY_CLASSES_ROOT, kUninstallKey), recordBefore)
        << "the earlier record was changed";
    EXPECT_EQ(test::ReadFileBytes(otherFolder + "\\library.log"), "register\r\nunregister\r\n");
    EXPECT_EQ(test::NamesIn(otherFolder), (std::vector<std::string>{"library.log"}))
        << "more than the library's own log is left of the failed run";
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(test::ReadFileBytes(target() + "\\" + DataName(i)), "data " + std::to_string(i));
    ExpectNoJournalNorBackup();
    ExpectSharedFolderAsInstalled();
}

// The installed program is held open by another program: the run can only
// register its replacement for the next start. A later phase fails: the
// registration is taken back (the system's list of pending renames is as it
// was, the scratch copy gone) and the held program stays as it was.
TEST_F(InstallRollback, AReplacementRegisteredForTheRestartIsTakenBack)
{
    const char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
    DWORD typeBefore = 0;
    std::string pendingBefore;
    const bool hadPending = test::ReadRegistryValue(HKEY_LOCAL_MACHINE, kSessionManager,
                                                    "PendingFileRenameOperations", typeBefore, pendingBefore);
    auto medium = MakeMedium(20, FailingShortcut());
    test::ScratchFolder logs("rblogs");
    std::string log = logs / "restart.log";
    HANDLE held = CreateFileA((shared_ / "tool.exe").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int exitCode = medium->Run("/S /NODRV \"/LOG:" + log + "\"", 120000);
    CloseHandle(held);

    EXPECT_EQ(exitCode, 1603);
    std::string events = test::ReadFileBytes(log);
    ASSERT_NE(events.find("replaced at the next restart"), std::string::npos) << events;
    DWORD typeAfter = 0;
    std::string pendingAfter;
    EXPECT_EQ(test::ReadRegistryValue(HKEY_LOCAL_MACHINE, kSessionManager, "PendingFileRenameOperations", typeAfter,
                                      pendingAfter),
              hadPending);
    EXPECT_EQ(pendingAfter, pendingBefore) << "the pending renames were not put back";
    ExpectAsBefore();
}

// Killed while it copies, the first run leaves its journal; the second run
// takes its changes back before it copies anything, then installs cleanly.
TEST_F(InstallRollback, AKilledRunIsTakenBackByTheNextRun)
{
    test::ScratchFolder logs("rblogs");
    std::string log = logs / "second.log";
    Variation withOnly;
    withOnly.extraFiles = "Only,1-1:only.dat,1:only.dat,N,Y,0\n";
    auto first = MakeMedium(1500, withOnly);
    first->AddFile("only.dat", "only in the first run");
    ASSERT_TRUE(KillInItsFilePhase(*first, 100)) << "the silent run did not start or journal a hundred files";
    ASSERT_TRUE(test::FileExistsAt(JournalPath())) << "the killed run left no journal";
    ASSERT_TRUE(test::FileExistsAt(target() + "\\only.dat"));
    ASSERT_FALSE(test::FileExistsAt(target() + "\\" + DataName(1500))) << "the first run was not killed in time";

    auto second = MakeMedium(30);
    EXPECT_EQ(second->Run("/S /NODRV \"/LOG:" + log + "\"", 120000), 0);

    // The take-back is a phase of its own that names the journal it reads,
    // both before the second run's files.
    std::string events = test::ReadFileBytes(log);
    size_t rollback = events.find("phase rollback");
    size_t journal = events.find("change journal of an earlier run that did not end: " + JournalPath());
    size_t files = events.find("phase install files");
    ASSERT_NE(rollback, std::string::npos) << events;
    ASSERT_NE(journal, std::string::npos) << events;
    ASSERT_NE(files, std::string::npos) << events;
    EXPECT_LT(rollback, journal) << events;
    EXPECT_LT(journal, files) << "the debris was taken back after the second run copied";
    EXPECT_FALSE(test::FileExistsAt(target() + "\\only.dat")) << "the first run's debris stays";
    EXPECT_FALSE(test::FileExistsAt(target() + "\\" + DataName(31)));
    EXPECT_EQ(test::ReadFileBytes(target() + "\\" + DataName(30)), "data 30");
    EXPECT_EQ(IniValue(shared_ / "tool.ini", "Home"), target() + "\\data");
    EXPECT_TRUE(test::FileExistsAt(GroupFolder() + "\\Rollback Tool.LNK"));
    ExpectNoJournalNorBackup();
    ExpectSharedFolderAsInstalled();
}

// One run at a time: while a silent installation copies, a second
// installation of the same medium and a removal of the product end at
// once with the busy code, change nothing and say so in their logs; the
// first run ends well, whole, and the removal afterwards removes it all.
TEST_F(InstallRollback, ASecondRunWhileOneCopiesChangesNothing)
{
    test::ScratchFolder logs("rbturn");
    const int kFiles = 3000;
    auto medium = MakeMedium(kFiles);
    test::ChildProcess first("\"" + (*medium / "Quorvex.exe") + "\" /S /NODRV", medium->Path());
    ASSERT_TRUE(first.Started());
    const std::string named = "\\" + DataName(300) + "\r\n";
    ASSERT_TRUE(test::WaitUntil(
        [&] { return test::ReadFileBytes(JournalPath()).find(named) != std::string::npos; }, 60000))
        << "the first run did not reach its file phase";

    const std::string secondLog = logs / "second.log";
    const std::string removalLog = logs / "removal.log";
    EXPECT_EQ(medium->Run("/S /NODRV \"/LOG:" + secondLog + "\"", 120000), 1618);
    EXPECT_EQ(medium->Run(std::string("/S \"/@") + kUninstallKey + "\" \"/LOG:" + removalLog + "\"", 120000), 1618);
    ASSERT_TRUE(first.Wait(300000));
    EXPECT_EQ(first.ExitCode(), 0);
    for (const std::string& log : {secondLog, removalLog}) {
        std::string events = test::ReadFileBytes(log);
        EXPECT_NE(events.find("another installation or removal is running: nothing was changed"), std::string::npos)
            << events;
        EXPECT_EQ(events.find("phase rollback"), std::string::npos) << "a second run took changes back: " << events;
    }
    for (int i : {1, 300, 1500, kFiles})
        EXPECT_EQ(test::ReadFileBytes(target() + "\\" + DataName(i)), "data " + std::to_string(i)) << DataName(i);
    ExpectNoJournalNorBackup();
    ExpectSharedFolderAsInstalled();

    EXPECT_EQ(medium->Run(std::string("/S /@") + kUninstallKey, 120000), 0);
    EXPECT_FALSE(FolderThere(target())) << "the removal afterwards left the installation";
}

// A run that could not take its changes back does not begin them: with a
// folder where the journal would be, a silent installation changes nothing
// and ends with the failure code and a log line.
TEST_F(InstallRollback, NoJournalNoChange)
{
    test::ScratchFolder logs("rbnojournal");
    const std::string log = logs / "install.log";
    ASSERT_TRUE(CreateDirectoryA(JournalPath().c_str(), nullptr));
    auto medium = MakeMedium(5);
    int code = medium->Run("/S /NODRV \"/LOG:" + log + "\"", 120000);
    RemoveDirectoryA(JournalPath().c_str());

    EXPECT_EQ(code, 1603);
    std::string events = test::ReadFileBytes(log);
    EXPECT_NE(events.find("change journal " + JournalPath() + ": cannot be made"), std::string::npos) << events;
    EXPECT_FALSE(FolderThere(target())) << "the run made its folder without a journal";
    EXPECT_EQ(IniValue(shared_ / "tool.ini", "Home"), "C:\\Old Home");
    EXPECT_TRUE(test::ReadFileBytes(shared_ / "tool.exe") == before_);
}

// A run that ended well and was killed while it deleted its backups has
// marked its journal done: the next run deletes what is left of the
// backups and takes nothing back.
TEST_F(InstallRollback, ARunKilledWhileItDropsItsBackupsStaysInstalled)
{
    auto medium = MakeMedium(10);
    ASSERT_EQ(medium->Run("/S /NODRV", 120000), 0);
    const std::string installed = test::ReadFileBytes(shared_ / "tool.exe");
    ASSERT_FALSE(installed == before_) << "the newer program was not installed";
    // What such a run leaves: the done journal and a backup it names.
    const std::string backup = shared_ / "tool.exe.qv1~";
    test::WriteFileBytes(backup, before_);
    std::string done = JournalPath();
    done.replace(done.size() - 4, 4, ".qvd");
    test::WriteFileBytes(done, std::string(JournalHeader()) + "folder\t" + target() + "\r\nfile\t" + target() +
                                   "\\" + DataName(1) + "\r\nbackup\t" + (shared_ / "tool.exe") + "\t" + backup +
                                   "\r\n");

    test::ScratchFolder logs("rbdone");
    const std::string log = logs / "again.log";
    EXPECT_EQ(medium->Run("/S /NODRV \"/LOG:" + log + "\"", 120000), 0);
    std::string events = test::ReadFileBytes(log);
    EXPECT_NE(events.find("journal of an earlier run that ended well"), std::string::npos) << events;
    EXPECT_EQ(events.find("phase rollback"), std::string::npos) << "the ended run was taken back: " << events;
    EXPECT_FALSE(test::FileExistsAt(done));
    EXPECT_FALSE(test::FileExistsAt(backup)) << "the backup of the ended run stays";
    EXPECT_TRUE(test::ReadFileBytes(shared_ / "tool.exe") == installed);
    EXPECT_EQ(test::ReadFileBytes(target() + "\\" + DataName(1)), "data 1");
}

// A pending rename that another program registers while the run goes on
// survives the run's rollback; only the run's own pair goes.
TEST_F(InstallRollback, AnotherProgramsPendingRenameSurvivesTheRollback)
{
    DWORD typeBefore = 0;
    std::string pendingBefore;
    const bool hadPending = test::ReadRegistryValue(HKEY_LOCAL_MACHINE, kSessionManagerKey,
                                                    "PendingFileRenameOperations", typeBefore, pendingBefore);
    test::ScratchFolder scratch("rbpending");
    const std::string ours = scratch / "ours.tmp";
    const std::string theirs = scratch / "theirs.tmp";
    test::WriteFileBytes(ours, "ours");
    test::WriteFileBytes(theirs, "theirs");
    ChangeJournal journal;
    ASSERT_TRUE(journal.Open(Text((scratch / "pending.qvj").c_str())));
    ASSERT_TRUE(journal.NoteRestart(Text((scratch / "target.dll").c_str()), Text(ours.c_str())));
    ASSERT_TRUE(ReplaceAtRestart(Text((scratch / "target.dll").c_str()), Text(ours.c_str()), journal));
    ASSERT_TRUE(MoveFileExA(theirs.c_str(), (scratch / "their.dll").c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT));
    EXPECT_TRUE(journal.TakeBack());

    DWORD type = 0;
    std::string pending;
    ASSERT_TRUE(test::ReadRegistryValue(HKEY_LOCAL_MACHINE, kSessionManagerKey, "PendingFileRenameOperations", type,
                                        pending));
    auto names = [&pending](const std::string& path) { return pending.find(path) != std::string::npos; };
    EXPECT_TRUE(names(theirs)) << "the other program's rename was taken back";
    EXPECT_FALSE(names(ours)) << "the run's own rename stays";
    EXPECT_FALSE(test::FileExistsAt(ours));
    // Put back as it was before the test.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    if (hadPending)
        RegSetValueExA(key, "PendingFileRenameOperations", 0, typeBefore,
                       reinterpret_cast<const BYTE*>(pendingBefore.data()), static_cast<DWORD>(pendingBefore.size()));
    else
        RegDeleteValueA(key, "PendingFileRenameOperations");
    RegCloseKey(key);
}

// A removal of a product whose installation was killed before it wrote its
// uninstall key takes that run back and ends as a removal does, silently.
TEST_F(InstallRollback, ARemovalTakesBackAnInstallationKilledBeforeItsKey)
{
    auto medium = MakeMedium(1500);
    ASSERT_TRUE(KillInItsFilePhase(*medium, 100)) << "the silent run did not start or journal a hundred files";
    ASSERT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
    EXPECT_EQ(medium->Run(std::string("/S /@") + kUninstallKey, 120000), 0);
    ExpectAsBefore();
}

// The machine's use count of a shared file; 0 when it has none.
DWORD SharedUses(const std::string& path)
{
    DWORD type = 0;
    std::string data;
    if (!test::ReadRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
                                 path.c_str(), type, data) ||
        data.size() != sizeof(DWORD))
        return 0;
    DWORD count = 0;
    std::memcpy(&count, data.data(), sizeof count);
    return count;
}

void ForgetSharedUses(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0,
                      KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, path.c_str());
        RegCloseKey(key);
    }
}

struct FoundFileCase {
    const char* name;
    const char* before;  // the program in the shared folder before
    const char* medium;  // the program the medium installs there
    const char* after;   // the program there once installed and removed
};

class FoundSharedFile : public InstallRollback, public testing::WithParamInterface<FoundFileCase> {};

// A file outside the installation folder that was there before the product
// came (another product's, the system's) stays when the product goes,
// whether the version check replaced it (an older one; a silent run also
// installs over a newer one, as it answers the conflict) or found the same
// version there; its use count started at two and is back at one.
TEST_P(FoundSharedFile, StaysAfterTheRemoval)
{
    const std::string tool = shared_ / "tool.exe";
    ForgetSharedUses(tool);
    ASSERT_TRUE(CopyFileA(test::ProgramPath(GetParam().before).c_str(), tool.c_str(), FALSE));
    auto medium = MakeMedium(3);
    ASSERT_TRUE(CopyFileA(test::ProgramPath(GetParam().medium).c_str(), (*medium / "tool.exe").c_str(), FALSE));
    ASSERT_EQ(medium->Run("/S /NODRV", 120000), 0);
    EXPECT_EQ(SharedUses(tool), 2u) << "a file found there starts at two uses";
    EXPECT_TRUE(test::ReadFileBytes(tool) == test::ReadFileBytes(test::ProgramPath(GetParam().after)))
        << "the version check did not decide as expected";
    // A re-installation of the same product counts it once.
    ASSERT_EQ(medium->Run("/S /NODRV", 120000), 0);
    EXPECT_EQ(SharedUses(tool), 2u) << "the re-installation counted the file again";

    EXPECT_EQ(medium->Run(std::string("/S /@") + kUninstallKey, 120000), 0);
    EXPECT_FALSE(FolderThere(target())) << "the product's own folder stays";
    ASSERT_TRUE(test::FileExistsAt(tool)) << "the removal deleted a file that was there before the product";
    EXPECT_TRUE(test::ReadFileBytes(tool) == test::ReadFileBytes(test::ProgramPath(GetParam().after)));
    EXPECT_EQ(SharedUses(tool), 1u);
    ForgetSharedUses(tool);
}

INSTANTIATE_TEST_SUITE_P(Versions, FoundSharedFile,
                         testing::Values(FoundFileCase{"OlderReplaced", "version_one", "version_two", "version_two"},
                                         FoundFileCase{"SameVersion", "version_two", "version_two", "version_two"}),
                         [](const testing::TestParamInfo<FoundFileCase>& info) { return std::string(info.param.name); });

// A re-installation of the same medium leaves each file that holds the
// medium's bytes as it is (its time stamp stays) and writes anew the one a
// user changed; the removal afterwards takes them all, and counts the
// shared program's use once.
TEST_F(InstallRollback, AReinstallationLeavesTheFilesThatAreTheMediumsAsTheyAre)
{
    const std::string tool = shared_ / "tool.exe";
    ForgetSharedUses(tool);
    auto medium = MakeMedium(20);
    ASSERT_EQ(medium->Run("/S /NODRV", 120000), 0);
    test::WriteFileBytes(target() + "\\" + DataName(5), "changed by the user");
    for (int i = 1; i <= 20; ++i)
        ASSERT_TRUE(test::SetLastWriteTime(target() + "\\" + DataName(i), test::kLongAgo));
    ASSERT_TRUE(test::SetLastWriteTime(tool, test::kLongAgo));
    test::ScratchFolder logs("rbagain");
    const std::string log = logs / "again.log";

    ASSERT_EQ(medium->Run("/S /NODRV \"/LOG:" + log + "\"", 120000), 0);
    const std::string events = test::ReadFileBytes(log);
    for (int i = 1; i <= 20; ++i) {
        const std::string path = target() + "\\" + DataName(i);
        EXPECT_EQ(test::ReadFileBytes(path), "data " + std::to_string(i));
        EXPECT_EQ(test::LastWriteTimeIs(path, test::kLongAgo), i != 5) << DataName(i);
        const std::string line = path + ": " + (i == 5 ? "copied after the version check" : "kept, byte for byte");
        EXPECT_NE(events.find(line), std::string::npos) << line << "\n" << events;
    }
    EXPECT_TRUE(test::LastWriteTimeIs(tool, test::kLongAgo)) << "the shared program was written again";
    EXPECT_EQ(SharedUses(tool), 2u) << "the re-installation counted the shared program again";
    ExpectNoJournalNorBackup();
    ExpectSharedFolderAsInstalled();

    ASSERT_EQ(medium->Run(std::string("/S /@") + kUninstallKey, 120000), 0);
    EXPECT_FALSE(FolderThere(target())) << "the removal left files the re-installation kept";
    EXPECT_TRUE(test::ReadFileBytes(tool) == test::ReadFileBytes(test::ProgramPath("version_two")));
    EXPECT_EQ(SharedUses(tool), 1u);
    ForgetSharedUses(tool);
}

// A file that two products install outside their folders stays until the
// second one is removed.
TEST(SharedFiles, AFileOfTwoProductsGoesWithTheSecondRemoval)
{
    test::ScratchFolder shared("shtwo");
    test::ScratchFolder targets("shtargets");
    const std::string common = shared / "common.dll";
    ForgetSharedUses(common);
    std::vector<std::unique_ptr<test::Medium>> media;
    for (const char* product : {"Quorvex Shared One", "Quorvex Shared Two"}) {
        media.push_back(std::make_unique<test::Medium>(test::ScriptText(
            std::string("[App]\nAppName=\"") + product + "\"\nDefDir=" + (targets / product) +
            "\nDefPMGroup=" + product + ",0\n[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n2=" +
            shared.Path().substr(2) + "\n[SetupApps]\nMain=1,MainItem,MainFiles,,,,,,\n[MainItem]\nDefInstall=Y\n"
            "SpaceNeeded=1\n[MainFiles]\nCommon,1-1:common.dll,2:common.dll,N,Y,0\nOwn,1-1:own.dat,1:own.dat,N,Y,0\n")));
        media.back()->AddFile("common.dll", "common");
        media.back()->AddFile("own.dat", product);
        ASSERT_EQ(media.back()->Run("/S /NODRV", 120000), 0) << product;
    }
    EXPECT_EQ(SharedUses(common), 2u);

    EXPECT_EQ(media[0]->Run("/S \"/@SetupExt\\Quorvex Shared One\"", 120000), 0);
    EXPECT_EQ(test::ReadFileBytes(common), "common") << "the first removal took the file the other product uses";
    EXPECT_EQ(SharedUses(common), 1u);
    EXPECT_EQ(media[1]->Run("/S \"/@SetupExt\\Quorvex Shared Two\"", 120000), 0);
    EXPECT_FALSE(test::FileExistsAt(common)) << "the last removal left the shared file";
    EXPECT_EQ(SharedUses(common), 0u);
}

// An installation killed at any moment is recovered by whatever runs next:
// killed at eight moments spread over its run (its files, its INI and
// registry entries, its uninstall key), then installed again (the system
// ends whole) or removed (the system ends as before), alternately; no run
// waits for a person.
TEST_F(InstallRollback, AnInstallationKilledAtAnyMomentEndsWholeOrClean)
{
    const int kFiles = 3000;
    auto medium = MakeMedium(kFiles);
    const std::vector<std::string> moments = {
        "\\" + DataName(1) + "\r\n",    "\\" + DataName(600) + "\r\n",  "\\" + DataName(1200) + "\r\n",
        "\\" + DataName(1800) + "\r\n", "\\" + DataName(2400) + "\r\n", "\\" + DataName(kFiles) + "\r\n",
        "\\tool.ini\tSettings\tFresh",  "Quorvex Rollback Test"};
    const std::string tool = shared_ / "tool.exe";
    for (size_t moment = 0; moment < moments.size(); ++moment) {
        SCOPED_TRACE("killed once the journal names " + moments[moment]);
        // A run killed so late that its journal went with its end is whole
        // already; the next run must cope either way.
        KillOnceItsJournalNames(*medium, moments[moment]);
        test::MessageBoxAnswerer answerer(IDOK);
        if (moment % 2 == 0) {
            ASSERT_EQ(medium->Run("/S /NODRV", 300000), 0);
            for (int i : {1, 1500, kFiles})
                EXPECT_EQ(test::ReadFileBytes(target() + "\\" + DataName(i)), "data " + std::to_string(i));
            EXPECT_EQ(test::NamesIn(target(), "data*.dat").size(), static_cast<size_t>(kFiles));
            EXPECT_EQ(IniValue(shared_ / "tool.ini", "Fresh"), "new");
            EXPECT_TRUE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
            ExpectNoJournalNorBackup();
            ExpectSharedFolderAsInstalled();
            // Back to the start for the next moment (a removal takes INI
            // values, not the INI file the installation made).
            ASSERT_EQ(medium->Run(std::string("/S /@") + kUninstallKey, 300000), 0);
            ForgetSharedUses(tool);
            DeleteFileA((shared_ / "made.ini").c_str());
            Clean();
            SetUp();
        } else {
            ASSERT_EQ(medium->Run(std::string("/S /@") + kUninstallKey, 300000), 0);
            ExpectAsBefore();
        }
        EXPECT_TRUE(answerer.Texts().empty()) << "a run waited for a person: " << answerer.Texts().front();
    }
}

// The folder a killed run was filling is swapped for a link to someone
// else's folder with files of the same names before the next run: taking
// the killed run back leaves that folder as it is (the next run installs
// elsewhere).
TEST_F(InstallRollback, TakingBackAKilledRunDoesNotFollowAFolderLink)
{
    auto first = MakeMedium(1500);
    ASSERT_TRUE(KillInItsFilePhase(*first, 100)) << "the silent run did not start or journal a hundred files";
    test::ScratchFolder others("rbothers");
    for (int i = 1; i <= 3; ++i)
        test::WriteFileBytes(others / DataName(i), "theirs");
    std::string aside = destination_ / "Product aside";
    ASSERT_TRUE(MoveFileA(target().c_str(), aside.c_str()));
    ASSERT_TRUE(test::MakeLink(target(), others.Path()));

    auto second = MakeMedium(5, Variation(), destination_ / "Elsewhere");
    int code = second->Run("/S /NODRV", 120000);
    test::RemoveLink(target());

    EXPECT_EQ(code, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(test::ReadFileBytes(others / DataName(i)), "theirs") << DataName(i);
    EXPECT_FALSE(test::FileExistsAt(JournalPath()));
    EXPECT_EQ(test::ReadFileBytes(destination_ / "Elsewhere\\" + DataName(5)), "data 5");
}

// An interactive run after a killed one takes the killed run back before
// its first dialog and tells the user so; the user then goes on (here:
// cancels in the destination dialog).
TEST_F(InstallRollback, AnInteractiveRunTellsThatItTookBackAKilledRun)
{
    Variation withOnly;
    withOnly.extraFiles = "Only,1-1:only.dat,1:only.dat,N,Y,0\n";
    auto first = MakeMedium(1500, withOnly);
    first->AddFile("only.dat", "only in the first run");
    ASSERT_TRUE(KillInItsFilePhase(*first, 100)) << "the silent run did not start or journal a hundred files";
    ASSERT_TRUE(test::FileExistsAt(target() + "\\only.dat"));

    auto second = MakeMedium(5);
    test::RunningInstaller run(*second, "/NODRV");
    HWND box = run.WaitForMessageBox(60000);
    ASSERT_NE(box, nullptr) << "no word of the killed run";
    EXPECT_EQ(test::ControlText(box, 0xFFFF), std::string("Setup found changes of an earlier installation of ") +
                                                  kProduct + " that did not finish, and has taken them back.");
    EXPECT_EQ(test::WindowText(box), "Setup");
    EXPECT_FALSE(test::FileExistsAt(target() + "\\only.dat")) << "told before the debris was gone";
    EXPECT_FALSE(test::FileExistsAt(JournalPath()));
    EXPECT_TRUE(test::PressToClose(box, IDOK));

    HWND dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(dialog, nullptr) << "the destination dialog did not follow";
    EXPECT_TRUE(test::PressToClose(dialog, IDCANCEL));
    EXPECT_EQ(run.WaitForExit(), 0);
    ExpectAsBefore();
}

// A re-installation killed while it copies, then a silent removal: the
// removal takes the killed run back first (the record it reads is the
// earlier installation's), then removes the product. The killed run adds
// files to the installed ones, so that the kill lands in a plain copy:
// killed inside the platform's version-checked install, a run leaves that
// function's own scratch copy, which no journal line names.
TEST_F(InstallRollback, ARemovalTakesBackAKilledRunFirst)
{
    test::ScratchFolder logs("rblogs");
    std::string log = logs / "removal.log";
    auto first = MakeMedium(30);
    ASSERT_EQ(first->Run("/S /NODRV", 120000), 0);
    auto second = MakeMedium(1500);
    ASSERT_TRUE(KillInItsFilePhase(*second, 130)) << "the silent run did not start or journal a hundred new files";
    ASSERT_TRUE(test::FileExistsAt(JournalPath())) << "the killed run left no journal";

    EXPECT_EQ(first->Run(std::string("/S \"/LOG:") + log + "\" /@" + kUninstallKey, 120000), 0);

    std::string events = test::ReadFileBytes(log);
    size_t rollback = events.find("phase rollback");
    size_t read = events.find("phase read");
    ASSERT_NE(rollback, std::string::npos) << events;
    ASSERT_NE(read, std::string::npos) << events;
    EXPECT_LT(rollback, read) << "the record was read before the killed run was taken back";
    EXPECT_FALSE(test::FileExistsAt(JournalPath()));
    if (FolderThere(target())) {
        std::vector<std::string> left = test::NamesIn(target());
        ADD_FAILURE() << "the product was not removed: " << left.size() << " name(s) left, the first "
                      << (left.empty() ? std::string() : left.front()) << "\n" << events.substr(0, 6000);
    }
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
    EXPECT_FALSE(FolderThere(GroupFolder()));
    std::vector<std::string> names = test::NamesIn(shared_.Path());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& name) { return name.back() == '~'; }), 0)
        << "a backup of the killed run was left";
}

// A product installed silently has a silent record: its removal, started
// without a switch as the list of programs starts it, takes back a killed
// run without a word (a deployment tool's removal would hang on a box).
TEST_F(InstallRollback, ARemovalOfASilentInstallationTakesBackAKilledRunWithoutAWord)
{
    auto first = MakeMedium(30);
    ASSERT_EQ(first->Run("/S /NODRV", 120000), 0);
    auto second = MakeMedium(1500);
    ASSERT_TRUE(KillInItsFilePhase(*second, 130)) << "the silent run did not start or journal a hundred new files";

    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(first->Run(std::string("/@") + kUninstallKey, 120000), 0);
    EXPECT_TRUE(answerer.Texts().empty()) << "a box waited for a person: " << answerer.Texts().front();
    EXPECT_FALSE(test::FileExistsAt(JournalPath()));
    EXPECT_FALSE(FolderThere(target())) << "the product was not removed";
}

struct DamagedJournalCase {
    const char* name;
    const char* damage;  // written after the readable lines
};

void PrintTo(const DamagedJournalCase& c, std::ostream* out)
{
    *out << c.name;
}

class DamagedJournalRollback : public testing::TestWithParam<DamagedJournalCase> {};

// A program group made with its parents is one line each, the group's own
// as a group: the line that removes it also tells the shell.
TEST(ChangeJournalLines, AGroupFolderMadeWithItsParentIsNotedOnceAsAGroup)
{
    test::ScratchFolder scratch("rbgroup");
    std::string parent = scratch / "Programs";
    std::string group = parent + "\\Tablet Group";
    ChangeJournal journal;
    ASSERT_TRUE(journal.Open(Text((scratch / "group.qvj").c_str())));
    ASSERT_TRUE(MakeProgramGroup(Text(group.c_str()), journal));
    ASSERT_TRUE(MakeProgramGroup(Text(group.c_str()), journal)) << "a group that is there is found";
    const std::string written = test::ReadFileBytes(scratch / "group.qvj");
    journal.Keep();

    JournalReading reading = ParseJournal(written);
    ASSERT_TRUE(reading.complete);
    ASSERT_EQ(reading.records.size(), 2u) << written;
    EXPECT_EQ(reading.records[0].kind, JournalKind::kFolder);
    EXPECT_EQ(reading.records[0].path, parent);
    EXPECT_EQ(reading.records[1].kind, JournalKind::kGroup);
    EXPECT_EQ(reading.records[1].path, group);
    EXPECT_FALSE(test::FileExistsAt(scratch / "group.qvj")) << "a kept run drops its journal";
}

// Without an open journal nothing is noted and nothing is kept aside: a
// run that keeps none (a removal) changes files as they are.
TEST(ChangeJournalLines, AClosedJournalKeepsNoBackup)
{
    test::ScratchFolder scratch("rbclosed");
    std::string file = scratch / "edited.ini";
    test::WriteFileBytes(file, "old");
    ChangeJournal closed;
    EXPECT_TRUE(closed.KeepBackupOf(Text(file.c_str()), FileChange::kEditedInPlace));
    EXPECT_FALSE(test::FileExistsAt(file + ".qv1~"));
    EXPECT_TRUE(closed.MakeFolderTree(Text((scratch / "made\\below").c_str())));
    EXPECT_TRUE(FolderThere(scratch / "made\\below"));
    EXPECT_TRUE(closed.Path().IsEmpty());
}

// A journal edited by hand or cut short is taken back as far as it can be
// read: what its readable lines name, and nothing after the damage nor
// anything it does not name.
TEST_P(DamagedJournalRollback, TakesBackOnlyTheReadableLines)
{
    test::ScratchFolder scratch("rbjournal");
    std::string folder = scratch / "Made";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    test::WriteFileBytes(folder + "\\made.dat", "made");
    test::WriteFileBytes(folder + "\\after.dat", "named after the damage");
    test::WriteFileBytes(folder + "\\other.dat", "named nowhere");
    test::WriteFileBytes(scratch / "replaced.dat", "new");
    test::WriteFileBytes(scratch / "replaced.dat.qv1~", "old");

    std::string journal(JournalHeader());
    journal += "folder\t" + folder + "\r\n";
    journal += "file\t" + folder + "\\made.dat\r\n";
    journal += "backup\t" + (scratch / "replaced.dat") + "\t" + (scratch / "replaced.dat.qv1~") + "\r\n";
    journal += GetParam().damage;
    journal += "file\t" + folder + "\\after.dat\r\n";
    std::string path = scratch / "damaged.qvj";
    test::WriteFileBytes(path, journal);

    bool complete = true;
    ASSERT_TRUE(RollBackJournal(Text(path.c_str()), &complete));
    EXPECT_FALSE(complete);
    EXPECT_FALSE(test::FileExistsAt(folder + "\\made.dat"));
    EXPECT_EQ(test::ReadFileBytes(scratch / "replaced.dat"), "old");
    EXPECT_FALSE(test::FileExistsAt(scratch / "replaced.dat.qv1~"));
    EXPECT_TRUE(test::FileExistsAt(folder + "\\after.dat"));
    EXPECT_TRUE(test::FileExistsAt(folder + "\\other.dat"));
    EXPECT_TRUE(FolderThere(folder)) << "a folder that is not empty was removed";
    EXPECT_FALSE(test::FileExistsAt(path)) << "the journal stays";
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedJournalRollback,
                         testing::Values(DamagedJournalCase{"Edited", "delete\tC:\\\r\n"},
                                         DamagedJournalCase{"BrokenEscape", "file\tC:\\50%\r\n"},
                                         DamagedJournalCase{"CutShort", "file\tC:\\half"}));

}  // namespace
