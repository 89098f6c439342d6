// The classic dialogs of the real Quorvex.exe, driven as a user drives them:
// pointer clicks and keys through the X server, the dialogs found by the
// controls they hold, the outcome read from the files and registry the run
// leaves. Pictures of dialog 2, the progress dialog and dialog 7 stay in
// build/ for people to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "base/registry.h"
#include "ui/meter_control.h"
#include "ui/resource_ids.h"
#include "win32/support/copy_engine_support.h"
#include "win32/support/installer_window_support.h"
#include "win32/support/medium.h"
#include "win32/support/registry_scope.h"
#include "win32/support/support.h"
#include "win32/support/windows_support.h"

using namespace quorvex;

namespace {

// Must match the Caption line AppSection writes, since the titles of dialogs 2, 7 and 8, the
// progress dialog and the disk prompt are compared with it.
const char kCaption[] = "Dialog Tablet Setup";
const char kInstallDone[] =
    "Setup has installed the software successfully and added the application(s) to the Program Manager.";
// Asked by Cancel in a progress dialog and by "&Abort Setup" in dialog 7, for installations and
// removals alike.
const char kConfirmCancel[] = "Setup has not completed installing the software. Are you sure you want to cancel?";

// Builds the [App], [Disks], [SrcDirs] and [DstDirs] sections of a setup script, with one disk
// labelled "Disk 1". Each test appends its own [SetupApps] and item sections. The disk prompt test
// edits the "1=Disk 1" text, so it has to stay as written.
std::string AppSection(const std::string& destination, const std::string& product = "Dialog Tablet")
{
    return "[App]\nAppName=\"" + product + "\"\nCaption=" + kCaption + "\nDefDir=" + destination +
           "\nDefPMGroup=" + product + "\nProduceName=" + product + "\nNoPMInfo=Y\n[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n";
}

// Waits for the outcome message box, checks its text and closes it with its
// OK button.
void ExpectOutcome(const test::RunningInstaller& run, const std::string& text, const char* caption = "Setup")
{
    HWND box = run.WaitForMessageBox();
    ASSERT_NE(box, nullptr) << "no outcome message";
    EXPECT_EQ(test::ControlText(box, 0xFFFF), text);
    EXPECT_EQ(test::WindowText(box), caption);
    EXPECT_TRUE(test::PressToClose(box, IDOK));
}

// Clears an edit control and types a new text into it.
void Retype(HWND dialog, int edit, const std::string& text)
{
    // The click gives the edit the focus. End, then shift+Home, selects all its text, and Delete
    // removes it.
    test::ClickControl(GetDlgItem(dialog, edit));
    test::PressKeys("End shift+Home Delete");
    // Keys reach the dialog asynchronously, so the test waits for the edit to empty instead of
    // reading it at once.
    EXPECT_TRUE(test::WaitUntil([&] { return test::ControlText(dialog, edit).empty(); }));
    // An empty edit must disable OK before typing starts.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK))) << "OK stays enabled with an empty edit";
    test::TypeText(text);
    EXPECT_TRUE(test::WaitUntil([&] { return test::ControlText(dialog, edit) == text; }))
        << "typed: " << test::ControlText(dialog, edit);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
}

void ClickBox(HWND dialog, int box)
{
    // Clicks 6 by 8 pixels into the box control for the given visible slot, counted from
    // IDC_ITEM_BOX_FIRST.
    test::ClickControlAt(GetDlgItem(dialog, IDC_ITEM_BOX_FIRST + box), 6, 8);
}

std::string BoxText(HWND dialog, int box)
{
    return test::ControlText(dialog, IDC_ITEM_BOX_FIRST + box);
}

// Every dialog of the run keeps AutoPlay off while it is up.
bool HoldsOffAutoPlay(HWND dialog)
{
    // QueryCancelAutoPlay is the shell's registered message. A window that answers 1 to it cancels
    // AutoPlay.
    return SendMessageA(dialog, RegisterWindowMessageA("QueryCancelAutoPlay"), 0, 0) == 1;
}

bool Shown(HWND dialog, int id)
{
    // Turns the BOOL from IsWindowVisible into a plain bool for EXPECT_TRUE and EXPECT_FALSE.
    return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE;
}

// Five items, two of them tablet drivers of the two kinds, one far too big
// for any disk.
std::string FiveItemScript(const std::string& destination)
{
    // Five items fill one more than the four boxes, which forces the scroll bar. Fonts starts
    // unchecked through DefInstall=N, and Huge's SpaceNeeded cannot fit on the drive.
    return AppSection(destination) +
           "[SetupApps]\n"
           "Serial driver=1,SerialItem,SerialFiles,,,,,,\n"
           "USB driver=2,UsbItem,UsbFiles,,,,,,\n"
           "Control panel=3,PanelItem,PanelFiles,,,,,,\n"
           "Huge extras=4,HugeItem,HugeFiles,,,,,,\n"
           "Fonts=5,FontsItem,FontsFiles,,,,,,\n"
           "[SerialItem]\nDefInstall=Y\nDeviceType=1\n[SerialFiles]\nSerial,1-1:serial.sys,1:serial.sys,N,Y,0\n"
           "[UsbItem]\nDefInstall=Y\nDeviceType=2\n[UsbFiles]\nUSB,1-1:usb.sys,1:usb.sys,N,Y,0\n"
           "[PanelItem]\nDefInstall=Y\n[PanelFiles]\nPanel,1-1:panel.exe,1:panel.exe,N,Y,0\n"
           "[HugeItem]\nDefInstall=Y\nSpaceNeeded=2000000000\n[HugeFiles]\nHuge,1-1:huge.dat,1:huge.dat,N,Y,0\n"
           "[FontsItem]\nDefInstall=N\n[FontsFiles]\nFonts,1-1:fonts.dat,1:fonts.dat,N,Y,0\n";
}

TEST(ClassicDialogs, ComponentsAndFolderChosenInDialogTwo)
{
    test::ScratchFolder destination("dest");
    const std::string defaultFolder = destination / "Default";
    const std::string typedFolder = destination / "Typed Place";
    // Each medium file holds its own name as content, so the reads below tell which file arrived
    // where.
    test::Medium medium(FiveItemScript(defaultFolder));
    for (const char* name : {"serial.sys", "usb.sys", "panel.exe", "huge.dat", "fonts.dat"})
        medium.AddFile(name, name);

    // Without /NODRV: no tablet is found, so both drivers can be chosen.
    test::RunningInstaller run(medium, "");
    // Dialog 2 is found by its Edit control with IDC_FOLDER_EDIT.
    HWND dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(dialog, nullptr) << "dialog 2 did not appear";
    EXPECT_EQ(test::WindowText(dialog), kCaption);
    EXPECT_EQ(test::ControlText(dialog, IDC_FOLDER_EDIT), defaultFolder);
    EXPECT_TRUE(HoldsOffAutoPlay(dialog));
    // Four boxes show five items, so the scroll range is 0 to 1, one step that brings the fifth
    // item in.
    for (int box = 0; box < 4; ++box)
        EXPECT_TRUE(Shown(dialog, IDC_ITEM_BOX_FIRST + box)) << box;
    EXPECT_EQ(BoxText(dialog, 0), "Serial driver");
    EXPECT_EQ(BoxText(dialog, 3), "Huge extras");
    ASSERT_TRUE(Shown(dialog, IDC_ITEM_SCROLL));
    int low = -1, high = -1;
    GetScrollRange(GetDlgItem(dialog, IDC_ITEM_SCROLL), SB_CTL, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1);
    EXPECT_TRUE(test::SaveWindowPicture(dialog, test::PictureFolder() + "\\dialog-components.bmp"));

    // The huge item is selected: there is not enough space, and dialog 2
    // comes back.
    ASSERT_TRUE(test::IsChecked(dialog, IDC_ITEM_BOX_FIRST + 3));
    EXPECT_TRUE(test::PressToClose(dialog, IDOK));
    HWND space = run.WaitForMessageBox();
    ASSERT_NE(space, nullptr) << "no message about the space";
    std::string spaceText = test::ControlText(space, 0xFFFF);
    // rfind with position 0 tests that the text starts with "Drive ". The drive name itself is not
    // compared, only the prefix and the fixed sentence.
    EXPECT_EQ(spaceText.rfind("Drive ", 0), 0u) << spaceText;
    EXPECT_NE(spaceText.find("Setup requires a minimum of 2000000000K. Please select another drive."), std::string::npos)
        << spaceText;
    EXPECT_EQ(test::WindowText(space), "Setup");
    EXPECT_TRUE(test::PressToClose(space, IDOK));
    dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(dialog, nullptr) << "dialog 2 did not come back";

    // Serial, then USB: the serial driver gives way.
    ClickBox(dialog, 0);
    EXPECT_TRUE(test::WaitUntil([&] { return test::IsChecked(dialog, IDC_ITEM_BOX_FIRST); }));
    ClickBox(dialog, 1);
    EXPECT_TRUE(test::WaitUntil([&] {
        return test::IsChecked(dialog, IDC_ITEM_BOX_FIRST + 1) && !test::IsChecked(dialog, IDC_ITEM_BOX_FIRST);
    })) << "checking the USB driver left the serial driver selected";
    // Unchecking the huge item removes its space request before the next OK.
    ClickBox(dialog, 3);
    EXPECT_TRUE(test::WaitUntil([&] { return !test::IsChecked(dialog, IDC_ITEM_BOX_FIRST + 3); }));

    // The scroll bar's arrows show the fifth item and the first again.
    HWND scroll = GetDlgItem(dialog, IDC_ITEM_SCROLL);
    RECT bar{};
    GetWindowRect(scroll, &bar);
    // The bar's rectangle is in screen coordinates, but only its width and height are used. This
    // click lands in the middle, 4 pixels above the bottom edge, on the down arrow.
    test::ClickControlAt(scroll, (bar.right - bar.left) / 2, bar.bottom - bar.top - 4);
    EXPECT_TRUE(test::WaitUntil([&] { return BoxText(dialog, 3) == "Fonts"; })) << BoxText(dialog, 3);
    // After one step the first box shows the USB driver, checked, so a box's check state follows
    // the item it shows.
    EXPECT_EQ(BoxText(dialog, 0), "USB driver");
    EXPECT_TRUE(test::IsChecked(dialog, IDC_ITEM_BOX_FIRST));
    test::ClickControlAt(scroll, (bar.right - bar.left) / 2, 4);
    EXPECT_TRUE(test::WaitUntil([&] { return BoxText(dialog, 0) == "Serial driver"; })) << BoxText(dialog, 0);
    // Scrolling back shows the serial driver again with the state it was given when the USB driver
    // was chosen.
    EXPECT_FALSE(test::IsChecked(dialog, IDC_ITEM_BOX_FIRST)) << "the serial driver shows checked after scrolling back";

    Retype(dialog, IDC_FOLDER_EDIT, typedFolder);
    EXPECT_TRUE(test::PressToClose(dialog, IDOK));
    ExpectOutcome(run, kInstallDone);
    EXPECT_EQ(run.WaitForExit(), 0);

    EXPECT_EQ(test::ReadFileBytes(typedFolder + "\\usb.sys"), "usb.sys");
    EXPECT_EQ(test::ReadFileBytes(typedFolder + "\\panel.exe"), "panel.exe");
    for (const char* name : {"serial.sys", "huge.dat", "fonts.dat"})
        EXPECT_FALSE(test::FileExistsAt(typedFolder + "\\" + name)) << name;
    // The default folder was never made, because only the retyped folder was used.
    EXPECT_FALSE(test::FileExistsAt(defaultFolder));
    // Removes the record the installation left under HKEY_CLASSES_ROOT, so that later tests start
    // without it.
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text("SetupExt\\Dialog Tablet"));
}

// Folders that cannot be made: string 8 tells why dialog 2 comes back,
// which it would otherwise do without a word (README, "Two deliberate
// choices in the installation flows").
TEST(ClassicDialogs, AFolderThatCannotBeMadeIsToldBeforeDialogTwoComesBack)
{
    test::ScratchFolder destination("dest");
    const std::string blocker = destination / "blocker";
    test::WriteFileBytes(blocker, "a file where a folder is asked for");
    // "Sub" would have to be made inside a file, so CreateFolderTree cannot succeed for this
    // destination.
    const std::string impossible = blocker + "\\Sub";
    test::Medium medium(AppSection(impossible) +
                        "[SetupApps]\nTool=1,ToolItem,ToolFiles,,,,,,\n[ToolItem]\nDefInstall=Y\nSpaceNeeded=1\n"
                        "[ToolFiles]\nTool,1-1:tool.txt,1:tool.txt,N,Y,0\n");
    medium.AddFile("tool.txt", "tool");

    test::RunningInstaller run(medium, "/NODRV");
    HWND dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(dialog, nullptr) << "dialog 2 did not appear";
    EXPECT_TRUE(test::PressToClose(dialog, IDOK));
    HWND box = run.WaitForMessageBox();
    ASSERT_NE(box, nullptr) << "no message about the folders";
    EXPECT_EQ(test::ControlText(box, 0xFFFF),
              "The " + impossible + " directory cannot be created. Enter another directory or try another drive.");
    EXPECT_EQ(test::WindowText(box), "Setup");
    EXPECT_TRUE(test::PressToClose(box, IDOK));
    dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(dialog, nullptr) << "dialog 2 did not come back";
    // The returning dialog shows the folder that failed, so the user can edit it.
    EXPECT_EQ(test::ControlText(dialog, IDC_FOLDER_EDIT), impossible);
    EXPECT_TRUE(test::PressToClose(dialog, IDCANCEL));
    EXPECT_EQ(run.WaitForExit(), 0);
    // The blocking file keeps its content: the failed attempt neither overwrote nor removed it.
    EXPECT_EQ(test::ReadFileBytes(blocker), "a file where a folder is asked for");
}

// "&Cancel" in dialog 2 ends the run before anything is done: no folder,
// no file, no record, no message, exit code 0; programs that wait for the
// end of an installation still hear of it, with code 0.
TEST(ClassicDialogs, CancelInDialogTwoInstallsNothingAndStillBroadcastsTheEnd)
{
    // Clears any record of this product left earlier, so the final key check sees only this run's
    // effects.
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text("SetupExt\\Dialog Tablet"));
    test::ScratchFolder destination("dest");
    const std::string target = destination / "Cancelled";
    test::Medium medium(AppSection(target) + "[SetupApps]\nTool=1,ToolItem,ToolFiles,,,,,,\n[ToolItem]\nDefInstall=Y\n"
                                             "[ToolFiles]\nTool,1-1:tool.txt,1:tool.txt,N,Y,0\n");
    medium.AddFile("tool.txt", "tool");
    // The listener exists before the run starts, so it can receive every broadcast of the run.
    test::BroadcastListener listener("Korvane_InstallStatus");

    test::RunningInstaller run(medium, "/NODRV");
    HWND dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(dialog, nullptr) << "dialog 2 did not appear";
    EXPECT_TRUE(test::PressToClose(dialog, IDCANCEL));
    // A message box would hold the run until the wait runs out (-2).
    EXPECT_EQ(run.WaitForExit(), 0);

    // Exactly two broadcasts arrive within 5000 ms, and both carry 0 as their WPARAM.
    EXPECT_EQ(listener.WaitForMessages(2, 5000), std::vector<WPARAM>({0, 0}));
    EXPECT_FALSE(FolderExists(Text(target)));
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, "SetupExt\\Dialog Tablet"));
}

// One item with many files: long enough a run to press Cancel in.
std::string ManyFilesScript(const std::string& destination, int files, const std::string& product = "Dialog Tablet")
{
    // Every entry copies the one medium file same.txt to its own name fN.txt, so a single file on
    // the medium serves any count.
    std::string script = AppSection(destination, product) +
                         "[SetupApps]\nMany files=1,ManyItem,ManyFiles,,,,,,\n[ManyItem]\nDefInstall=Y\n[ManyFiles]\n";
    for (int i = 0; i < files; ++i)
        script += "F" + std::to_string(i) + ",1-1:same.txt,1:f" + std::to_string(i) + ".txt,N,Y,0\n";
    return script;
}

TEST(ClassicDialogs, CancelInTheProgressDialogStopsAtTheNextFile)
{
    // Enough files that the run is still copying when the questions have
    // been answered; it ends at the cancel, so more files cost no time.
    constexpr int kFiles = 10000;
    test::ScratchFolder destination("dest");
    const std::string target = destination / "Many";
    test::Medium medium(ManyFilesScript(target, kFiles));
    medium.AddFile("same.txt", "same");

    test::RunningInstaller run(medium, "/NODRV");
    HWND dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(dialog, nullptr) << "dialog 2 did not appear";
    // One item: its box alone, disabled and checked, without frame or scroll bar.
    EXPECT_TRUE(Shown(dialog, IDC_ITEM_BOX_FIRST));
    // A single item cannot be left out, so its box is disabled and checked.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_ITEM_BOX_FIRST)));
    EXPECT_TRUE(test::IsChecked(dialog, IDC_ITEM_BOX_FIRST));
    for (int id : {IDC_ITEM_BOX_FIRST + 1, IDC_ITEM_BOX_FIRST + 2, IDC_ITEM_BOX_FIRST + 3, IDC_ITEM_FRAME,
                   IDC_ITEM_SCROLL, IDC_ITEM_SEPARATOR})
        EXPECT_FALSE(Shown(dialog, id)) << id;
    EXPECT_TRUE(test::PressToClose(dialog, IDOK));

    // The progress dialog is found by its meter control, registered with the meter window class.
    HWND progress = run.WaitForDialog(IDC_PROGRESS_METER, METER_WINDOW_CLASS);
    ASSERT_NE(progress, nullptr) << "the progress dialog did not appear";
    HWND meter = GetDlgItem(progress, IDC_PROGRESS_METER);
    // Asks the meter for its current position each time it is called.
    auto position = [&] { return static_cast<int>(SendMessageA(meter, kMeterGetPosition, 0, 0)); };
    EXPECT_EQ(test::WindowText(progress), kCaption);
    EXPECT_EQ(test::ControlText(progress, IDC_PROGRESS_LINE), "Copy File ...");
    EXPECT_TRUE(HoldsOffAutoPlay(progress));
    // The meter's range equals the file count, so it advances one step per file.
    EXPECT_EQ(SendMessageA(meter, kMeterGetRange, 0, 0), kFiles);
    EXPECT_TRUE(test::WaitUntil([&] { return position() > 0; }));
    // The current file line begins with "F", the prefix of every entry name in ManyFilesScript.
    EXPECT_EQ(test::ControlText(progress, IDC_PROGRESS_FILE).rfind("F", 0), 0u);
    EXPECT_TRUE(test::SaveWindowPicture(progress, test::PictureFolder() + "\\dialog-progress.bmp"));

    // No keeps the run going.
    test::ClickControl(GetDlgItem(progress, IDCANCEL));
    HWND question = run.WaitForMessageBox();
    ASSERT_NE(question, nullptr) << "Cancel asked nothing";
    EXPECT_EQ(test::ControlText(question, 0xFFFF), kConfirmCancel);
    EXPECT_EQ(test::WindowText(question), "Setup");
    // Taken while the question is open. After No, the position has to pass it by more than 5 to
    // show that copying resumed.
    const int atQuestion = position();
    EXPECT_TRUE(test::PressToClose(question, IDNO));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(progress, IDCANCEL)));
    EXPECT_TRUE(test::WaitUntil([&] { return position() > atQuestion + 5; })) << "the run stopped after No";

    // Yes stops it at the next file.
    test::ClickControl(GetDlgItem(progress, IDCANCEL));
    question = run.WaitForMessageBox();
    ASSERT_NE(question, nullptr) << "Cancel asked nothing the second time";
    // A position between 0 and kFiles, checked below, shows that Yes came in the middle of the
    // copying.
    const int atYes = position();
    EXPECT_TRUE(test::PressToClose(question, IDYES));
    // The files copied until then are taken back, and the outcome says so.
    ExpectOutcome(run, "The software has not been installed. Setup has taken back the changes it had made: the "
                       "system is as it was before Setup ran.");
    EXPECT_EQ(run.WaitForExit(), 1603);
    EXPECT_FALSE(IsWindow(progress)) << "the progress dialog outlived the cancelled pass";
    EXPECT_GT(atYes, 0);
    EXPECT_LT(atYes, kFiles);
    // Not even the destination folder remains after the rollback.
    EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES) << "the cancelled run's copies stay";
}

TEST(ClassicDialogs, DiskPromptTakesANewSourceFolderForTheRestOfTheRun)
{
    test::ScratchFolder destination("dest");
    const std::string target = destination / "Disk";
    std::string script = AppSection(target);
    // Replaces the 8 characters of "1=Disk 1" with a quoted label. The prompt shows the label
    // without its quotes.
    script.replace(script.find("1=Disk 1"), 8, "1=\"Second Disk\"");
    script += "[SetupApps]\nTwo files=1,TwoItem,TwoFiles,,,,,,\n[TwoItem]\nDefInstall=Y\n"
              "[TwoFiles]\nFirst,1-1:first.txt,1:first.txt,N,Y,0\nSecond,1-1:second.txt,1:second.txt,N,Y,0\n";
    test::Medium medium(script);
    // Both files sit in a subfolder instead of the medium's root, so the first lookup fails and
    // the prompt appears.
    const std::string elsewhere = medium / "disk2";
    CreateDirectoryA(elsewhere.c_str(), nullptr);
    test::WriteFileBytes(elsewhere + "\\first.txt", "first");
    test::WriteFileBytes(elsewhere + "\\second.txt", "second");

    test::RunningInstaller run(medium, "/NODRV");
    HWND dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(dialog, nullptr) << "dialog 2 did not appear";
    EXPECT_TRUE(test::PressToClose(dialog, IDOK));

    HWND prompt = run.WaitForDialog(IDC_SOURCE_EDIT, "Edit");
    ASSERT_NE(prompt, nullptr) << "no disk prompt for the missing source";
    EXPECT_EQ(test::WindowText(prompt), kCaption);
    EXPECT_EQ(test::ControlText(prompt, IDC_DISK_LABEL), "Second Disk");
    EXPECT_TRUE(HoldsOffAutoPlay(prompt));
    // The prompt offers the medium's own folder until the user retypes it.
    EXPECT_EQ(test::ControlText(prompt, IDC_SOURCE_EDIT), medium.Path());
    Retype(prompt, IDC_SOURCE_EDIT, elsewhere);
    EXPECT_TRUE(test::PressToClose(prompt, IDOK));

    // Both files come from the new folder: no second prompt.
    ExpectOutcome(run, kInstallDone);
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(test::ReadFileBytes(target + "\\first.txt"), "first");
    EXPECT_EQ(test::ReadFileBytes(target + "\\second.txt"), "second");
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text("SetupExt\\Dialog Tablet"));
}

TEST(ClassicDialogs, VersionConflictAsksAndKeepsTheExistingFile)
{
    test::ScratchFolder destination("dest");
    const std::string target = destination / "Tool";
    test::Medium medium(AppSection(target) + "[SetupApps]\nTool=1,ToolItem,ToolFiles,,,,,,\n[ToolItem]\nDefInstall=Y\n"
                                             "[ToolFiles]\nTool,1-1:tool.exe,1:tool.exe,N,Y,0\n");
    // version_one goes onto the medium and version_two into the destination. The conflict dialog
    // then reports the new file as the older one.
    CopyFileA(test::ProgramPath("version_one").c_str(), (medium / "tool.exe").c_str(), FALSE);
    CreateDirectoryA(target.c_str(), nullptr);
    CopyFileA(test::ProgramPath("version_two").c_str(), (target + "\\tool.exe").c_str(), FALSE);
    // The installed file's bytes, kept to show that "Keep existing" left it untouched.
    const std::string existing = test::ReadFileBytes(target + "\\tool.exe");

    test::RunningInstaller run(medium, "/NODRV");
    HWND dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(dialog, nullptr) << "dialog 2 did not appear";
    EXPECT_TRUE(test::PressToClose(dialog, IDOK));

    HWND conflict = run.WaitForDialog(IDC_EXISTING_LIST, "ListBox");
    ASSERT_NE(conflict, nullptr) << "no version conflict dialog";
    EXPECT_EQ(test::WindowText(conflict), kCaption);
    EXPECT_EQ(test::ControlText(conflict, IDC_CONFLICT_REASON), "The new file is older than the existing file.");
    EXPECT_TRUE(HoldsOffAutoPlay(conflict));
    HWND existingList = GetDlgItem(conflict, IDC_EXISTING_LIST);
    HWND newList = GetDlgItem(conflict, IDC_NEW_LIST);
    // Each list needs at least three lines, because the click below aims at the third.
    ASSERT_GT(SendMessageA(existingList, LB_GETCOUNT, 0, 0), 2);
    ASSERT_GT(SendMessageA(newList, LB_GETCOUNT, 0, 0), 2);
    EXPECT_TRUE(test::SaveWindowPicture(conflict, test::PictureFolder() + "\\dialog-conflict.bmp"));

    // Choosing a line in one list chooses the same line in the other.
    const int lineHeight = static_cast<int>(SendMessageA(existingList, LB_GETITEMHEIGHT, 0, 0));
    // Aims 2 pixels down, then at the middle of line index 2. With a line height of 16 that is 2 +
    // 32 + 8 = 42.
    test::ClickControlAt(existingList, 30, 2 + lineHeight * 2 + lineHeight / 2);
    EXPECT_TRUE(test::WaitUntil([&] {
        return SendMessageA(existingList, LB_GETCURSEL, 0, 0) == 2 && SendMessageA(newList, LB_GETCURSEL, 0, 0) == 2;
    })) << SendMessageA(existingList, LB_GETCURSEL, 0, 0) << " " << SendMessageA(newList, LB_GETCURSEL, 0, 0);

    EXPECT_TRUE(test::PressToClose(conflict, IDC_KEEP_EXISTING));
    ExpectOutcome(run, kInstallDone);
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(test::ReadFileBytes(target + "\\tool.exe"), existing);
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text("SetupExt\\Dialog Tablet"));
}

// "&Abort Setup" asks first: No leaves dialog 7 waiting for an answer and
// the run goes on with it; "&Install new file" then puts the older file of
// the medium over the newer one.
TEST(ClassicDialogs, VersionConflictAbortRefusedThenTheNewFileReplacesTheNewerOne)
{
    test::ScratchFolder destination("dest");
    const std::string target = destination / "Tool";
    test::Medium medium(AppSection(target) + "[SetupApps]\nTool=1,ToolItem,ToolFiles,,,,,,\n[ToolItem]\nDefInstall=Y\n"
                                             "[ToolFiles]\nTool,1-1:tool.exe,1:tool.exe,N,Y,0\n");
    CopyFileA(test::ProgramPath("version_one").c_str(), (medium / "tool.exe").c_str(), FALSE);
    CreateDirectoryA(target.c_str(), nullptr);
    CopyFileA(test::ProgramPath("version_two").c_str(), (target + "\\tool.exe").c_str(), FALSE);
    // The two files must differ, or the final comparison would prove nothing.
    const std::string older = test::ReadFileBytes(medium / "tool.exe");
    ASSERT_NE(test::ReadFileBytes(target + "\\tool.exe"), older);

    test::RunningInstaller run(medium, "/NODRV");
    HWND dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
    ASSERT_NE(dialog, nullptr) << "dialog 2 did not appear";
    EXPECT_TRUE(test::PressToClose(dialog, IDOK));
    HWND conflict = run.WaitForDialog(IDC_EXISTING_LIST, "ListBox");
    ASSERT_NE(conflict, nullptr) << "no version conflict dialog";
    EXPECT_EQ(test::ControlText(conflict, IDC_CONFLICT_REASON), "The new file is older than the existing file.");

    // A plain click, not PressToClose, because after No the dialog has to stay open.
    test::ClickControl(GetDlgItem(conflict, IDC_ABORT_SETUP));
    HWND question = run.WaitForMessageBox();
    ASSERT_NE(question, nullptr) << "Abort Setup asked nothing";
    EXPECT_EQ(test::ControlText(question, 0xFFFF), kConfirmCancel);
    EXPECT_EQ(test::WindowText(question), "Setup");
    EXPECT_TRUE(test::PressToClose(question, IDNO));
    EXPECT_TRUE(IsWindow(conflict) && IsWindowVisible(conflict)) << "No closed dialog 7";

    // Had No aborted the run, it would end with string 5 and keep the file.
    EXPECT_TRUE(test::PressToClose(conflict, IDC_INSTALL_NEW));
    ExpectOutcome(run, kInstallDone);
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(test::ReadFileBytes(target + "\\tool.exe"), older);
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text("SetupExt\\Dialog Tablet"));
}

// A file that waits for the next start of Windows (copy mode 5, over a file
// that is there or where none is) makes the outcome the restart question, as
// an item that wants a restart does; Cancel ends the run without a restart.
TEST(ClassicDialogs, FileReplacedAtTheNextStartAsksForTheRestart)
{
    // Runs once over an existing file and once where none exists. Each pass guards
    // PendingFileRenameOperations, the value that holds renames for the next start of Windows.
    for (bool fileThere : {true, false}) {
        SCOPED_TRACE(fileThere ? "over an installed file" : "a new file");
        test::ScopedRegistryValue pendingRenames(HKEY_LOCAL_MACHINE,
                                                 "System\\CurrentControlSet\\Control\\Session Manager",
                                                 "PendingFileRenameOperations");
        test::ScratchFolder destination("dest");
        const std::string target = destination / "Driver";
        test::Medium medium(AppSection(target) + "[SetupApps]\nDriver=1,DriverItem,DriverFiles,,,,,,\n"
                                                 "[DriverItem]\nDefInstall=Y\n"
                                                 "[DriverFiles]\nDriver,1-1:driver.sys,1:driver.sys,N,Y,5\n");
        medium.AddFile("driver.sys", "driver");
        ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
        if (fileThere)
            test::WriteFileBytes(target + "\\driver.sys", "old driver");

        test::RunningInstaller run(medium, "/NODRV");
        HWND dialog = run.WaitForDialog(IDC_FOLDER_EDIT, "Edit");
        ASSERT_NE(dialog, nullptr) << "dialog 2 did not appear";
        EXPECT_TRUE(test::PressToClose(dialog, IDOK));
        HWND question = run.WaitForMessageBox();
        ASSERT_NE(question, nullptr) << "no outcome message";
        EXPECT_EQ(test::ControlText(question, 0xFFFF),
                  "Setup has installed the driver(s) successfully.\nYou need to reboot your system so that the "
                  "driver(s)\nyou just installed will take effect.\n\n\nDo you want to reboot the system?");
        // The question offers Cancel, and pressing it declines the restart.
        EXPECT_NE(GetDlgItem(question, IDCANCEL), nullptr) << "the restart question has no Cancel button";
        EXPECT_TRUE(test::PressToClose(question, IDCANCEL));
        EXPECT_EQ(run.WaitForExit(), 0);
        // The rename waiting for the next start names the destination file.
        EXPECT_NE(test::PendingRenames().find(target + "\\driver.sys"), std::string::npos) << test::PendingRenames();
        // Until the restart the file on disk is the old one, or no file at all.
        if (fileThere)
            EXPECT_EQ(test::ReadFileBytes(target + "\\driver.sys"), "old driver");
        else
            EXPECT_FALSE(test::FileExistsAt(target + "\\driver.sys")) << "the new file arrived before the restart";
        DeleteRegistryTree(HKEY_CLASSES_ROOT, Text("SetupExt\\Dialog Tablet"));
    }
}

TEST(ClassicDialogs, RemovalOfTheComponentsChosenInDialogEight)
{
    // A product name of its own gives this test its own record key, separate from the other tests.
    const char kProduct[] = "Dialog Removal";
    const std::string key = std::string("SetupExt\\") + kProduct;
    test::ScratchFolder destination("dest");
    const std::string target = destination / "Removal";
    test::Medium medium(AppSection(target, kProduct) +
                        "[SetupApps]\nDriver=1,DriverItem,DriverFiles,,,,,,\nManual=2,ManualItem,ManualFiles,,,,,,\n"
                        "[DriverItem]\nDefInstall=Y\n[DriverFiles]\nDriver,1-1:driver.sys,1:driver.sys,N,Y,0\n"
                        "[ManualItem]\nDefInstall=Y\n[ManualFiles]\nManual,1-1:manual.txt,1:manual.txt,N,Y,0\n");
    medium.AddFile("driver.sys", "driver");
    medium.AddFile("manual.txt", "manual");
    {
        // Installed interactively: a silent installation would leave a
        // record that removes silently too.
        test::MessageBoxAnswerer answerer(IDOK);
        ASSERT_EQ(medium.Run("/NODRV"), 0);
        // Exactly one component dialog was answered during the installation.
        EXPECT_EQ(answerer.ComponentDialogsAccepted(), 1);
    }
    ASSERT_TRUE(test::FileExistsAt(target + "\\manual.txt"));

    // "/@" followed by the record key starts the removal of that product.
    test::RunningInstaller run(medium, "/@" + key);
    // Dialog 8 is found by its item frame, because it has no folder edit.
    HWND dialog = run.WaitForDialog(IDC_ITEM_FRAME);
    ASSERT_NE(dialog, nullptr) << "dialog 8 did not appear";
    EXPECT_EQ(GetDlgItem(dialog, IDC_FOLDER_EDIT), nullptr) << "dialog 8 has no folder";
    EXPECT_FALSE(Shown(dialog, IDC_KEEP_FILES));
    EXPECT_TRUE(HoldsOffAutoPlay(dialog));
    EXPECT_EQ(BoxText(dialog, 0), "Driver");
    EXPECT_EQ(BoxText(dialog, 1), "Manual");
    // The manual starts checked, and unchecking it leaves the manual installed.
    EXPECT_TRUE(test::IsChecked(dialog, IDC_ITEM_BOX_FIRST + 1));
    ClickBox(dialog, 1);
    EXPECT_TRUE(test::WaitUntil([&] { return !test::IsChecked(dialog, IDC_ITEM_BOX_FIRST + 1); }));
    EXPECT_TRUE(test::PressToClose(dialog, IDOK));
    ExpectOutcome(run, "The software has been successfully removed and deleted..", "Uninstall");
    EXPECT_EQ(run.WaitForExit(), 0);

    EXPECT_FALSE(test::FileExistsAt(target + "\\driver.sys"));
    EXPECT_EQ(test::ReadFileBytes(target + "\\manual.txt"), "manual");
    // The records stay for the part that is still installed.
    Text record;
    // The INFNAME value of the record stays readable after a partial removal.
    EXPECT_TRUE(ReadDefaultValue(HKEY_CLASSES_ROOT, Text(key + "\\INFNAME"), record, 255));
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key));
}


// "&Cancel" in dialog 8 ends the removal before anything is removed, with
// exit code 0 and no message; a removal broadcasts no install status.
TEST(ClassicDialogs, CancelInDialogEightRemovesNothing)
{
    const char kProduct[] = "Dialog Kept";
    const std::string key = std::string("SetupExt\\") + kProduct;
    test::ScratchFolder destination("dest");
    const std::string target = destination / "Kept";
    test::Medium medium(AppSection(target, kProduct) +
                        "[SetupApps]\nDriver=1,DriverItem,DriverFiles,,,,,,\nManual=2,ManualItem,ManualFiles,,,,,,\n"
                        "[DriverItem]\nDefInstall=Y\n[DriverFiles]\nDriver,1-1:driver.sys,1:driver.sys,N,Y,0\n"
                        "[ManualItem]\nDefInstall=Y\n[ManualFiles]\nManual,1-1:manual.txt,1:manual.txt,N,Y,0\n");
    medium.AddFile("driver.sys", "driver");
    medium.AddFile("manual.txt", "manual");
    {
        test::MessageBoxAnswerer answerer(IDOK);
        ASSERT_EQ(medium.Run("/NODRV"), 0);
    }
    Text record;
    ASSERT_TRUE(ReadDefaultValue(HKEY_CLASSES_ROOT, Text(key + "\\INFNAME"), record, 255));
    test::BroadcastListener listener("Korvane_InstallStatus");

    test::RunningInstaller run(medium, "/@" + key);
    HWND dialog = run.WaitForDialog(IDC_ITEM_FRAME);
    ASSERT_NE(dialog, nullptr) << "dialog 8 did not appear";
    // Both items start checked, so an OK here would remove everything.
    EXPECT_TRUE(test::IsChecked(dialog, IDC_ITEM_BOX_FIRST));
    EXPECT_TRUE(test::IsChecked(dialog, IDC_ITEM_BOX_FIRST + 1));
    EXPECT_TRUE(test::PressToClose(dialog, IDCANCEL));
    EXPECT_EQ(run.WaitForExit(), 0);

    EXPECT_EQ(test::ReadFileBytes(target + "\\driver.sys"), "driver");
    EXPECT_EQ(test::ReadFileBytes(target + "\\manual.txt"), "manual");
    // The INFNAME value names a file, which must still exist after the cancel.
    EXPECT_TRUE(test::FileExistsAt(record.str()));
    Text after;
    EXPECT_TRUE(ReadDefaultValue(HKEY_CLASSES_ROOT, Text(key + "\\INFNAME"), after, 255));
    EXPECT_EQ(after.str(), record.str());
    // The broadcast is sent and answered before the sender goes on, so
    // whatever the run sent has arrived once it has ended.
    EXPECT_TRUE(listener.Received().empty()) << listener.Received().size();
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key));
}

// A removal cancelled in its progress dialog: the question with the
// removal's title, string 32, exit code 1603, and the records stay, so that
// the next removal takes away what is left.
TEST(ClassicDialogs, RemovalCancelledInTheProgressDialogKeepsTheRecordsForAnotherAttempt)
{
    // Enough files that the removal still runs when Cancel is clicked: a
    // removal looks for a running program of each file's name first, which
    // takes it several times as long as copying the file.
    constexpr int kFiles = 400;
    const char kProduct[] = "Dialog Cancelled Removal";
    const std::string key = std::string("SetupExt\\") + kProduct;
    // Clears any record of this product first, so the installation below starts from nothing.
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key));
    test::ScratchFolder destination("dest");
    const std::string target = destination / "Many";
    test::Medium medium(ManyFilesScript(target, kFiles, kProduct));
    medium.AddFile("same.txt", "same");
    {
        test::MessageBoxAnswerer answerer(IDOK);
        // Allows up to 120000 ms for the 400-file installation to finish.
        ASSERT_EQ(medium.Run("/NODRV", 120000), 0);
    }
    // All 400 copies are in place before the removal starts.
    ASSERT_EQ(test::NamesIn(target, "f*.txt").size(), static_cast<size_t>(kFiles));
    Text record;
    ASSERT_TRUE(ReadDefaultValue(HKEY_CLASSES_ROOT, Text(key + "\\INFNAME"), record, 255));

    test::RunningInstaller run(medium, "/@" + key);
    HWND dialog = run.WaitForDialog(IDC_ITEM_FRAME);
    ASSERT_NE(dialog, nullptr) << "dialog 8 did not appear";
    EXPECT_TRUE(test::PressToClose(dialog, IDOK));
    HWND progress = run.WaitForDialog(IDC_PROGRESS_METER, METER_WINDOW_CLASS);
    ASSERT_NE(progress, nullptr) << "the progress dialog did not appear";
    // The same progress dialog serves removals, with its own line of text.
    EXPECT_EQ(test::ControlText(progress, IDC_PROGRESS_LINE), "Delete Files ...");
    HWND meter = GetDlgItem(progress, IDC_PROGRESS_METER);
    EXPECT_TRUE(test::WaitUntil([&] { return SendMessageA(meter, kMeterGetPosition, 0, 0) > 0; }));

    test::ClickControl(GetDlgItem(progress, IDCANCEL));
    HWND question = run.WaitForMessageBox();
    ASSERT_NE(question, nullptr) << "Cancel asked nothing";
    EXPECT_EQ(test::ControlText(question, 0xFFFF), kConfirmCancel);
    // The question carries the removal's title, not the installation's.
    EXPECT_EQ(test::WindowText(question), "Uninstall");
    EXPECT_TRUE(test::PressToClose(question, IDYES));
    ExpectOutcome(run,
                  "The software has not been successfully removed. You must run Uninstall again to remove the "
                  "software.",
                  "Uninstall");
    EXPECT_EQ(run.WaitForExit(), 1603);

    // Some files remain and some are gone, so the cancel came during the deletion.
    const size_t left = test::NamesIn(target, "f*.txt").size();
    EXPECT_GT(left, 0u) << "the removal ran to its end";
    EXPECT_LT(left, static_cast<size_t>(kFiles)) << "nothing was removed before the cancel";
    Text kept;
    EXPECT_TRUE(ReadDefaultValue(HKEY_CLASSES_ROOT, Text(key + "\\INFNAME"), kept, 255));
    // The record still names the same file, and that file still exists.
    EXPECT_EQ(kept.str(), record.str());
    EXPECT_TRUE(test::FileExistsAt(record.str()));

    // A second removal, answered by the answerer, takes away what is left of the files and the
    // records.
    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(medium.Run("/@" + key, 120000), 0);
    EXPECT_EQ(answerer.ComponentDialogsAccepted(), 1);
    // The success message of the removal is the only message box text seen.
    EXPECT_EQ(answerer.Texts(), std::vector<std::string>({"The software has been successfully removed and deleted.."}));
    EXPECT_FALSE(FolderExists(Text(target)));
    EXPECT_FALSE(test::RegistryKeyExists(HKEY_CLASSES_ROOT, key));
    DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(key));
}

}  // namespace
