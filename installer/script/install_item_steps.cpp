// The install and removal steps of an item: its content phases (files,
// shortcuts, INI entries, registry entries) and its actions (programs run
// before and after, library registration, the installation status record).
#include "script/install_item.h"

#include <optional>

#include "base/files.h"
#include "base/handles.h"
#include "base/processes.h"
#include "base/run_mode.h"
#include "base/run_log.h"
#include "device/client_program.h"
#include "ops/action_commands.h"
#include "ops/copy_engine.h"
#include "ops/item_records.h"
#include "script/run_journal.h"
#include "script/setup_script.h"

namespace quorvex {

FileEntry* InstallItem::FindOwnFile(std::string_view name)
{
    if (name.empty())
        return nullptr;
    for (FileEntry& entry : FileEntries()) {
        if (entry.destinationName.EqualsNoCase(name))
            return &entry;
    }
    return nullptr;
}

namespace {

// The installation's facts for the list of installed programs: today's
// date as the system's clock has it, and the space the selected items
// declare.
RegistryRunWords InstallationRunWords(SetupScript& root)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    long long kilobytes = 0;
    ForEachItem(root, [&kilobytes](InstallItem& item) {
        if (item.Selected() && item.SpaceNeeded() > 0)
            kilobytes += item.SpaceNeeded();
    });
    RegistryRunWords words;
    words.installDate = Text::Format("%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    words.estimatedSize = Text::Format("%lld", kilobytes);
    return words;
}

// A folder the user gives for a missing disk moves the sources of the
// whole tree: the other items' files are on that disk too.
class TreeSources final : public SourceFolders {
public:
    explicit TreeSources(SetupScript& root) : root_(root) {}
    void MoveTo(const Text& folder) override { root_.MoveSources(folder); }

private:
    SetupScript& root_;
};

}  // namespace

bool InstallItem::RunPhase(int kind, ActionWay way, RunProgress& progress)
{
    EntryPhase phase;
    if (!settings_.selected || !PhaseOfKind(kind, phase))
        return true;
    SetupScript* root = Root();
    RunJournal journal(*this);
    EntryRun run(progress, journal.Get());
    std::optional<TreeSources> sources;
    if (root != nullptr)
        run.sources = &sources.emplace(*root);
    run.nativeArchitecture = root != nullptr ? root->Settings().nativeArchitecture : 0;
    run.groupName = GroupName();
    run.commonGroup = UsesCommonProgramGroup();
    run.keepInstallerProgram = way == ActionWay::kRemoving && root != nullptr && !root->NothingRemains();
    if (way == ActionWay::kInstalling && phase == EntryPhase::kRegistry && root != nullptr)
        run.runWords = InstallationRunWords(*root);
    run.installerProgramRuns =
        way == ActionWay::kRemoving && root != nullptr && !root->Settings().handingOverProgram.IsEmpty();
    const bool done = RunEntryPhase(phase, way, entries_, run);
    if (root != nullptr)
        root->CountRestartReplacements(run.replacements.registered);
    return done;
}

bool InstallItem::InstallContent(int kind, RunProgress& progress)
{
    return RunPhase(kind, ActionWay::kInstalling, progress);
}

bool InstallItem::RemoveContent(int kind, RunProgress& progress)
{
    return RunPhase(kind, ActionWay::kRemoving, progress);
}

bool InstallItem::UsesCommonProgramGroup() const
{
    const SetupScript* root = Root();
    return root != nullptr && root->CommonGroup();
}

namespace {

// Starts a program or the registration program and logs what became of it.
void RunLogged(const char* what, const Text& commandLine, bool wait)
{
    ProgramRun run = RunProgram(commandLine, wait);
    Text line = Text(what) + " " + commandLine + ": ";
    if (!run.started)
        line.Append((Text("could not be started: ") + SystemErrorText(run.error)).view());
    else if (!wait)
        line.Append("started, not waited for");
    else if (run.waited)
        line.Append(Text::Format("exit code %lu", run.exitCode).view());
    else
        line.Append("ended, its exit code cannot be read");
    LogEvent(line.view());
}

}  // namespace

void InstallItem::RunPrograms(const ProgramSlot (&slots)[kItemSlots], ActionWay way, RunFrom from)
{
    for (int slot = 0; slot < FilledSlots(slots); ++slot) {
        const char* argument = ProgramArgument(way, DisplayOfSlot(slots[slot].silent));
        FileEntry* program = FindOwnFile(slots[slot].name.view());
        if (program == nullptr) {
            LogEvent(Text("program ") + slots[slot].name + ": not one of the item's files, not started");
            continue;
        }
        // A program that was not copied in this run has no installed folder
        // (always so during a removal): it is run from its destination
        // folder, as the programs run before are.
        Text folder = from == RunFrom::kInstalledFolder ? program->installedFolder : Text();
        if (folder.IsEmpty() && program->destination != nullptr)
            folder = program->destination->path;
        if (folder.IsEmpty())
            continue;
        // What a program does is its own: a rollback cannot take it back.
        if (way == ActionWay::kInstalling && RunJournal(*this)->IsOpen())
            LogEvent(Text("program ") + slots[slot].name + ": what it changes is not undone by a rollback");
        RunLogged("program", ProgramCommandLine(folder, program->destinationName, argument), slots[slot].wait);
    }
}

void InstallItem::RegisterLibraries(LibraryStep step)
{
    Text systemFolder = SystemFolder();
    RunJournal journal(*this);
    for (int slot = 0; slot < FilledSlots(settings_.libraries); ++slot) {
        FileEntry* library = FindOwnFile(settings_.libraries[slot].name.view());
        if (library == nullptr || library->destination == nullptr)
            continue;
        Text path = JoinPath(library->destination->path, library->destinationName.view());
        if (step == LibraryStep::kRegister && !journal->NotePath(JournalKind::kLibrary, path)) {
            LogEvent(Text("library ") + path + ": not registered, the change journal cannot be written");
            continue;
        }
        RunLogged("library",
                  LibraryRegistrationCommand(systemFolder, path, DisplayOfSlot(settings_.libraries[slot].silent), step),
                  true);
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
    bool recorded = RecordItemInstalled(statusKey, RegistrationName(), DisplayName());
    LogEvent(Text("item ") + DisplayName() + (recorded ? ": recorded as installed" : ": could not be recorded"));
    return recorded;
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
