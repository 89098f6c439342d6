#include "core/uninstall_record.h"

#include <shlobj.h>

#include "base/files.h"
#include "base/links.h"
#include "base/registry.h"
#include "base/system_lead_bytes.h"
#include "base/run_log.h"
#include "ops/copy_engine.h"
#include "ops/file_entry.h"
#include "ops/shortcut_entry.h"
#include "core/shared_file_list.h"
#include "script/install_item.h"
#include "script/run_journal.h"
#include "script/record_files.h"
#include "script/script_loader.h"
#include "script/setup_script.h"
#include "script/uninstall_index.h"

namespace quorvex {

namespace {

// How long the shell may take to show the new shortcut's folder before the
// installer's own window comes back to the front.
constexpr DWORD kForegroundReturnMs = 1000;

Text PictureFolder(const SetupScript& root)
{
    Text directory = root.InstallationDirectory();
    return directory.IsEmpty() ? WindowsFolder() : directory;
}

void CopyUninstallPictures(const SetupScript& root)
{
    Text source = root.ScriptFolder();
    Text destination = PictureFolder(root);
    RunJournal journal(root);
    for (const Text& name : UninstallPictureNames(root.Settings(), SystemLeadBytes())) {
        Text copy = JoinPath(destination, name.view());
        if (!journal->NoteFileWrite(copy, JournalKind::kFile))
            continue;
        CopyFileA(JoinPath(source, name.view()).c_str(), copy.c_str(), FALSE);
    }
}

void DeleteUninstallPictures(const SetupScript& root)
{
    Text folder = PictureFolder(root);
    for (const Text& name : UninstallPictureNames(root.Settings(), SystemLeadBytes()))
        DeleteFileForced(JoinPath(folder, name.view()));
}

// The installed copy of the installer: the first file of a selected item
// that bears the installer's name and is in its destination folder now
// (copied in this run, or kept there as the newer version). Empty when the
// script installs none.
Text InstalledInstallerProgram(SetupScript& root)
{
    Text found;
    ForEachItem(root, [&found](InstallItem& item) {
        if (!found.IsEmpty() || !item.Selected())
            return;
        for (FileEntry& file : item.FileEntries()) {
            if (!file.destinationName.EqualsNoCase(kInstallerProgramName) || file.destination == nullptr)
                continue;
            Text path = PathInFolder(MakeFileCopyRecord(file).destinationFolder, file.destinationName);
            if (FilePresent(path)) {
                found = path;
                return;
            }
        }
    });
    return found;
}

// The installed installer that this removal was started from, before it
// handed over to its temporary copy: it may be one that an earlier removal
// of some of the items kept for the items that stayed, whose removal
// starts it. Once nothing of the product remains it goes with the folder
// it lies in.
}  // namespace

void DeleteHandingOverProgram(const SetupScript& root)
{
    const Text& program = root.Settings().handingOverProgram;
    if (program.IsEmpty() || !FilePresent(program) || !PathLiesIn(program, root.InstallationDirectory()))
        return;
    // Only the installer's own file: a removal hands over whenever it runs
    // from the installation folder, and the switch names any program there.
    if (!NameOf(program).EqualsNoCase(kInstallerProgramName)) {
        LogEvent(Text("program ") + program + ": kept, it is not the installed installer");
        return;
    }
    if (DeleteFileForced(program))
        LogEvent(Text("installed installer ") + program + ": removed with the last part of the product");
    else if (DeleteAtRestart(program))
        LogEvent(Text("installed installer ") + program + ": deleted at the next start of Windows");
    else
        LogEvent(Text("installed installer ") + program + ": cannot be removed: " + LastErrorText());
}

namespace {

Text UninstallShortcutFolder(const SetupScript& root)
{
    return ProgramGroupFolder(root.GroupName(), root.CommonGroup());
}

// Without a group name the group folder is the programs folder itself.
void CreateUninstallShortcut(SetupScript& root)
{
    const Text& title = root.Settings().uninstallTitle;
    if (!IsPlainFileName(title.view(), SystemLeadBytes()))
        return;
    Text groupFolder = UninstallShortcutFolder(root);
    RunJournal journal(root);
    if (!MakeProgramGroup(groupFolder, journal.Get()))
        return;
    Text link = ShortcutLinkPath(groupFolder, title);
    Text target = UninstallShortcutTarget(InstalledInstallerProgram(root));
    if (!journal->NoteFileWrite(link, JournalKind::kLink))
        return;
    // No working folder: the installer finds its records through the key.
    if (!CreateShellLink(link.c_str(), target.c_str(), title.c_str(), nullptr,
                         UninstallShortcutArguments(root.Settings().productName).c_str())) {
        LogEvent(Text("uninstall shortcut ") + link + ": could not be made");
        return;
    }
    LogEvent(Text("uninstall shortcut ") + link + ", starting " + target);
    HWND foreground = GetForegroundWindow();
    Sleep(kForegroundReturnMs);
    if (foreground != nullptr)
        SetForegroundWindow(foreground);
}

// Deletes the link, then the group folder and each of its parent levels
// that the group name made, as long as they are empty. Without a group the
// link lies in the programs folder itself, which stays.
void RemoveUninstallShortcut(const SetupScript& root)
{
    const Text& title = root.Settings().uninstallTitle;
    Text groupName = root.GroupName();
    if (!IsPlainFileName(title.view(), SystemLeadBytes()))
        return;
    Text groupFolder = UninstallShortcutFolder(root);
    if (groupFolder.IsEmpty())
        return;
    Text link = ShortcutLinkPath(groupFolder, title);
    if (!FilePresent(link) || !DeleteFileForced(link))
        return;
    LogEvent(Text("uninstall shortcut ") + link + ": removed");
    SHChangeNotify(SHCNE_DELETE, SHCNF_PATHA, link.c_str(), nullptr);
    if (TrimBlanks(groupName.view()).empty())
        return;

    Text folder = groupFolder;
    Text lastRemoved;
    while (!PathGoesThroughLink(folder) && RemoveDirectoryA(folder.c_str())) {
        lastRemoved = folder;
        int level = groupName.FindLast('\\');
        if (level <= 0)
            break;
        groupName = groupName.Left(static_cast<size_t>(level));
        folder = FolderOf(folder);
    }
    if (!lastRemoved.IsEmpty())
        SHChangeNotify(SHCNE_RMDIR, SHCNF_PATHA, lastRemoved.c_str(), nullptr);
}

bool HasRecordSlot(HKEY uninstallKey)
{
    Text value;
    for (int slot = 0; slot < kRecordSlots; ++slot) {
        if (ReadDefaultValue(uninstallKey, RecordSlotName(slot), value, 255) && !value.IsEmpty())
            return true;
    }
    return false;
}

}  // namespace

bool WriteUninstallInformation(SetupScript& root)
{
    const AppSettings& settings = root.Settings();
    if (settings.keepNoUninstallInfo) {
        LogEvent("uninstall information: none (DontKeepUninstallInfo)");
        return true;
    }
    // Without a product name (no ProduceName, no DefPMGroup) there is no key
    // of its own to register under, as there is no group for shortcuts.
    if (settings.productName.IsEmpty()) {
        LogEvent("uninstall information: none (no product name)");
        return true;
    }
    Text keyPath = UninstallKeyPath(settings.productName);
    // A re-installation writes into the earlier installation's key: taken
    // back, it is left with the values and slots it had.
    if (!RunJournal(root)->NoteRegistryTree(UninstallIndexRoot(), UninstallIndexPath(keyPath))) {
        LogEvent("uninstall key: not written, the change journal cannot be written");
        return false;
    }
    RegistryKey key = OpenUninstallIndexKey(keyPath, true);
    if (!key) {
        LogEvent(Text("uninstall key ") + UninstallIndexName(keyPath) + ": cannot be made");
        return false;
    }
    LogEvent(Text("uninstall key ") + UninstallIndexName(keyPath));
    bool written = WriteDefaultValue(key.Get(), Text(), root.InstallationDirectory());
    written = root.WriteRegistration(key.Get()) && written;
    written = CountInstalledSharedFiles(root, key.Get()) && written;
    if (!HasRecordSlot(key.Get())) {
        // Nothing to remove through it: no key and no shortcut that lead
        // nowhere.
        key.Reset();
        DeleteUninstallIndexKey(keyPath);
        LogEvent("uninstall key: no record registered, the key was removed again");
        return false;
    }
    key.Reset();
    CopyUninstallPictures(root);
    CreateUninstallShortcut(root);
    return written;
}

void ClearUninstallInformation(SetupScript& root)
{
    root.RemoveRegistration(nullptr);
    if (!root.NothingRemains()) {
        if (RegistryKey key = OpenUninstallIndexKey(root.LoadedFrom(), false))
            ForgetReleasedSharedFiles(root, key.Get());
        return;
    }
    if (IsProductUninstallKey(root.LoadedFrom())) {
        DeleteUninstallIndexKey(root.LoadedFrom());
        LogEvent(Text("uninstall key ") + UninstallIndexName(root.LoadedFrom()) + ": removed");
    }
    // The installed installer that handed over to this copy still runs: it
    // goes at the end (FinishHandOver).
    DeleteUninstallPictures(root);
    (void)root.RemoveDirectories();  // the walk asks once more and tells
    RemoveUninstallShortcut(root);
}

}  // namespace quorvex
