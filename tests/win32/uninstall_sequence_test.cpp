// Installation and removal end to end: the real Quorvex.exe installs a
// medium of several items under Wine, leaves its uninstall record, key and
// shortcut, and is started again exactly as that shortcut starts it; the
// tests look at what is left and at what was there before.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "base/registry.h"
#include "core/uninstall_sequence.h"
#include "script/install_item.h"
#include "script/record_files.h"
#include "script/script_loader.h"
#include "script/setup_script.h"
#include "win32/support/copy_engine_support.h"
#include "win32/support/medium.h"
#include "win32/support/platform_hash.h"
#include "win32/support/registry_scope.h"
#include "win32/support/shell_links.h"
#include "win32/support/windows_support.h"

using namespace quorvex;

namespace {

// The product's key under HKEY_CLASSES_ROOT: the uninstall shortcut names it after /@, and its
// default value and INFNAME slots lead to the installation directory and the record file.
const char kUninstallKey[] = "SetupExt\\Removal Test";
// The key that the DriverRegA entries write under HKEY_CURRENT_USER; SetUp puts a "Kept" value
// there first, and the removal must leave it.
const char kValues[] = "Software\\QuorvexTest\\Removal";
const char kOuterGroup[] = "Removal Maker";
// Two folder levels below the programs folder; the outer level goes with the removal only when no
// other program lies in it.
const char kGroup[] = "Removal Maker\\Removal Test";

// The user's folders as the shell names them.
std::string ProgramsFolder()
{
    return test::ShellFolderPath(CSIDL_PROGRAMS);
}

std::string DesktopFolder()
{
    return test::ShellFolderPath(CSIDL_DESKTOPDIRECTORY);
}

std::string StartupFolder()
{
    return test::ShellFolderPath(CSIDL_STARTUP);
}

std::string GroupFolder()
{
    return ProgramsFolder() + "\\" + kGroup;
}

// The shortcut's name comes from the script's UnInstall title, "Remove Test", with the ".LNK"
// ending the tests look for.
std::string UninstallLink()
{
    return GroupFolder() + "\\Remove Test.LNK";
}

// Two selected items (the driver with files, an LZ file, a library, a
// program run after, INI entries, registry values of every kind and
// shortcuts in the group, on the desktop and in start-up; the panel with a
// file and a shortcut) and one unselected item.
std::string ProductScript(const std::string& target, const std::string& ini, const std::string& extraApp = "")
{
    // The extra [App] lines go after BkBmpName and before [Disks]. The INI path prefixes each
    // DriverIni entry, the second of which adds pen.exe to the existing load list, and destination
    // folder 2 puts packed.txt in the target's Sub folder.
    return "[App]\n"
           "AppName=\"Removal Test\"\n"
           "DefDir=" + target + "\n"
           "DefPMGroup=\"" + kGroup + "\",0\n"
           "ProduceName=Removal Test\n"
           "UnInstall=Remove Test\n"
           "LogoBmpName=logo.bmp\n"
           "BkBmpName=back.bmp,0\n" + extraApp +
           "\n[Disks]\n1=Disk 1\n"
           "[SrcDirs]\n1=.\n"
           "[DstDirs]\n1=.\n2=Sub\n"
           "[SetupApps]\n"
           "Driver=1,DriverItem,DriverFiles,DriverLinks,DriverIni,,DriverRegA,,DriverLogs\n"
           "Panel=2,PanelItem,PanelFiles,PanelLinks,,,,,\n"
           "Extras=3,ExtrasItem,ExtrasFiles,,,,,,\n"
           "[DriverItem]\nDefInstall=Y\n"
           "LibraryReg=\"registered_library.dll\",Y\n"
           "IExeAfter=\"helper.exe\",Y,Y\n"
           "[DriverFiles]\n"
           "Driver file,1-1:driver.sys,1:driver.sys,N,Y,0\n"
           "\"Packed, text\",1-1:PACKED.TX_,2:packed.txt,N,Y,0\n"
           "Library,1-1:registered_library.dll,1:registered_library.dll,N,Y,0\n"
           "Helper,1-1:helper.exe,1:helper.exe,N,Y,0\n"
           // What the library and the program write beside themselves.
           "[DriverLogs]\n"
           "Library log,1-1:library.log,1:library.log,N,Y,0\n"
           "Program log,1-1:actions.log,1:actions.log,N,Y,0\n"
           "[DriverLinks]\n"
           "helper.exe,Removal Helper,0\n"
           "helper.exe,Removal Desk,-3\n"
           "helper.exe,Removal Start,-2\n"
           "[DriverIni]\n" +
           ini + ",Pen,Speed,0:fast\n" + ini +
           ",windows,load,0:pen.exe,Y\n"
           "[DriverRegA]\n"
           "_HCU_,REG_SZ,Software\\QuorvexTest\\Removal,Folder,1:\n"
           "_HCU_,REG_DWORD,Software\\QuorvexTest\\Removal,Number,0:1234\n"
           "_HCU_,_BYTE_,Software\\QuorvexTest\\Removal,Byte,0:7\n"
           "_HCU_,_WORD_,Software\\QuorvexTest\\Removal,Word,0:513\n"
           "_HCU_,REG_SZ,Software\\QuorvexTest\\Removal\\Default,NULL,2:packed.txt\n"
           "[PanelItem]\nDefInstall=Y\n"
           "[PanelFiles]\nPanel,1-1:panel.exe,1:panel.exe,N,Y,0\n"
           "[PanelLinks]\npanel.exe,Removal Panel,0\n"
           "[ExtrasItem]\nDefInstall=N\n"
           "[ExtrasFiles]\nExtras,1-1:extras.dat,1:extras.dat,N,Y,0\n";
}

std::string SlotValue(const std::string& key, const std::string& slot)
{
    Text value;
    if (!ReadDefaultValue(HKEY_CLASSES_ROOT, Text(key + "\\" + slot), value, 255))
        return "<none>";
    return value.str();
}

// True whenever the value can be read, whatever its type or data; both are read and then dropped.
bool HasValue(const char* key, const char* name)
{
    DWORD type = 0;
    std::string bytes;
    return test::ReadRegistryValue(HKEY_CURRENT_USER, key, name, type, bytes);
}

std::string IniValue(const std::string& ini, const char* section, const char* key)
{
    char buffer[1024] = {};
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());  // no cached copy
    GetPrivateProfileStringA(section, key, "<none>", buffer, sizeof buffer, ini.c_str());
    return buffer;
}

// One product installed from a medium. SetUp initialises COM on the thread, clears leftovers,
// places target_ and ini_ inside the scratch folder and seeds the INI file and the "Kept" value. A
// test then calls MakeMedium, because the medium's script needs target_ and ini_. TearDown clears
// again before COM is released.
class RemovalRun : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        Clean();
        target_ = destination_ / "Removal";
        ini_ = destination_ / "pen.ini";
        // Entries that exist before the installation: Pen/Other must survive the removal, and
        // load=a.exe becomes "a.exe pen.exe" after installing and "a.exe" again after removing.
        test::WriteFileBytes(ini_, "[Pen]\r\nOther=1\r\n[windows]\r\nload=a.exe\r\n");
        // What was there before: another value in the product's key, another
        // program in the group's parent folder.
        RegistryKey values = OpenRegistryKey(HKEY_CURRENT_USER, Text(kValues), true);
        // 4 bytes are "yes" and its terminating NUL.
        RegSetValueExA(values.Get(), "Kept", 0, REG_SZ, reinterpret_cast<const BYTE*>("yes"), 4);
    }
    void TearDown() override
    {
        Clean();
        CoUninitialize();
    }

    // Runs before and after each test so that a failed run's keys, group folders and desktop or
    // start-up links do not reach the next test; the key names cover every product these tests
    // register.
    static void Clean()
    {
        for (const char* key : {kUninstallKey, "SetupExt\\Removal Driver", "SetupExt\\Removal Tool",
                                "SetupExt\\Removal Software", "SetupExt\\Removal Maker"})
            DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key));
        DeleteRegistryTree(HKEY_CURRENT_USER, Text("Software\\QuorvexTest"));
        test::RemoveTree(ProgramsFolder() + "\\" + kOuterGroup);
        for (const std::string& folder : {DesktopFolder(), StartupFolder()}) {
            for (const char* name : {"Removal Desk.LNK", "Removal Start.LNK"})
                DeleteFileA((folder + "\\" + name).c_str());
        }
    }

    void MakeMedium(const std::string& extraApp = "")
    {
        medium_ = std::make_unique<test::Medium>(ProductScript(target_, ini_, extraApp));
        // 12 bytes with a NUL in the middle: "driver" (6), NUL (1) and "bytes" (5).
        // ExpectInstalled therefore proves the copy is made byte for byte and is not cut at the
        // NUL.
        medium_->AddFile("driver.sys", std::string("driver\0bytes", 12));
        // The packed fixture goes on the medium under the name the script gives it;
        // ExpectInstalled expects Sub\packed.txt in the target to equal the unpacked fixture
        // "packed.txt".
        test::CopyInto(test::FixturePath("packed.txt_"), *medium_ / "PACKED.TX_");
        CopyFileA((test::BuildDir() + "\\tests\\programs\\registered_library.dll").c_str(),
                  (*medium_ / "registered_library.dll").c_str(), FALSE);
        // helper.exe is the record_args program, run after the copy through IExeAfter; DriverLogs
        // names the actions.log it leaves beside itself.
        CopyFileA(test::ProgramPath("record_args").c_str(), (*medium_ / "helper.exe").c_str(), FALSE);
        medium_->AddFile("panel.exe", "panel");
        medium_->AddFile("extras.dat", "extras");
        // The pictures named by LogoBmpName and BkBmpName; the installation copies them into the
        // target with the same bytes.
        medium_->AddFile("logo.bmp", "logo picture");
        medium_->AddFile("back.bmp", "background picture");
    }

    // Starts what the uninstall shortcut names, as the shortcut would: its
    // own target (a bare program name, found in the medium as the current
    // folder) and arguments.
    int RunUninstallShortcut() const
    {
        // run_link is given the link's path and runs with the medium as its current folder; the
        // wait allows up to 120000 ms.
        return test::RunAndWait("\"" + test::ProgramPath("run_link") + "\" \"" + UninstallLink() + "\"", 120000,
                                medium_->Path().c_str());
    }

    void ExpectInstalled() const
    {
        EXPECT_EQ(test::ReadFileBytes(target_ + "\\driver.sys"), std::string("driver\0bytes", 12));
        EXPECT_EQ(test::ReadFileBytes(target_ + "\\Sub\\packed.txt"), test::ReadFixture("packed.txt"));
        // A single "register" line shows the library was registered exactly once.
        EXPECT_EQ(test::ReadFileBytes(target_ + "\\library.log"), "register\r\n");
        EXPECT_TRUE(test::FileExistsAt(target_ + "\\actions.log"));
        EXPECT_EQ(test::ReadFileBytes(target_ + "\\logo.bmp"), "logo picture");
        EXPECT_EQ(test::ReadFileBytes(target_ + "\\back.bmp"), "background picture");
        // Extras has DefInstall=N, so its file never arrives.
        EXPECT_FALSE(test::FileExistsAt(target_ + "\\extras.dat"));
        EXPECT_EQ(IniValue(ini_, "Pen", "Speed"), "fast");
        // The second DriverIni entry appends to the existing list, with a blank between the two
        // programs.
        EXPECT_EQ(IniValue(ini_, "windows", "load"), "a.exe pen.exe");
        EXPECT_TRUE(HasValue(kValues, "Number"));
        EXPECT_TRUE(HasValue(kValues, "Byte"));
        EXPECT_TRUE(HasValue(kValues, "Word"));
        EXPECT_TRUE(test::FileExistsAt(GroupFolder() + "\\Removal Helper.LNK"));
        EXPECT_TRUE(test::FileExistsAt(GroupFolder() + "\\Removal Panel.LNK"));
        EXPECT_TRUE(test::FileExistsAt(DesktopFolder() + "\\Removal Desk.LNK"));
        EXPECT_TRUE(test::FileExistsAt(StartupFolder() + "\\Removal Start.LNK"));

        // The record: the key names the installation directory, its slot the
        // record file there, with the folder, the group and the installed
        // items.
        EXPECT_EQ(SlotValue(kUninstallKey, ""), target_);
        std::string record = SlotValue(kUninstallKey, "INFNAME");
        EXPECT_EQ(FolderOf(Text(record)).str(), target_);
        // The record lies in the target and its name starts with "ST~", the pattern NamesIn uses
        // to count records.
        EXPECT_EQ(NameOf(Text(record)).str().rfind("ST~", 0), 0u) << record;
        EXPECT_TRUE(test::FileExistsAt(record));
        EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME\\PATH"), target_);
        EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME\\GroupName"), kGroup);
        EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME\\App1"), "Driver");
        EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME\\App2"), "Panel");
        // Only installed items are recorded: Extras, item 3, is absent. With a single record,
        // INFNAME01 stays empty.
        EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME\\App3"), "<none>");
        EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME01"), "<none>");

        test::LinkInfo link = test::ReadLink(UninstallLink());
        ASSERT_TRUE(link.loaded);
        // The link is given the bare name; the platform's link stores where
        // its program search finds it (the installer's own folder).
        EXPECT_TRUE(NameOf(Text(link.target)).EqualsNoCase("Quorvex.EXE")) << link.target;
        // The arguments begin with a blank, then /@ and the product key.
        EXPECT_EQ(link.arguments, " /@SetupExt\\Removal Test");
        EXPECT_EQ(link.description, "Remove Test");
        EXPECT_EQ(link.workingFolder, "");
    }

    // Nothing of the product is left; what was there before still is.
    void ExpectRemoved() const
    {
        // Every file the installation brought, logs and pictures included.
        for (const char* name : {"driver.sys", "Sub\\packed.txt", "registered_library.dll", "helper.exe",
                                 "panel.exe", "library.log", "actions.log", "logo.bmp", "back.bmp"})
            EXPECT_FALSE(test::FileExistsAt(target_ + "\\" + name)) << name;
        // No record file is left in the target.
        EXPECT_TRUE(test::NamesIn(target_, "ST~*").empty());
        EXPECT_EQ(IniValue(ini_, "Pen", "Speed"), "<none>");
        EXPECT_EQ(IniValue(ini_, "Pen", "Other"), "1");
        // Trimmed, because taking pen.exe out of "a.exe pen.exe" may leave the blank that
        // separated the two.
        EXPECT_EQ(TrimBlanks(IniValue(ini_, "windows", "load")), "a.exe");
        for (const char* name : {"Folder", "Number", "Byte", "Word"})
            EXPECT_FALSE(HasValue(kValues, name)) << name;
        // The default value written under the Default key (NULL as the name in the script) must go
        // as well.
        EXPECT_FALSE(HasValue("Software\\QuorvexTest\\Removal\\Default", ""));
        EXPECT_TRUE(HasValue(kValues, "Kept"));
        // The product key goes entirely, slots included.
        EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
        EXPECT_FALSE(test::FileExistsAt(UninstallLink()));
        EXPECT_FALSE(test::FileExistsAt(GroupFolder() + "\\Removal Helper.LNK"));
        EXPECT_FALSE(test::FileExistsAt(DesktopFolder() + "\\Removal Desk.LNK"));
        EXPECT_FALSE(test::FileExistsAt(StartupFolder() + "\\Removal Start.LNK"));
    }

    // The scratch folder holds the target, the INI file and any files a test puts beside the
    // installation; MakeMedium builds medium_ for each test.
    test::ScratchFolder destination_{"removal"};
    std::string target_;
    std::string ini_;
    std::unique_ptr<test::Medium> medium_;
};

TEST_F(RemovalRun, SilentInstallationIsRemovedThroughItsShortcutLeavingNothing)
{
    MakeMedium();
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    ExpectInstalled();

    EXPECT_EQ(RunUninstallShortcut(), 0);

    ExpectRemoved();
    // The folder itself goes because nothing is left in it.
    EXPECT_FALSE(FolderExists(Text(target_)));
    // Both levels of the group were made by the installation: both go.
    EXPECT_FALSE(FolderExists(Text(ProgramsFolder() + "\\" + kOuterGroup)));
}

TEST_F(RemovalRun, UserFileKeepsTheFolderAndEverythingElseGoes)
{
    MakeMedium();
    // The target exists before the installation and holds a user file, which the removal must not
    // touch; that file keeps the folder and changes the message.
    CreateDirectoryA(target_.c_str(), nullptr);
    test::WriteFileBytes(target_ + "\\my notes.txt", "mine");
    // Another program of the same maker stays in the group's parent.
    CreateDirectoryA((ProgramsFolder() + "\\" + kOuterGroup).c_str(), nullptr);
    CreateDirectoryA((ProgramsFolder() + "\\" + kOuterGroup + "\\Other Program").c_str(), nullptr);
    // Installed interactively: the removal tells its outcome.
    {
        test::MessageBoxAnswerer answerer(IDOK);
        // The answerer is scoped, so the installation's boxes are answered and forgotten, and only
        // the removal's box is counted.
        ASSERT_EQ(medium_->Run("/NODRV"), 0);
    }
    ExpectInstalled();

    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(RunUninstallShortcut(), 0);

    ExpectRemoved();
    EXPECT_EQ(test::ReadFileBytes(target_ + "\\my notes.txt"), "mine");
    EXPECT_FALSE(FolderExists(Text(GroupFolder())));
    EXPECT_TRUE(FolderExists(Text(ProgramsFolder() + "\\" + kOuterGroup + "\\Other Program")));
    ASSERT_EQ(answerer.Texts().size(), 1u);
    // Compared exactly as the installer words it.
    EXPECT_EQ(answerer.Texts()[0], "The software has been successfully removed but could not delete the directories.");
    EXPECT_EQ(answerer.Captions()[0], "Uninstall");
}

TEST_F(RemovalRun, InteractiveRemovalTellsTheSuccess)
{
    MakeMedium();
    {
        test::MessageBoxAnswerer answerer(IDOK);
        ASSERT_EQ(medium_->Run("/NODRV"), 0);
    }
    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(RunUninstallShortcut(), 0);
    ExpectRemoved();
    ASSERT_EQ(answerer.Texts().size(), 1u);
    // The success text, both full stops included, exactly as the installer shows it.
    EXPECT_EQ(answerer.Texts()[0], "The software has been successfully removed and deleted..");
}

TEST_F(RemovalRun, SilentSwitchBeforeTheUninstallSwitchKeepsTheRemovalQuiet)
{
    MakeMedium();
    {
        test::MessageBoxAnswerer answerer(IDOK);
        ASSERT_EQ(medium_->Run("/NODRV"), 0);
    }
    test::MessageBoxAnswerer answerer(IDOK);
    // /S comes before /@ and the key; the silent switch holds for the removal, so no box appears.
    EXPECT_EQ(medium_->Run(std::string("/S /@") + kUninstallKey), 0);
    ExpectRemoved();
    EXPECT_TRUE(answerer.Texts().empty());
}

TEST_F(RemovalRun, SameMediumTwiceKeepsOneRecordAndOneSlot)
{
    MakeMedium();
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    std::string record = SlotValue(kUninstallKey, "INFNAME");
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);

    // The second installation from the same medium reuses the first slot and its record name:
    // there is no second slot and only one ST~ file.
    EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME"), record);
    EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME01"), "<none>");
    EXPECT_EQ(test::NamesIn(target_, "ST~*").size(), 1u);
}

TEST_F(RemovalRun, AnotherScriptOfTheSameProductTakesTheNextSlotAndBothAreRemoved)
{
    MakeMedium();
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    // Into the same folder, as a second script of a product goes.
    std::string other = target_;
    test::Medium second("[App]\nDefDir=" + other +
                        "\nDefPMGroup=\"" + kGroup + "\",0\nProduceName=Removal Test\nUnInstall=Remove Test\n"
                        "[SrcDirs]\n1=.\n[DstDirs]\n1=.\n[SetupApps]\nAddOn=9,AddOnItem,AddOnFiles\n"
                        "[AddOnItem]\nDefInstall=Y\n[AddOnFiles]\nAdd-on,1-1:addon.dat,1:addon.dat,N,Y,0\n");
    second.AddFile("addon.dat", "add-on");
    ASSERT_EQ(second.Run("/S /NODRV"), 0);

    EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME\\App1"), "Driver");
    EXPECT_EQ(FolderOf(Text(SlotValue(kUninstallKey, "INFNAME01"))).str(), other);
    EXPECT_NE(SlotValue(kUninstallKey, "INFNAME01"), SlotValue(kUninstallKey, "INFNAME"));
    EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME01\\App9"), "AddOn");

    // The one shortcut removes what both records name, so the add-on file and the folder go too.
    EXPECT_EQ(RunUninstallShortcut(), 0);
    ExpectRemoved();
    EXPECT_FALSE(test::FileExistsAt(other + "\\addon.dat"));
    EXPECT_FALSE(FolderExists(Text(target_)));
}

TEST_F(RemovalRun, SlotWhoseRecordVanishedIsReusedUnderItsName)
{
    MakeMedium();
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    std::string record = SlotValue(kUninstallKey, "INFNAME");
    // The slot still names the deleted record file; the next installation writes that same path
    // again instead of taking INFNAME01.
    ASSERT_TRUE(DeleteFileA(record.c_str()));

    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);

    EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME"), record);
    EXPECT_TRUE(test::FileExistsAt(record));
    EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME01"), "<none>");
    EXPECT_EQ(test::NamesIn(target_, "ST~*").size(), 1u);
}

TEST_F(RemovalRun, NoUninstallInformationWhenTheScriptSaysSo)
{
    // With DontKeepUninstallInfo=Y there is no key, no record, no logo copy and no shortcut, yet
    // the item's own file still arrives.
    MakeMedium("DontKeepUninstallInfo=Y\n");
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);

    EXPECT_TRUE(test::FileExistsAt(target_ + "\\driver.sys"));
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
    EXPECT_TRUE(test::NamesIn(target_, "ST~*").empty());
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\logo.bmp"));
    EXPECT_FALSE(test::FileExistsAt(UninstallLink()));
}

TEST_F(RemovalRun, EmptyUninstallTitleMakesNoShortcutButTheRecord)
{
    // The later UnInstall line, from extraApp, is the one this test expects to count: an empty
    // title.
    MakeMedium("UnInstall=\"\"\n");
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);

    EXPECT_FALSE(test::FileExistsAt(UninstallLink()));
    // The two links are Removal Helper and Removal Panel; the desktop and start-up links lie
    // elsewhere.
    EXPECT_TRUE(test::NamesIn(GroupFolder(), "*.LNK").size() == 2u);  // the items' own links
    EXPECT_TRUE(test::FileExistsAt(SlotValue(kUninstallKey, "INFNAME")));

    // Without a shortcut, the removal still works through /@ and the key.
    EXPECT_EQ(medium_->Run(std::string("/@") + kUninstallKey), 0);
    ExpectRemoved();
}

TEST_F(RemovalRun, AllSlotsHeldByOtherRecordsFailTheInstallationAndKeepThem)
{
    MakeMedium();
    // A minimal record of another product, which every slot will point at.
    test::WriteFileBytes(destination_ / "other.rec", "[App]\r\n[End]\r\n");
    // Fills slots 0 through 99, all 100 of them; the checks below look at both ends.
    for (int slot = 0; slot < 100; ++slot) {
        Text name = RecordSlotName(slot);
        ASSERT_TRUE(WriteDefaultValue(HKEY_CLASSES_ROOT, Text(kUninstallKey) + "\\" + name,
                                      Text(destination_ / "other.rec")));
    }

    // The installation ends with 1603 and overwrites no slot.
    EXPECT_EQ(medium_->Run("/S /NODRV"), 1603);

    for (int slot : {0, 1, 98, 99})
        EXPECT_EQ(SlotValue(kUninstallKey, RecordSlotName(slot).str()), destination_ / "other.rec");
    // No record file of its own is made.
    EXPECT_TRUE(test::NamesIn(target_, "ST~*").empty());
    EXPECT_EQ(test::ReadFileBytes(destination_ / "other.rec"), "[App]\r\n[End]\r\n");
}

TEST_F(RemovalRun, PartialRemovalKeepsTheRecordForTheRest)
{
    MakeMedium();
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);

    {
        // The panel is left unselected for removal.
        SetupScript root;
        root.SetInstallationDirectory(Text(target_));
        // The script is rebuilt from the key's records; 1 is the number of records loaded.
        ASSERT_EQ(LoadSetupScript(root, Text(kUninstallKey), false), 1u);
        root.Resolve();
        // Two items, Driver and Panel; Extras was never installed and is not recorded.
        ASSERT_EQ(root.Count(kKindItem), 2u);
        // Child 1 is the second item. The DisplayName check confirms it is the panel before it is
        // deselected.
        auto* panel = static_cast<InstallItem*>(root.Child(1, kKindItem));
        ASSERT_EQ(panel->DisplayName().str(), "Panel");
        panel->SetSelected(false);
        UnwatchedRun unwatched;
        EXPECT_TRUE(RemovalWalk(root, unwatched));
        EXPECT_EQ(root.ResultCode(), kRemovalOk);
    }
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\driver.sys"));
    EXPECT_TRUE(test::FileExistsAt(target_ + "\\panel.exe"));
    EXPECT_TRUE(test::FileExistsAt(GroupFolder() + "\\Removal Panel.LNK"));
    EXPECT_TRUE(test::FileExistsAt(UninstallLink()));
    EXPECT_TRUE(test::FileExistsAt(SlotValue(kUninstallKey, "INFNAME")));
    // The removed Driver loses its App1 subslot while Panel stays registered, so the record, slot
    // and shortcut remain for the later full removal.
    EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME\\App1"), "<none>");
    EXPECT_EQ(SlotValue(kUninstallKey, "INFNAME\\App2"), "Panel");

    EXPECT_EQ(RunUninstallShortcut(), 0);
    ExpectRemoved();
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\panel.exe"));
    EXPECT_FALSE(FolderExists(Text(target_)));
}

TEST_F(RemovalRun, FailingFilePhaseKeepsTheRecordsAndEndsWithThree)
{
    MakeMedium();
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    std::string record = SlotValue(kUninstallKey, "INFNAME");
    // A file whose destination folder cannot be named makes the file phase
    // fail: the record's destination table loses its folder 2.
    std::string content = test::ReadFileBytes(record);
    size_t at = content.find("2=Sub");
    ASSERT_NE(at, std::string::npos);
    // 5 is the length of "2=Sub"; after the swap, packed.txt's destination 2 no longer names a
    // folder.
    content.replace(at, 5, "7=Sub");
    test::WriteFileBytes(record, content);
    // As if the installation had written the record so: its slot keeps the
    // digest of these bytes (a record changed afterwards is refused before
    // any phase runs).
    RegistryKey slot = OpenRegistryKey(HKEY_CLASSES_ROOT, Text(std::string(kUninstallKey) + "\\INFNAME"), false);
    ASSERT_TRUE(slot.IsOpen());
    // The platform's SHA-256 of the changed bytes, stored as RecordDigest, lets the record be
    // accepted so that the file phase itself is what fails.
    const std::string digest = test::PlatformSha256(content);
    // The size counts the terminating NUL.
    ASSERT_EQ(RegSetValueExA(slot.Get(), "RecordDigest", 0, REG_SZ, reinterpret_cast<const BYTE*>(digest.c_str()),
                             static_cast<DWORD>(digest.size() + 1)),
              ERROR_SUCCESS);
    slot.Reset();

    // Exit code 1603, and the key, record and shortcut all stay.
    EXPECT_EQ(medium_->Run(std::string("/@") + kUninstallKey), 1603);

    EXPECT_TRUE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
    EXPECT_TRUE(test::FileExistsAt(record));
    EXPECT_TRUE(test::FileExistsAt(UninstallLink()));
}

// A file that another program holds open without sharing cannot go now:
// it goes with the next start of Windows, and the silent removal's exit
// code says that a restart completes it; everything else is removed.
TEST_F(RemovalRun, AFileHeldOpenGoesAtTheNextStartAndTheExitCodeSaysSo)
{
    MakeMedium();
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    const std::string held = target_ + "\\driver.sys";
    // Share mode 0 denies any other open, so the removal cannot delete the file while this handle
    // lives.
    HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const int code = medium_->Run(std::string("/S /@") + kUninstallKey);
    // The handle is closed only after the removal has returned.
    CloseHandle(holder);

    // 3010 is the exit code this test expects when a restart completes the removal.
    EXPECT_EQ(code, 3010);
    EXPECT_TRUE(test::PendingRenameNames(held)) << "the held file is not registered for deletion";
    EXPECT_FALSE(test::FileExistsAt(target_ + "\\logo.bmp")) << "the other files were not removed";
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey))
        << "every file is deleted or registered: the records go";
    // The pending deletion is the test's to undo: the file goes now.
    DeleteFileA(held.c_str());
    test::ForgetPendingRename(held);
}

TEST_F(RemovalRun, ChangedSlotValueNeverDeletesAFileOutsideTheRecords)
{
    MakeMedium();
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    std::string record = SlotValue(kUninstallKey, "INFNAME");
    // A copy of the record outside the target, still with the ST~ prefix; the slot is then turned
    // to it.
    std::string elsewhere = destination_ / "ST~elsewhere.TMP";
    ASSERT_TRUE(CopyFileA(record.c_str(), elsewhere.c_str(), FALSE));
    ASSERT_TRUE(WriteDefaultValue(HKEY_CLASSES_ROOT, Text(kUninstallKey) + "\\INFNAME", Text(elsewhere)));

    EXPECT_EQ(medium_->Run(std::string("/S /@") + kUninstallKey), 0);

    EXPECT_FALSE(test::FileExistsAt(target_ + "\\driver.sys"));
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, kUninstallKey));
    // The removal succeeds and the product's files and key go, but the copy the slot named is not
    // deleted.
    EXPECT_TRUE(test::FileExistsAt(elsewhere));
}

struct BadRecord {
    const char* name;
    // What is done to the installed record (its path) before the removal.
    void (*spoil)(const std::string& record, const std::string& key);
};

// RemovalRun's SetUp and TearDown, with one BadRecord for each instance.
class BadRecordRemoval : public RemovalRun, public testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecordRemoval, NeverCrashesNorDeletesWhatTheRecordsDoNotName)
{
    MakeMedium();
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    test::WriteFileBytes(destination_ / "bystander.txt", "bystander");
    // The record is spoiled after the installation and before the removal; the spoiler gets the
    // record's path from the slot and the product key.
    GetParam().spoil(SlotValue(kUninstallKey, "INFNAME"), kUninstallKey);

    test::MessageBoxAnswerer answerer(IDOK);
    // Not silent, so any box is shown and then answered by the answerer.
    int code = medium_->Run(std::string("/@") + kUninstallKey);

    // Only success (0) or failure (1603) passes; a crash or any other code fails the test.
    EXPECT_TRUE(code == 0 || code == 1603) << code;
    EXPECT_EQ(test::ReadFileBytes(destination_ / "bystander.txt"), "bystander");
    EXPECT_EQ(IniValue(ini_, "Pen", "Other"), "1");
    EXPECT_TRUE(HasValue(kValues, "Kept"));
    // Any box that says the records cannot be found must carry exactly this text.
    for (const std::string& text : answerer.Texts()) {
        if (text.find("cannot be found") != std::string::npos) {
            EXPECT_EQ(text, "The Setupext.Inf file cannot be found. Please verify the distribution diskette.");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadRecordRemoval,
    testing::Values(
        BadRecord{"CutShort",
                  [](const std::string& record, const std::string&) {
                      std::string content = test::ReadFileBytes(record);
                      // Keeps the first half, size / 2 rounded down: a 301-byte record keeps 150
                      // bytes.
                      test::WriteFileBytes(record, content.substr(0, content.size() / 2));
                  }},
        BadRecord{"EditedByHand",
                  [](const std::string& record, const std::string&) {
                      std::string content = test::ReadFileBytes(record);
                      // Every 13th byte from byte 7 becomes one of six characters picked by i % 6:
                      // byte 7 gets the second ("), byte 20 the third (=) and byte 33 the fourth
                      // ([).
                      for (size_t i = 7; i < content.size(); i += 13)
                          content[i] = ",\"=[]\\"[i % 6];
                      test::WriteFileBytes(record, content);
                  }},
        BadRecord{"MissingRecordFile",
                  [](const std::string& record, const std::string&) { DeleteFileA(record.c_str()); }},
        BadRecord{"NoItemRegistered",
                  [](const std::string&, const std::string& key) {
                      // The slot and record stay, but no App subslot names an installed item.
                      DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key + "\\INFNAME\\App1"));
                      DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key + "\\INFNAME\\App2"));
                  }}),
    [](const testing::TestParamInfo<BadRecord>& info) { return std::string(info.param.name); });

TEST_F(RemovalRun, NothingToRemoveTellsTheRecordsCannotBeFound)
{
    MakeMedium();
    ASSERT_EQ(medium_->Run("/S /NODRV"), 0);
    DeleteFileA(SlotValue(kUninstallKey, "INFNAME").c_str());

    test::MessageBoxAnswerer answerer(IDOK);
    // Exit code 1603 with exactly one box.
    EXPECT_EQ(RunUninstallShortcut(), 1603);
    ASSERT_EQ(answerer.Texts().size(), 1u);
    EXPECT_EQ(answerer.Texts()[0], "The Setupext.Inf file cannot be found. Please verify the distribution diskette.");
    EXPECT_EQ(answerer.Captions()[0], "Uninstall");
}

// A script without a program group still gets its uninstall shortcut: in
// the programs folder itself (of all users, as a script without
// DefPMGroup asks), which its removal leaves in place.
TEST(UninstallShortcut, WithoutAGroupItLiesInTheProgramsFolder)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    test::ScratchFolder destination("nogroup");
    const std::string target = destination / "Product";
    const std::string key = "SetupExt\\Removal Groupless";
    // A script without DefPMGroup puts the shortcut in the all-users programs folder.
    const std::string programs = test::ShellFolderPath(CSIDL_COMMON_PROGRAMS);
    const std::string link = programs + "\\Remove Groupless.LNK";
    // A link left over from an earlier run is deleted first, so a loaded link shows this
    // installation made it.
    DeleteFileA(link.c_str());
    test::Medium medium("[App]\nDefDir=" + target +
                        "\nProduceName=Removal Groupless\nUnInstall=Remove Groupless\n"
                        "[SrcDirs]\n1=.\n[DstDirs]\n1=.\n[SetupApps]\nMain=1,MainItem,MainFiles\n"
                        "[MainItem]\nDefInstall=Y\n[MainFiles]\nMain,1-1:main.dat,1:main.dat,N,Y,0\n");
    medium.AddFile("main.dat", "main");
    ASSERT_EQ(medium.Run("/S /NODRV"), 0);

    test::LinkInfo info = test::ReadLink(link);
    ASSERT_TRUE(info.loaded) << "no uninstall shortcut " << link;
    // The arguments name the key made from ProduceName.
    EXPECT_EQ(info.arguments, " /@" + key);
    EXPECT_EQ(info.description, "Remove Groupless");

    EXPECT_EQ(test::RunAndWait("\"" + test::ProgramPath("run_link") + "\" \"" + link + "\"", 120000,
                               medium.Path().c_str()),
              0);
    EXPECT_FALSE(test::FileExistsAt(link));
    EXPECT_FALSE(FolderExists(Text(target)));
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, key));
    // The removal takes its link and the target but leaves the programs folder itself.
    EXPECT_TRUE(FolderExists(Text(programs)));
    // Clears the key in case the removal left it.
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key));
    CoUninitialize();
}

// The picture copies the installation makes for the uninstaller's
// background are exactly those its removal deletes: a logo mask without a
// logo picture (never drawn) is not copied, so no file of the installer's
// own keeps the folder and the removal tells a complete success.
struct PictureCase {
    const char* name;
    // Lines added to [App] that name the pictures.
    const char* app;
    // Pictures expected in the target, each with its own name as its content.
    std::vector<const char*> copied;
    std::vector<const char*> notCopied;
};

// Lets gtest print a case by its name.
void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class PictureCopies : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureCopies, GoWithTheRemoval)
{
    const PictureCase& c = GetParam();
    test::ScratchFolder destination("pictures");
    const std::string target = destination / "Product";
    const std::string key = "SetupExt\\Removal Pictures";
    test::Medium medium("[App]\nDefDir=" + target + "\nDefPMGroup=Removal Pictures,0\nNoPMInfo=Y\n" + c.app +
                        "[SrcDirs]\n1=.\n[DstDirs]\n1=.\n[SetupApps]\nMain=1,MainItem,MainFiles\n"
                        "[MainItem]\nDefInstall=Y\n[MainFiles]\nMain,1-1:main.dat,1:main.dat,N,Y,0\n");
    medium.AddFile("main.dat", "main");
    // Each picture holds its own name, so a copy is checked by its bytes.
    for (const char* name : {"logo.bmp", "mask.bmp", "back.bmp"})
        medium.AddFile(name, name);
    {
        test::MessageBoxAnswerer answerer(IDOK);
        ASSERT_EQ(medium.Run("/NODRV"), 0);
    }
    for (const char* name : c.copied)
        EXPECT_EQ(test::ReadFileBytes(target + "\\" + name), name) << name;
    for (const char* name : c.notCopied)
        EXPECT_FALSE(test::FileExistsAt(target + "\\" + name)) << name;

    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(medium.Run("/@" + key), 0);

    // On failure the message lists what kept the folder.
    EXPECT_FALSE(FolderExists(Text(target))) << testing::PrintToString(test::NamesIn(target));
    ASSERT_EQ(answerer.Texts().size(), 1u);
    // The complete-success text shows that no file of the installer's own kept the folder.
    EXPECT_EQ(answerer.Texts()[0], "The software has been successfully removed and deleted..");
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key));
    test::RemoveTree(ProgramsFolder() + "\\Removal Pictures");
}

// MaskWithoutLogo copies no mask. LogoAndMask copies both pictures. BackgroundAndMask copies only
// the background, because there is still no logo for the mask.
INSTANTIATE_TEST_SUITE_P(
    Removal, PictureCopies,
    testing::Values(PictureCase{"MaskWithoutLogo", "LogoBmpMaskName=mask.bmp\n", {}, {"mask.bmp"}},
                    PictureCase{"LogoAndMask", "LogoBmpName=logo.bmp\nLogoBmpMaskName=mask.bmp\n",
                                {"logo.bmp", "mask.bmp"}, {}},
                    PictureCase{"BackgroundAndMask", "BkBmpName=back.bmp,0\nLogoBmpMaskName=mask.bmp\n",
                                {"back.bmp"}, {"mask.bmp"}}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// A driver product removes the earlier installations registered under
// "SetupExt" before it copies its files, except those whose key name
// contains "Software"; a product that is no driver removes nothing.
class EarlierInstallations : public RemovalRun {
protected:
    // Installs one product silently into its own folder in the scratch folder, grouped under
    // kOuterGroup, with the AppType given; main.dat holds the product's name. Each medium stays in
    // media_ for the whole test.
    std::string InstallProduct(const std::string& product, const std::string& appType)
    {
        std::string folder = destination_ / product;
        media_.push_back(std::make_unique<test::Medium>(
            "[App]\nDefDir=" + folder + "\nDefPMGroup=\"" + kOuterGroup + "\\" + product +
            "\",0\nProduceName=" + product + "\nAppType=" + appType + "\nUnInstall=Remove " + product +
            "\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n[SetupApps]\nMain=1,MainItem,MainFiles\n"
            "[MainItem]\nDefInstall=Y\n[MainFiles]\nMain,1-1:main.dat,1:main.dat,N,Y,0\n"));
        media_.back()->AddFile("main.dat", product);
        EXPECT_EQ(media_.back()->Run("/S /NODRV"), 0);
        return folder;
    }

    std::vector<std::unique_ptr<test::Medium>> media_;
};

TEST_F(EarlierInstallations, DriverProductRemovesThemFirst)
{
    std::string tool = InstallProduct("Removal Tool", "Application");
    std::string software = InstallProduct("Removal Software", "Application");
    ASSERT_TRUE(test::FileExistsAt(tool + "\\main.dat"));

    // This driver product removes Removal Tool before copying; Removal Software stays because its
    // key name contains "Software".
    std::string driver = InstallProduct("Removal Driver", "Tablet Driver");

    EXPECT_FALSE(test::FileExistsAt(tool + "\\main.dat"));
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, "SetupExt\\Removal Tool"));
    EXPECT_TRUE(test::FileExistsAt(software + "\\main.dat"));
    EXPECT_TRUE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, "SetupExt\\Removal Software"));
    EXPECT_TRUE(test::FileExistsAt(driver + "\\main.dat"));
    EXPECT_TRUE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, "SetupExt\\Removal Driver"));

    // Installing the driver again removes its own earlier installation
    // first, and registers it once more.
    InstallProduct("Removal Driver", "Tablet Driver");
    EXPECT_TRUE(test::FileExistsAt(driver + "\\main.dat"));
    // The earlier record is removed before the new one is written, so INFNAME01 is never taken.
    EXPECT_EQ(SlotValue("SetupExt\\Removal Driver", "INFNAME01"), "<none>");
}

TEST_F(EarlierInstallations, OtherProductsRemoveNothing)
{
    std::string tool = InstallProduct("Removal Tool", "Application");
    // "driver" in another case is not a driver product.
    InstallProduct("Removal Software", "driver");
    // The earlier product's file and key are both still there.
    EXPECT_TRUE(test::FileExistsAt(tool + "\\main.dat"));
    EXPECT_TRUE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, "SetupExt\\Removal Tool"));
}

}  // namespace
