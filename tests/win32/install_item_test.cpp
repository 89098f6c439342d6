// Install items read from real scripts, their CopyFolder lines against real
// folders, and their uninstall record read back through Wine's registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/lines.h"
#include "script/install_item.h"
#include "script/script_file.h"
#include "script/script_loader.h"
#include "script/setup_script.h"
#include "win32/support/registry_scope.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

// Returns the index-th child of kind kKindItem. A missing child is recorded as a test failure.
InstallItem& ItemAt(ScriptNode& root, size_t index)
{
    ScriptNode* node = root.Child(index, kKindItem);
    EXPECT_NE(node, nullptr);
    return static_cast<InstallItem&>(*node);
}

// Writes the script as SETUP.INF, sets its folder and the ".enu" language suffix, then loads it.
// The tests expect the count returned to be 1. The removal tests pass false and an uninstall key
// name in place of a file path.
size_t LoadScript(SetupScript& root, const test::ScratchFolder& folder, const std::string& script)
{
    test::WriteFileBytes(folder / "SETUP.INF", script);
    root.SetScriptFolder(folder.Path());
    root.SetLanguageSuffix(".enu");
    return LoadSetupScript(root, Text(folder / "SETUP.INF"), true);
}

// Formats each entry back into a script line. Comparisons therefore see the defaulted trailing
// fields too, such as ",N,Y,0".
std::vector<std::string> FileLines(const EntryLines<FileEntry>& entries)
{
    std::vector<std::string> lines;
    for (const FileEntry& entry : entries)
        lines.push_back(FormatFileLine(entry).str());
    return lines;
}

// Every key and every kind of entry.
const char kFullScript[] =
    "[App]\r\nDefPMGroup=Pen\r\n"
    "[Disks]\r\n1=Disk 1\r\n"
    "[SrcDirs]\r\n1=.\r\n2=Sub\r\n"
    "[DstDirs]\r\n0=.\r\n3=Bin\r\n3=Second three\r\n"
    "[SetupApps]\r\nDriver=1,DrvItem,DrvFiles,DrvLinks,DrvIni,DrvReserved,DrvRegA,DrvRegB,DrvRemove\r\n"
    "Tools=2,,ToolFiles\r\n"
    "[DrvItem]\r\nDefInstall=N\r\nConInsll=N\r\nSpaceNeeded=300\r\nRestartWindows=Y\r\nURestartWindows=Y\r\n"
    "DeleteOemClass=Y,\"PenClass\"\r\nIExeBefore=pre.exe,Y,N\r\nIExeAfter=post.exe\r\nUExeBefore=stop.exe,Y,Y\r\n"
    "UExeAfter=after.exe,N,Y\r\nDeviceType=2\r\nLibraryReg=pen.dll,Y\r\n*include=MoreKeys\r\n"
    "[MoreKeys]\r\nSpaceNeeded=350\r\n"
    "[DrvFiles]\r\nPen driver,1-1:pen.sy_,3:pen.sys,N,Y,0\r\nPen library,1-2:pen.dl_,-2:pen.dll,Y,N,5\r\n"
    "*include=Shared,shared.inf\r\n"
    "[DrvRemove]\r\nOld,1-1:old.dll,3:old.dll\r\n"
    "[DrvLinks]\r\npen.dll,Pen Settings,0\r\nmissing.exe,Nothing,0\r\n"
    "[DrvIni]\r\npen.ini,Setup,Path,3:,N,N,Y,N\r\n"
    "[DrvReserved]\r\nReserved,1-1:r.dll,0:r.dll\r\n"
    "[DrvRegA]\r\nHKEY_LOCAL_MACHINE,REG_SZ,Software\\Pen,Path,3:\r\n"
    "[DrvRegB]\r\nHKEY_CURRENT_USER,REG_SZ,Software\\Pen,User,0:x\r\n"
    "[ToolFiles]\r\nTool,1-1:tool.exe,0:tool.exe\r\n";

// "[End]" stops the reading of this file, so the second "[Shared]" section with "Never" is never
// read.
const char kSharedFile[] = "[Shared]\r\nShared,1-1:shared.dll,0:shared.dll\r\n[End]\r\n[Shared]\r\nNever,1-1:n,0:n\r\n";

TEST(InstallItem, ReadsEveryKeyAndSectionInOrder)
{
    test::ScratchFolder folder("item");
    test::WriteFileBytes(folder / "shared.inf", kSharedFile);
    SetupScript root;
    ASSERT_EQ(LoadScript(root, folder, kFullScript), 1u);
    InstallItem& driver = ItemAt(root, 0);
    const ItemSettings& s = driver.Settings();
    // DefInstall=N leaves the item unselected, and ConInsll=N makes it unselectable.
    EXPECT_FALSE(s.selected);
    EXPECT_FALSE(s.selectable);
    // SpaceNeeded=300 in the item section is overridden by 350 from the section pulled in by
    // *include, which is read later.
    EXPECT_EQ(s.spaceNeeded, 350);
    EXPECT_TRUE(s.restartAfterInstall);
    EXPECT_TRUE(s.restartAfterRemoval);
    EXPECT_EQ(s.oemClassName.str(), "PenClass");
    EXPECT_EQ(s.installBefore[0].name.str(), "pre.exe");
    EXPECT_EQ(s.installAfter[0].name.str(), "post.exe");
    EXPECT_EQ(s.removeBefore[0].name.str(), "stop.exe");
    EXPECT_EQ(s.removeAfter[0].name.str(), "after.exe");
    EXPECT_EQ(s.libraries[0].name.str(), "pen.dll");
    // DeviceType=2 is the item's tablet kind.
    EXPECT_EQ(driver.TabletKind(), 2);

    // "[End]" in the included file ends only that reading.
    EXPECT_EQ(FileLines(driver.FileEntries()),
              (std::vector<std::string>{"Pen driver,1-1:pen.sy_,3:pen.sys,N,Y,0", "Pen library,1-2:pen.dl_,-2:pen.dll,Y,N,5",
                                        "Shared,1-1:shared.dll,0:shared.dll,N,Y,0"}));
    // The ninth field of the SetupApps line, DrvRemove, gives one remove-only entry. The sixth,
    // DrvReserved, gives one reserved entry. Both shortcut lines are kept, including the one whose
    // target is installed by no entry.
    EXPECT_EQ(driver.RemoveOnlyFileEntries().Size(), 1u);
    EXPECT_EQ(driver.ReservedFileEntries().Size(), 1u);
    EXPECT_EQ(driver.ShortcutEntries().Size(), 2u);
    EXPECT_EQ(driver.IniEntries().Size(), 1u);
    ASSERT_EQ(driver.RegistryEntries().Size(), 2u);
    EXPECT_EQ(driver.RegistryEntries()[0].valueName.str(), "Path");  // section A first
    EXPECT_EQ(driver.RegistryEntries()[1].valueName.str(), "User");

    // An unselected item shows no entries to the walks.
    EXPECT_EQ(driver.Count(kKindFileEntry), 0u);
    EXPECT_EQ(root.Count(kKindFileEntry), 1u);  // the tool's file only
    driver.SetSelected(true);
    // Once selected, the walk sees the three installed files. The remove-only file is counted only
    // under its own kind.
    EXPECT_EQ(driver.Count(kKindFileEntry), 3u);
    EXPECT_EQ(driver.Count(kKindRegistryEntry), 2u);
    // Both registry kinds count the same two entries, those of section A and section B together.
    EXPECT_EQ(driver.Count(kKindRegistryEntryB), 2u);
    EXPECT_EQ(driver.Count(kKindRemoveOnlyFileEntry), 1u);

    InstallItem& tools = ItemAt(root, 1);
    EXPECT_TRUE(tools.Selected());  // no item section: defaults
    EXPECT_EQ(tools.FileEntries().Size(), 1u);
}

TEST(InstallItem, EntriesAreLinkedToTheTablesAfterLoading)
{
    test::ScratchFolder folder("item");
    test::WriteFileBytes(folder / "shared.inf", kSharedFile);
    SetupScript root;
    ASSERT_EQ(LoadScript(root, folder, kFullScript), 1u);
    InstallItem& driver = ItemAt(root, 0);
    FileEntry& sys = driver.FileEntries()[0];
    // In "1-1:pen.sy_" the first number picks the disk and the second the source directory.
    // "3:pen.sys" picks destination 3.
    ASSERT_NE(sys.disk, nullptr);
    EXPECT_EQ(sys.disk->text.str(), "Disk 1");
    EXPECT_EQ(sys.source->text.str(), ".");
    EXPECT_EQ(sys.destination->text.str(), "Bin");  // the first entry of a number wins
    FileEntry& library = driver.FileEntries()[1];
    EXPECT_EQ(library.destination->text.str(), "Sub");  // -2: the source directory 2
    EXPECT_EQ(driver.RemoveOnlyFileEntries()[0].destination->text.str(), "Bin");

    ShortcutEntry& settings = driver.ShortcutEntries()[0];
    ASSERT_NE(settings.targetFolder, nullptr);
    // The shortcut target pen.dll is matched to the file entry that installs pen.dll. It points at
    // that entry's installedFolder field, not at a copy.
    EXPECT_EQ(settings.targetFolder, &library.installedFolder);
    EXPECT_EQ(settings.targetFile.str(), "pen.dll");
    // "missing.exe" is installed by no file entry, so its shortcut gets no folder.
    EXPECT_EQ(driver.ShortcutEntries()[1].targetFolder, nullptr);

    // "3:" in the INI line and in section A links destination 3, "Bin". The "0:x" in section B
    // links destination 0, ".".
    ASSERT_NE(driver.IniEntries()[0].directory, nullptr);
    EXPECT_EQ(driver.IniEntries()[0].directory->text.str(), "Bin");
    EXPECT_EQ(driver.RegistryEntries()[0].directory->text.str(), "Bin");
    EXPECT_EQ(driver.RegistryEntries()[1].directory->text.str(), ".");
}

TEST(InstallItem, QueriesOfTheTree)
{
    test::ScratchFolder folder("item");
    SetupScript root;
    // Three items: a serial tablet driver (kind 1), a USB one (kind 2) and a tool with no kind.
    // None has DefInstall, so all start selected.
    ASSERT_EQ(LoadScript(root, folder,
                         "[SetupApps]\r\nSerial=1,S\r\nUsb=2,U\r\nTool=3,T\r\n"
                         "[S]\r\nDeviceType=1\r\nSpaceNeeded=100\r\nRestartWindows=Y\r\n"
                         "[U]\r\nDeviceType=2\r\nSpaceNeeded=2000000000\r\nURestartWindows=Y\r\n"
                         "[T]\r\nSpaceNeeded=2000000000\r\n"),
              1u);
    InstallItem& serial = ItemAt(root, 0);
    InstallItem& usb = ItemAt(root, 1);
    // 100 + 2000000000 + 2000000000 = 4000000100, beyond a 32-bit int, so the total is compared as
    // a 64-bit value.
    EXPECT_EQ(TotalSpaceNeeded(root), 4000000100LL);
    // The two items with a tablet kind name each other as conflicting. The item with no kind has
    // no conflict.
    EXPECT_EQ(ConflictingTabletItem(root, 0), &usb);
    EXPECT_EQ(ConflictingTabletItem(root, 1), &serial);
    EXPECT_EQ(ConflictingTabletItem(root, 2), nullptr);
    EXPECT_TRUE(root.RestartAfterInstall());
    EXPECT_TRUE(root.RestartAfterRemoval());

    // Detected USB tablet: the USB driver preselected, the serial one off.
    serial.ApplyTabletKind(TabletItemLock::kUnlocked, kTabletUsb, TabletKindOrigin::kFoundOrNamed);
    usb.ApplyTabletKind(TabletItemLock::kUnlocked, kTabletUsb, TabletKindOrigin::kFoundOrNamed);
    EXPECT_FALSE(serial.Selectable());
    EXPECT_FALSE(serial.Selected());
    EXPECT_TRUE(usb.Selectable());
    EXPECT_TRUE(usb.Selected());
    EXPECT_EQ(ConflictingTabletItem(root, 1), nullptr);
    // Only the serial item had RestartWindows=Y, and it is now unselected. The total also drops by
    // its 100.
    EXPECT_FALSE(root.RestartAfterInstall());
    EXPECT_EQ(TotalSpaceNeeded(root), 4000000000LL);
    // Named on the command line: selectable but not selected; locked: fixed.
    usb.ApplyTabletKind(TabletItemLock::kUnlocked, kTabletUsb, TabletKindOrigin::kExplicit);
    EXPECT_TRUE(usb.Selectable());
    EXPECT_FALSE(usb.Selected());
    // Locked with kTabletNone: the item can be neither selected nor chosen.
    usb.ApplyTabletKind(TabletItemLock::kLocked, kTabletNone, TabletKindOrigin::kFoundOrNamed);
    EXPECT_FALSE(usb.Selectable());
    EXPECT_FALSE(usb.Selected());
    // Nothing remains when nothing was installed before.
    EXPECT_TRUE(root.NothingRemains());
}

TEST(InstallItem, CopyFolderListsTheFilesOfTheSourceFolder)
{
    test::ScratchFolder folder("item");
    CreateDirectoryA((folder / "Drivers").c_str(), nullptr);
    // A folder named sub.dll matches "*.dll" but gives no entry. Only a.dll and b.dll appear, and
    // c.txt does not match.
    CreateDirectoryA((folder / "Drivers\\sub.dll").c_str(), nullptr);  // a folder matching the pattern
    test::WriteFileBytes(folder / "Drivers\\a.dll", "a");
    test::WriteFileBytes(folder / "Drivers\\b.dll", "b");
    test::WriteFileBytes(folder / "Drivers\\c.txt", "c");
    Text before = CurrentFolder();
    SetupScript root;
    ASSERT_EQ(LoadScript(root, folder,
                         "[SrcDirs]\r\n4=Drivers\r\n5=Missing\r\n[DstDirs]\r\n6=Out\r\n[SetupApps]\r\nA=1,,Files\r\n"
                         "[Files]\r\nFirst,1-4:x,6:x\r\nCopyFolder=1-4:*.dll,6,N,Y,5\r\nCopyFolder=1-9:*.dll,6\r\n"
                         "CopyFolder=1-5:*.dll,6\r\nCopyFolder=junk\r\n"
                         "CopyFolder=1-4:0123456789012345678901234567890123.dll,6\r\nLast,1-4:y,6:y\r\n"),
              1u);
    std::vector<std::string> lines = FileLines(ItemAt(root, 0).FileEntries());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "First,1-4:x,6:x,N,Y,0");
    std::vector<std::string> found = {lines[1], lines[2]};
    std::sort(found.begin(), found.end());  // in the order the file system lists them
    EXPECT_EQ(found, (std::vector<std::string>{"a.dll,1-4:a.dll,6:a.dll,N,Y,5", "b.dll,1-4:b.dll,6:b.dll,N,Y,5"}));
    // "Last" stays after the expanded entries, so the script order is kept.
    EXPECT_EQ(lines[3], "Last,1-4:y,6:y,N,Y,0");
    EXPECT_EQ(CurrentFolder(), before);  // the current folder is given back
}

// An uninstall key of its own under HKEY_CLASSES_ROOT\SetupExt.
const char kUninstallKey[] = "SetupExt\\Reader Item Test";

TEST(InstallItem, RecordReadsBackAsTheRemovalNeedsIt)
{
    test::ScratchFolder folder("item");
    test::WriteFileBytes(folder / "shared.inf", kSharedFile);
    SetupScript root;
    ASSERT_EQ(LoadScript(root, folder, kFullScript), 1u);
    StringLineSink sink;
    // Writes what a later removal reads. The test itself adds the closing "[End]".
    root.FirstScriptFile()->WriteRecord(sink);
    sink.Line("[End]");
    const std::string& record = sink.Content();
    // The unselected item is written as if selected; its reserved files and
    // its installing keys are not.
    EXPECT_NE(record.find("[DrvItem]\r\nURestartWindows=Y\r\nDeleteOemClass=Y,\"PenClass\"\r\n"
                          "LibraryReg=\"pen.dll\",Y\r\nUExeBefore=\"stop.exe\",Y,Y\r\nUExeAfter=\"after.exe\",N,Y\r\n"
                          "DeviceType=2\r\n\r\n"),
              std::string::npos)
        << record;
    // The remove-only "Old" entry is written into the file section after the installed files, so a
    // removal reads it as an ordinary file.
    EXPECT_NE(record.find("[DrvFiles]\r\nPen driver,1-1:pen.sy_,3:pen.sys,N,Y,0\r\n"
                          "Pen library,1-2:pen.dl_,-2:pen.dll,Y,N,5\r\nShared,1-1:shared.dll,0:shared.dll,N,Y,0\r\n"
                          "Old,1-1:old.dll,3:old.dll,N,Y,0\r\n\r\n"),
              std::string::npos)
        << record;
    // The reserved file r.dll, section A and the install-time keys are left out of the record.
    // Section B is kept.
    EXPECT_EQ(record.find("r.dll"), std::string::npos);
    EXPECT_NE(record.find("[DrvRegB]\r\n"), std::string::npos);
    EXPECT_EQ(record.find("[DrvRegA]"), std::string::npos);
    EXPECT_EQ(record.find("IExeBefore"), std::string::npos);
    // The record is read back through the registry. The INFNAME key's default value names this
    // file, and the App1 subkey's default value names the item "Driver".
    test::WriteFileBytes(folder / "ST~7.TMP", record);

    test::ScopedRegistryKey product(HKEY_CLASSES_ROOT, kUninstallKey);
    const std::string slot = std::string(kUninstallKey) + "\\INFNAME";
    test::ScopedRegistryKey slotKey(HKEY_CLASSES_ROOT, slot);
    slotKey.SetString(nullptr, folder / "ST~7.TMP");
    test::ScopedRegistryKey status1(HKEY_CLASSES_ROOT, slot + "\\App1");
    status1.SetString(nullptr, "Driver");
    // App2 (Tools) has no status key: dropped while loading.

    SetupScript removal;
    removal.SetLanguageSuffix(".enu");
    // With false and the key name, the script comes from the uninstall record, not from a setup
    // file.
    ASSERT_EQ(LoadSetupScript(removal, Text(kUninstallKey), false), 1u);
    ASSERT_EQ(removal.Count(kKindItem), 1u);
    InstallItem& driver = ItemAt(removal, 0);
    EXPECT_EQ(driver.DisplayName().str(), "Driver");
    // The App1 status key marks the item as installed before.
    EXPECT_TRUE(driver.InstalledBefore());
    EXPECT_TRUE(driver.Selected());  // DefInstall is not written
    EXPECT_TRUE(driver.Selectable());
    // RestartWindows and SpaceNeeded are not in the record, so they read back as false and 0.
    EXPECT_FALSE(driver.Settings().restartAfterInstall);
    EXPECT_TRUE(driver.Settings().restartAfterRemoval);
    EXPECT_EQ(driver.Settings().spaceNeeded, 0);
    // The removal stops the client program of the item's tablet kind.
    EXPECT_EQ(driver.TabletKind(), kTabletUsb);
    // No IExeBefore was written, so no install-before slot is filled.
    EXPECT_EQ(FilledSlots(driver.Settings().installBefore), 0);
    EXPECT_EQ(driver.Settings().removeBefore[0].name.str(), "stop.exe");
    EXPECT_EQ(driver.Settings().libraries[0].name.str(), "pen.dll");
    EXPECT_EQ(driver.Settings().oemClassName.str(), "PenClass");
    EXPECT_EQ(driver.FileEntries().Size(), 4u);  // the remove-only file came along
    EXPECT_EQ(driver.RemoveOnlyFileEntries().Size(), 0u);
    EXPECT_EQ(driver.ReservedFileEntries().Size(), 0u);
    EXPECT_EQ(driver.ShortcutEntries().Size(), 2u);
    EXPECT_EQ(driver.IniEntries().Size(), 1u);
    ASSERT_EQ(driver.RegistryEntries().Size(), 2u);  // both now from section B
    EXPECT_EQ(driver.RegistryEntries()[0].valueName.str(), "Path");
    EXPECT_EQ(driver.FileEntries()[0].destination->text.str(), "Bin");
    EXPECT_NE(driver.ShortcutEntries()[0].targetFolder, nullptr);

    // Nothing remains only while every installed item is selected for removal.
    EXPECT_TRUE(removal.NothingRemains());
    // Unselecting the one installed item leaves it in place, so something remains.
    driver.SetSelected(false);
    EXPECT_FALSE(removal.NothingRemains());
}

TEST(InstallItem, CopyFolderOfARecordListsTheInstalledFolder)
{
    test::ScratchFolder folder("item");
    CreateDirectoryA((folder / "Installed").c_str(), nullptr);
    CreateDirectoryA((folder / "Installed\\Bin").c_str(), nullptr);
    test::WriteFileBytes(folder / "Installed\\Bin\\extra.dat", "x");
    // This record uses section names with the ".enu" suffix, which the language suffix set below
    // matches. Source 1, "Nowhere", does not exist.
    test::WriteFileBytes(folder / "ST~8.TMP",
                         "[SetupApps.enu]\r\nCopier=5,,CopyFiles\r\n[SrcDirs.enu]\r\n1=Nowhere\r\n"
                         "[DstDirs.enu]\r\n3=Bin\r\n[CopyFiles]\r\nCopyFolder=1-1:*.dat,3,N,Y,0\r\n"
                         "CopyFolder=1-1:*.dat,4\r\n[End]\r\n");
    test::ScopedRegistryKey product(HKEY_CLASSES_ROOT, kUninstallKey);
    const std::string slot = std::string(kUninstallKey) + "\\INFNAME";
    test::ScopedRegistryKey slotKey(HKEY_CLASSES_ROOT, slot);
    slotKey.SetString(nullptr, folder / "ST~8.TMP");
    // The PATH subkey holds the installation folder. The CopyFolder line lists destination 3,
    // "Bin", under it, where extra.dat lies. The second line's destination 4 is not in DstDirs and
    // gives nothing.
    test::ScopedRegistryKey pathKey(HKEY_CLASSES_ROOT, slot + "\\PATH");
    pathKey.SetString(nullptr, folder / "Installed");
    test::ScopedRegistryKey status(HKEY_CLASSES_ROOT, slot + "\\App5");
    status.SetString(nullptr, "Copier");

    SetupScript removal;
    removal.SetLanguageSuffix(".enu");
    ASSERT_EQ(LoadSetupScript(removal, Text(kUninstallKey), false), 1u);
    EXPECT_EQ(FileLines(ItemAt(removal, 0).FileEntries()),
              (std::vector<std::string>{"extra.dat,1-1:extra.dat,3:extra.dat,N,Y,0"}));
}

}  // namespace
