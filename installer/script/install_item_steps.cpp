// The install and removal steps of an item: its content phases (files,
// shortcuts, INI entries, registry entries) and its actions (programs run
// before and after, library registration, the installation status record).
#include "script/install_item.h"

#include "base/files.h"
#include "base/processes.h"
#include "base/run_mode.h"
#include "device/client_program.h"
#include "ops/action_commands.h"
#include "ops/copy_engine.h"
#include "ops/item_records.h"
#include "script/setup_script.h"

namespace quorvex {

FileEntry* InstallItem::FindOwnFile(const Text& name)
{
    if (name.IsEmpty())
        return nullptr;
    for (FileEntry& entry : files_) {
        if (entry.destinationName.EqualsNoCase(name.view()))
            return &entry;
    }
    return nullptr;
}

bool InstallItem::InstallContent(int kind, ProgressCallback callback, ProgressContext* context)
{
    if (!settings_.selected)
        return true;
    switch (kind) {
    case kKindFileEntry: {
        const SetupScript* root = Root();
        uint16_t architecture = root != nullptr ? root->Settings().nativeArchitecture : 0;
        for (FileEntry& entry : files_) {
            if (!InstallFileEntry(entry, architecture, callback, context))
                return false;
        }
        return true;
    }
    case kKindIniEntry:
        for (IniEntry& entry : iniEntries_)
            ApplyIniEntry(entry);
        return true;
    case kKindRegistryEntry:
    case kKindRegistryEntryB:
        for (const RegistryEntry& entry : registryEntries_)
            entry.Write();
        return true;
    case kKindShortcutEntry: {
        CurrentFolderScope restore;
        return CreateGroupShortcuts(GroupName(), UsesCommonProgramGroup(), shortcuts_);
    }
    default:
        return true;
    }
}

bool InstallItem::RemoveContent(int kind, ProgressCallback callback, ProgressContext* context)
{
    if (!settings_.selected)
        return true;
    switch (kind) {
    case kKindFileEntry:
        for (const FileEntry& entry : files_) {
            if (!RemoveFileEntry(entry, callback, context))
                return false;
        }
        return true;
    case kKindIniEntry:
        for (const IniEntry& entry : iniEntries_)
            RevertIniEntry(entry);
        return true;
    case kKindRegistryEntry:
    case kKindRegistryEntryB:
        for (const RegistryEntry& entry : registryEntries_)
            entry.Delete();
        return true;
    case kKindShortcutEntry: {
        CurrentFolderScope restore;
        return RemoveGroupShortcuts(GroupName(), UsesCommonProgramGroup(), shortcuts_);
    }
    default:
        return true;
    }
}

bool InstallItem::UsesCommonProgramGroup() const
{
    const SetupScript* root = Root();
    return root != nullptr && root->CommonGroup();
}

void InstallItem::RunPrograms(const ProgramSlot (&slots)[kItemSlots], ActionWay way, RunFrom from)
{
    const bool removing = way == ActionWay::kRemoving;
    for (int slot = 0; slot < FilledSlots(slots); ++slot) {
        const char* argument = ProgramArgument(removing, slots[slot].silent);
        FileEntry* program = FindOwnFile(slots[slot].name);
        if (program == nullptr)
            continue;
        // A program that was not copied in this run has no installed folder
        // (always so during a removal): it is run from its destination
        // folder, as the programs run before are.
        Text folder = from == RunFrom::kInstalledFolder ? program->installedFolder : Text();
        if (folder.IsEmpty() && program->destination != nullptr)
            folder = program->destination->path;
        if (folder.IsEmpty())
            continue;
        RunProgram(ProgramCommandLine(folder, program->destinationName, argument), slots[slot].wait);
    }
}

void InstallItem::RegisterLibraries(LibraryStep step)
{
    const bool unregister = step == LibraryStep::kUnregister;
    Text systemFolder = SystemFolder();
    for (int slot = 0; slot < FilledSlots(settings_.libraries); ++slot) {
        FileEntry* library = FindOwnFile(settings_.libraries[slot].name);
        if (library == nullptr || library->destination == nullptr)
            continue;
        Text path = JoinPath(library->destination->path, library->destinationName.view());
        RunProgram(LibraryRegistrationCommand(systemFolder, path, settings_.libraries[slot].silent, unregister), true);
    }
}

void InstallItem::BeforeActions(int runMode)
{
    if (!settings_.selected)
        return;
    if (runMode == kRunUninstall) {
        RegisterLibraries(LibraryStep::kUnregister);
        RunPrograms(settings_.removeBefore, ActionWay::kRemoving, RunFrom::kDestinationFolder);
    } else {
        RunPrograms(settings_.installBefore, ActionWay::kInstalling, RunFrom::kDestinationFolder);
    }
}

void InstallItem::AfterActions(int runMode)
{
    if (!settings_.selected)
        return;
    if (runMode == kRunUninstall) {
        RunPrograms(settings_.removeAfter, ActionWay::kRemoving, RunFrom::kInstalledFolder);
    } else {
        RegisterLibraries(LibraryStep::kRegister);
        RunPrograms(settings_.installAfter, ActionWay::kInstalling, RunFrom::kInstalledFolder);
    }
}

bool InstallItem::WriteRegistration(HKEY statusKey)
{
    if (!settings_.selected)
        return true;
    return RecordItemInstalled(statusKey, RegistrationName(), DisplayName());
}

void InstallItem::RemoveRegistration(HKEY statusKey)
{
    if (!settings_.selected)
        return;
    if (settings_.removeOemClass && !RemoveOemInfFiles(WindowsFolder(), settings_.oemClassName))
        return;  // the INF folder cannot be entered: the record stays for another attempt
    DeleteItemRecord(statusKey, RegistrationName());
}

void InstallItem::PrepareDevice()
{
    if (settings_.selected)
        StopClientProgram(settings_.tabletKind);
}

}  // namespace quorvex
