#include "core/install_sequence.h"

#include <cstdio>

#include "base/registry.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/run_log.h"
#include "core/install_status.h"
#include "core/run_options.h"
#include "core/run_turn.h"
#include "core/tablet_preselection.h"
#include "core/uninstall_names.h"
#include "core/uninstall_record.h"
#include "core/uninstall_sequence.h"
#include "ops/change_journal.h"
#include "ops/change_rollback.h"
#include "ops/copy_engine.h"
#include "device/device_reenumeration.h"
#include "device/variant_script.h"
#include "script/install_item.h"
#include "script/record_digest.h"
#include "script/run_journal.h"
#include "script/script_loader.h"
#include "script/setup_script.h"
#include "script/uninstall_index.h"
#include "ui/background_window.h"
#include "ui/component_dialog.h"
#include "ui/outcome_messages.h"
#include "ui/progress_dialog.h"
#include "ui/resource_ids.h"
#include "ui/wizard.h"

namespace quorvex {

namespace {

constexpr UINT kOutcomeStyle = MB_ICONINFORMATION | MB_TASKMODAL;

// The time a removed driver is given to be released before the devices are
// looked at again.
constexpr DWORD kDriverReleasePauseMs = 2000;

// What the script gave: its files and items.
void LogScriptRead(SetupScript& root, size_t files)
{
    size_t items = 0;
    ForEachItem(root, [&](InstallItem&) { ++items; });
    LogEvent(Text::Format("script read: %u script file(s), %u item(s); product \"%s\", default folder %s",
                          static_cast<unsigned>(files), static_cast<unsigned>(items),
                          root.Settings().productName.c_str(), root.Settings().defaultDirectory.c_str()));
}

// Which items are selected, and why: an item of no tablet kind keeps its
// DefInstall key, one of a tablet kind follows the kind of the run.
void LogSelection(SetupScript& root, TabletKind kind)
{
    const AppSettings& settings = root.Settings();
    const char* source = settings.noDetection ? "detection off, kind from the command line or none" : "detected";
    LogEvent(Text::Format("tablet kind %d (%s)", static_cast<int>(kind), source));
    ForEachItem(root, [&](InstallItem& item) {
        Text why = item.TabletKind() == kTabletNone
                       ? Text("its DefInstall key")
                       : Text::Format("tablet kind %d of the item, %d of the run", static_cast<int>(item.TabletKind()),
                                      static_cast<int>(kind));
        LogEvent(Text("item ") + item.DisplayName() + (item.Selected() ? ": selected" : ": not selected") +
                 (item.Selectable() ? "" : ", locked") + " (" + why + ")");
    });
}

// Copies the script variant for this system into a scratch file and loads
// it; false (after the message) when there is no usable script.
bool LoadInstallScript(SetupScript& root, const Text& title)
{
    LogPhase("variant");
    Text chosen = FindVariantScript(root.ScriptFolder(), root.Settings().nativeArchitecture);
    LogPhase("script copy");
    Text scratch;
    bool copied = false;
    if (!chosen.IsEmpty()) {
        scratch = CreateScratchFile(ProgramFolder());
        // The program usually runs from a read-only medium (a CD, a protected
        // stick, a share): the copy then goes to the user's temporary folder.
        if (scratch.IsEmpty())
            scratch = CreateScratchFile(TemporaryFolder());
        copied = !scratch.IsEmpty() && CopyFileExpanded(chosen, scratch) > 0;
        LogEvent(Text("script copy ") + chosen + " -> " + scratch + (copied ? "" : ": failed or empty"));
    }
    LogPhase("read");
    size_t files = copied ? LoadSetupScript(root, scratch, true) : 0;
    if (!scratch.IsEmpty())
        DeleteFileForced(scratch);
    if (files == 0) {
        LogEvent("no usable setup script");
        ShowMessage(nullptr, IDS_SCRIPT_NOT_FOUND, title.c_str(), kOutcomeStyle, "Setupext.inf");
        return false;
    }
    LogScriptRead(root, files);
    return true;
}

// A run that ended well keeps its changes; one whose work failed or was
// cancelled (a shortcut phase too: without its last phases the product has
// no uninstall record to remove it by) takes them back.
void EndInstallJournal(SetupScript& root)
{
    ChangeJournal& journal = *root.Journal();
    if (root.ResultCode() == kInstallOk) {
        journal.Keep();
        return;
    }
    LogPhase("rollback");
    root.SetChangesTakenBack(journal.TakeBack());
}

// Tells the user how the installation went and asks the restart question
// when an item wants a restart.
RunOutcome ShowOutcome(const SetupScript& root, HWND owner, const Text& title)
{
    const OutcomeText text =
        InstallOutcomeText(root.ResultCode(), root.RestartNeededAfterInstall(), OutcomeView::kMessageBox,
                           root.ChangesTakenBack() ? ChangesTaken::kTakenBack : ChangesTaken::kKept);
    if (ShowOutcomeMessages(text, owner, title.c_str(), root.InstallationDirectory().c_str()))
        return RunOutcome{kExitRestartOrUnusable, true};
    return RunOutcome{root.ResultCode() == kInstallOk ? kExitDone : kExitNotFinished, false};
}

// The classic installation (no wizard): destination, space, earlier
// installations, folders, work, outcome. A destination without enough
// space or whose folders cannot be made sends the user back to the
// destination dialog; a silent run ends instead.
RunOutcome RunClassicInstall(SetupScript& root, const DialogSetup& dialogs, const Text& title)
{
    const bool silent = root.Settings().silent;
    HWND background = dialogs.owner;
    for (;;) {
        if (silent) {
            root.SetInstallationDirectory(root.Settings().defaultDirectory);
        } else if (ShowComponentDialog(dialogs, root, ComponentDialog::kInstall) != IDOK) {
            return RunOutcome{kExitDone, false};
        }

        LogPhase("space");
        LogEvent(Text("installation folder: ") + root.InstallationDirectory());
        const SpaceCheck space = WeighSpace(root, root.InstallationDirectory());
        const bool enough = HasRoom(space);
        LogEvent(Text::Format("space: %lld KB needed, %llu KB free: %s", static_cast<long long>(space.neededKilobytes),
                              static_cast<unsigned long long>(space.free.kilobytes),
                              enough ? "enough" : "not enough (or the free space cannot be asked for)"));
        if (!enough) {
            if (silent)
                return RunOutcome{kExitNotFinished, false};
            ShowMessage(background, IDS_NOT_ENOUGH_SPACE, title.c_str(), kOutcomeStyle,
                        root.InstallationDirectory()[0], static_cast<long>(space.free.kilobytes),
                        static_cast<long>(space.neededKilobytes));
            continue;
        }

        if (IsDriverProduct(root)) {
            LogPhase("remove earlier installations");
            LogEvent("the removal of earlier installations is not undone by a rollback");
            RemoveEarlierInstallations(dialogs, silent);
        }
        LogPhase("folders");
        root.Resolve();
        if (!root.PrepareDirectories()) {
            LogEvent("the installation folders cannot be made");
            if (silent)
                return RunOutcome{kExitNotFinished, false};
            // Without a word the user would not know why the dialog came back.
            ShowMessage(background, IDS_FOLDER_NOT_CREATED, title.c_str(), kOutcomeStyle,
                        root.InstallationDirectory().c_str());
            continue;
        }
        break;
    }

    CopyDecisions decisions(silent);
    ProgressDialog progress(root, dialogs, decisions);
    RunInstallWork(root, background, progress);
    EndInstallJournal(root);
    if (silent)
        return RunOutcome{SilentInstallResult(root, decisions), false};
    return ShowOutcome(root, background, title);
}

// The wizard's installation: the wizard takes the destination and the
// components and runs the install work from its start page, with the
// progress dialog owned by the background window.
RunOutcome RunWizardInstall(SetupScript& root, const DialogSetup& dialogs)
{
    WizardSetup setup;
    setup.owner = dialogs.owner;
    setup.queryCancelAutoPlayMessage = dialogs.queryCancelAutoPlayMessage;
    setup.work = [&root, &dialogs](HWND) {
        CopyDecisions decisions(false);
        ProgressDialog progress(root, dialogs, decisions);
        RunInstallWork(root, dialogs.owner, progress);
        EndInstallJournal(root);
    };
    if (RunInstallWizard(root, setup) == kWizardRestart)
        return RunOutcome{kExitRestartOrUnusable, true};
    return RunOutcome{root.ResultCode() == kInstallOk ? kExitDone : kExitNotFinished, false};
}

}  // namespace

ExitCode SilentInstallResult(const SetupScript& root, const CopyDecisions& decisions)
{
    if (root.ResultCode() != kInstallOk)
        return kExitNotFinished;
    // Nobody was asked about a file whose copy failed: it was skipped, and
    // the installation is not complete without it.
    if (decisions.FilesSkipped() != 0) {
        LogEvent(Text::Format("%u file(s) could not be copied and were skipped", decisions.FilesSkipped()));
        return kExitNotFinished;
    }
    // Nobody is asked to restart either: the exit code says that files
    // wait for the next start.
    if (root.RestartReplacements() > 0) {
        LogEvent(Text::Format("%u file(s) wait for the next restart", root.RestartReplacements()));
        return kExitRestartPending;
    }
    return kExitDone;
}

bool InstallWalk(SetupScript& root, RunProgress& progress)
{
    auto finish = [&root](int code) {
        root.SetResultCode(code);
        LogEvent(Text::Format("install result code %d", code));
        return code == kInstallOk;
    };
    // Each phase of the walk, logged with its result.
    auto phase = [](const char* name, bool done) {
        LogEvent(Text(name) + (done ? ": done" : ": failed"));
        return done;
    };
    LogPhase("install actions before");
    root.BeforeActions(kRunInstall);
    LogPhase("install folders");
    if (!phase("folders", root.PrepareDirectories()))
        return finish(kInstallFoldersFailed);
    LogPhase("install files");
    if (!phase("files", root.Install(kKindFileEntry, progress)))
        return finish(kInstallFilesFailed);
    LogPhase("install ini");
    if (!phase("INI entries", root.Install(kKindIniEntry, progress)))
        return finish(kInstallIniFailed);
    LogPhase("install registry");
    if (!phase("registry entries", root.Install(kKindRegistryEntry, progress)))
        return finish(kInstallRegistryFailed);
    if (!root.Settings().noShortcuts) {
        LogPhase("install shortcuts");
        if (!phase("shortcuts", root.Install(kKindShortcutEntry, progress)))
            return finish(kInstallShortcutsFailed);
    }
    LogPhase("install actions after");
    root.AfterActions(kRunInstall);
    LogPhase("records");
    if (!phase("uninstall records", WriteUninstallInformation(root)))
        return finish(kInstallRecordFailed);
    return finish(kInstallOk);
}

bool RunInstallWork(SetupScript& root, HWND background, RunProgress& progress)
{
    Text directory = root.InstallationDirectory();
    // The run's working folder, as the scripts expect it: a file line whose
    // destination is "0" names a file there, and the programs the script
    // runs start there. No step of the walk moves it.
    SetCurrentDirectoryA(directory.c_str());
    root.Resolve();
    if (background != nullptr)
        SetForegroundWindow(background);
    bool done = InstallWalk(root, progress);
    PruneFolderTree(directory, PruneFiles::kKeep);
    std::fflush(nullptr);
    return done;
}

bool IsDriverProduct(const SetupScript& root)
{
    return root.Settings().applicationType.Contains("Driver");
}

void RemoveEarlierInstallations(const DialogSetup& dialogs, bool silent)
{
    RegistryKey products = OpenUninstallIndexKey(Text("SetupExt"), false);
    if (!products)
        return;
    DWORD count = 0;
    if (RegQueryInfoKeyA(products.Get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    // From the last index down: a removal deletes its key, which moves only
    // the keys after it.
    for (DWORD index = count; index-- > 0;) {
        char name[261] = {};
        DWORD length = sizeof name;
        if (RegEnumKeyExA(products.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        Text productKey = Text("SetupExt\\") + name;
        if (Text(name).Contains("Software"))
            continue;
        LogEvent(Text("earlier installation ") + productKey);
        // An earlier installation whose record was changed is left as it
        // is, key and files, and this installation goes on: what that
        // record names is not to be trusted, and the user asked for the new
        // driver, not for that one's removal.
        CheckedRecords records;
        const bool recordsOurs = records.Check(productKey);
        if (!recordsOurs) {
            LogEvent(Text("earlier installation ") + productKey + ": not removed, an uninstall record was changed");
            if (!silent)
                ShowMessage(dialogs.owner, IDS_RECORD_NOT_OURS, LoadResourceText(IDS_TITLE_SETUP).c_str(),
                            MB_ICONEXCLAMATION | MB_TASKMODAL, ProductOfUninstallKey(productKey).c_str());
            continue;
        }
        // A tree of its own for each earlier installation, so that each
        // removal sees only what it removes.
        SetupScript earlier;
        earlier.Settings().uninstallTitle = LoadResourceText(IDS_UNINSTALL_NAME);
        const size_t loaded = LoadSetupScript(earlier, productKey, false, &records);
        records.Release();
        if (loaded == 0)
            continue;
        Text directory;
        if (ReadUninstallIndexValue(productKey, directory))
            earlier.SetInstallationDirectory(directory);
        earlier.Resolve();
        CopyDecisions decisions(silent);
        ProgressDialog progress(earlier, dialogs, decisions);
        RunRemovalWork(earlier, progress);
        Sleep(kDriverReleasePauseMs);
        // A failure is told (unless silent) and the installation goes on.
        (void)ReenumerateDevices(silent ? DeviceMessages::kQuiet : DeviceMessages::kShow);
    }
}

RunOutcome RunInstall(const RunOptions& options, SetupScript& root)
{
    Text title = LoadResourceText(IDS_TITLE_SETUP);
    root.SetScriptFolder(options.sourceFolder);

    if (!LoadInstallScript(root, title))
        return RunOutcome{kExitNotFinished, false};
    MergeCommandLineSwitches(options, root.Settings());
    if (!options.defaultDirectoryOverride.IsEmpty())
        root.Settings().defaultDirectory = options.defaultDirectoryOverride;
    // One run at a time: another one's journal and files are its own.
    RunTurn turn;
    if (!WaitForRunTurn(turn, root.Settings().silent, nullptr, title.c_str()))
        return RunOutcome{kExitAnotherRunning, false};

    BackgroundSetup look{root.Settings(), BackgroundMode::kInstall, options.sourceFolder,
                         options.queryCancelAutoPlayMessage};
    HWND background = OpenRunBackgroundWindow(options.instance, look, root.Settings().silent);
    if (background == nullptr)
        return RunOutcome{kExitNotFinished, false};
    // An installation of the product that died left its journal: its
    // changes are taken back before this run asks or changes anything. The
    // user is told, or would wonder where they went.
    const Text& product = root.Settings().productName;
    if (!product.IsEmpty() && TakeBackUnfinishedRun(product) && !root.Settings().silent)
        ShowMessage(background, IDS_UNFINISHED_RUN_TAKEN_BACK, title.c_str(), kOutcomeStyle, product.c_str());

    // The run's change journal, made before anything is changed: a run that
    // could not take its changes back does not begin them. The tree's nodes
    // note their changes in it.
    ChangeJournal journal;
    JournalHandOver handOver(root, journal);
    if (!journal.Begin(product)) {
        if (!root.Settings().silent)
            ShowMessage(background, IDS_JOURNAL_NOT_MADE, title.c_str(), kOutcomeStyle,
                        ChangeJournal::PathFor(product).c_str());
        DestroyWindow(background);
        return RunOutcome{kExitNotFinished, false};
    }

    LogPhase("bind");
    TabletKind kind = PreselectTabletItems(root, kTabletNone);
    LogSelection(root, kind);
    DialogSetup dialogs{background, root.Settings().caption, options.queryCancelAutoPlayMessage};
    const bool wizard = root.Settings().wizardDialogs && !root.Settings().silent;
    RunOutcome outcome = wizard ? RunWizardInstall(root, dialogs) : RunClassicInstall(root, dialogs, title);

    // A run that stopped before its work (a folder that cannot be made, a
    // cancel in the destination dialog after that) takes back what it began.
    if (journal.IsOpen() && !journal.HasChanges()) {
        journal.Keep();
    } else if (journal.IsOpen()) {
        LogPhase("rollback");
        journal.TakeBack();
    }
    BroadcastInstallStatus(options.installStatusMessage, root.ResultCode());
    DestroyWindow(background);
    return outcome;
}

}  // namespace quorvex
