#include "core/uninstall_sequence.h"

#include <cstdio>

#include "base/files.h"
#include "base/handles.h"
#include "base/messages.h"
#include "base/run_log.h"
#include "base/run_mode.h"
#include "core/run_options.h"
#include "core/run_turn.h"
#include "core/shared_file_list.h"
#include "core/uninstall_names.h"
#include "core/uninstall_record.h"
#include "ops/change_rollback.h"
#include "script/install_item.h"
#include "script/record_digest.h"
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
constexpr UINT kRefusalStyle = MB_ICONEXCLAMATION | MB_TASKMODAL;

// Switches the platform's "cannot open this file" boxes off for its
// lifetime: a missing file is an ordinary result of the file phase.
class QuietFileErrors {
public:
    QuietFileErrors() : previous_(SetErrorMode(SEM_NOOPENFILEERRORBOX))
    {
        SetErrorMode(previous_ | SEM_NOOPENFILEERRORBOX);
    }
    ~QuietFileErrors() { SetErrorMode(previous_); }
    QuietFileErrors(const QuietFileErrors&) = delete;
    QuietFileErrors& operator=(const QuietFileErrors&) = delete;

private:
    UINT previous_;
};

// In the temporary copy of a removal: the folder of the installed installer
// that handed over holds nothing else, so it goes with that program at the
// end (FinishHandOver).
bool OnlyTheRunningInstallerLeft(const SetupScript& root)
{
    const Text& program = root.Settings().handingOverProgram;
    if (program.IsEmpty() || !FilePresent(program))
        return false;
    WIN32_FIND_DATAA found{};
    FindHandle search(FindFirstFileA(JoinPath(FolderOf(program), "*").c_str(), &found));
    if (!search)
        return false;
    do {
        const Text name(found.cFileName);
        if (name != Text(".") && name != Text("..") && !name.EqualsNoCase(NameOf(program).view()))
            return false;
    } while (FindNextFileA(search.Get(), &found));
    return true;
}

// Whether the product's records make its removal silent, read only to
// decide how a removal that finds another run tells so (the records may be
// changing under that run: a misread only shows or hides the question).
bool RecordsMakeSilent(const Text& uninstallKey)
{
    CheckedRecords records;
    if (!records.Check(uninstallKey))
        return false;
    SetupScript probe;
    return LoadSetupScript(probe, uninstallKey, false, &records) > 0 && probe.Settings().silent;
}

void StopClientPrograms(SetupScript& root)
{
    ForEachItem(root, [](InstallItem& item) { item.PrepareDevice(); });
}

// The exit code of a removal without messages: a file held open that goes
// with the next start of Windows leaves a restart to complete it.
RunOutcome SilentOutcome(const SetupScript& root)
{
    if (root.ResultCode() == kRemovalFilesFailed)
        return RunOutcome{kExitNotFinished, false};
    return RunOutcome{root.RestartReplacements() > 0 ? kExitRestartPending : kExitDone, false};
}

// Tells the user how the removal went and asks the restart question when
// an item wants a restart.
RunOutcome ShowOutcome(const SetupScript& root, HWND owner, const Text& title)
{
    const OutcomeText text =
        RemovalOutcomeText(root.ResultCode(), root.RestartAfterRemoval(), OutcomeView::kMessageBox);
    if (ShowOutcomeMessages(text, owner, title.c_str(), root.InstallationDirectory().c_str()))
        return RunOutcome{kExitRestartOrUnusable, true};
    return SilentOutcome(root);
}

// The classic removal: the confirmation with the list of components
// (unless silent), the removal work with the progress dialog, the outcome.
RunOutcome RunClassicUninstall(SetupScript& root, const DialogSetup& dialogs, const Text& title)
{
    const bool silent = root.Settings().silent;
    if (!silent && ShowComponentDialog(dialogs, root, ComponentDialog::kRemove) != IDOK)
        return RunOutcome{kExitDone, false};
    CopyDecisions decisions(silent);
    ProgressDialog progress(root, dialogs, decisions);
    RunRemovalWork(root, progress);
    if (silent)
        return SilentOutcome(root);
    return ShowOutcome(root, dialogs.owner, title);
}

// The remove wizard: the items to remove, the removal work from its start
// page with the progress dialog (hidden when silent), the outcome on its
// finish page.
RunOutcome RunWizardUninstall(SetupScript& root, const DialogSetup& dialogs)
{
    WizardSetup setup;
    setup.owner = dialogs.owner;
    setup.queryCancelAutoPlayMessage = dialogs.queryCancelAutoPlayMessage;
    setup.work = [&root, &dialogs](HWND) {
        CopyDecisions decisions(root.Settings().silent);
        ProgressDialog progress(root, dialogs, decisions);
        RunRemovalWork(root, progress);
    };
    if (RunRemoveWizard(root, setup) == kWizardRestart)
        return RunOutcome{kExitRestartOrUnusable, true};
    return SilentOutcome(root);
}

}  // namespace

bool RemovalWalk(SetupScript& root, RunProgress& progress)
{
    // Each phase of the walk, logged with its result.
    auto phase = [](const char* name, bool done) {
        LogEvent(Text(name) + (done ? ": done" : ": failed"));
        return done;
    };
    root.SetResultCode(kRemovalOk);
    LogPhase("remove actions before");
    root.BeforeActions(kRunUninstall);
    // These phases go on after a failure: what they leave is not worth
    // stopping the removal of the files for.
    LogPhase("remove shortcuts");
    if (!phase("shortcuts", root.Remove(kKindShortcutEntry, progress)))
        root.SetResultCode(kRemovalShortcutsFailed);
    LogPhase("remove ini");
    if (!phase("INI entries", root.Remove(kKindIniEntry, progress)))
        root.SetResultCode(kRemovalIniFailed);
    LogPhase("remove registry");
    if (!phase("registry entries", root.Remove(kKindRegistryEntry, progress)))
        root.SetResultCode(kRemovalRegistryFailed);
    LogPhase("stop client programs");
    StopClientPrograms(root);
    LogPhase("remove files");
    {
        QuietFileErrors quiet;
        if (!phase("files", root.Remove(kKindFileEntry, progress))) {
            // The records stay, so that another run can finish the removal.
            root.SetResultCode(kRemovalFilesFailed);
            LogEvent(Text::Format("removal result code %d: the records stay", root.ResultCode()));
            return false;
        }
    }
    LogPhase("remove actions after");
    root.AfterActions(kRunUninstall);
    LogPhase("records");
    ClearUninstallInformation(root);
    LogPhase("remove folders");
    bool foldersGone = root.RemoveDirectories();
    if (!foldersGone && OnlyTheRunningInstallerLeft(root)) {
        LogEvent("the installation folder holds only the installed installer: both go once the removal that "
                 "handed over has ended");
        foldersGone = true;
    }
    root.SetResultCode(foldersGone || !root.NothingRemains() ? kRemovalOk : kRemovalFoldersKept);
    LogEvent(Text::Format("removal result code %d%s", root.ResultCode(),
                          root.ResultCode() == kRemovalFoldersKept ? ": folders with files of the user's own stay"
                                                                   : ""));
    return true;
}

void RunRemovalWork(SetupScript& root, RunProgress& progress)
{
    // The run's working folder, as the records expect it: a file line whose
    // destination is "0" names a file there, and the programs the record
    // runs start there.
    SetCurrentDirectoryA(root.InstallationDirectory().c_str());
    RemovalWalk(root, progress);
    std::fflush(nullptr);
}

RunOutcome RunUninstall(const RunOptions& options, SetupScript& root)
{
    Text title = LoadResourceText(IDS_TITLE_UNINSTALL);
    root.SetInstallationDirectory(options.installationDirectory);

    // One run at a time: another one's journal is its own. A removal that
    // is silent by its record, not its switches, does not wait for a person
    // either.
    RunTurn turn;
    const bool silentTurn = options.silent || (!turn.TryTake() && RecordsMakeSilent(options.uninstallKey));
    if (!WaitForRunTurn(turn, silentTurn, nullptr, title.c_str()))
        return RunOutcome{kExitAnotherRunning, false};

    // An installation of the product that died left its journal: its
    // changes are taken back first, since they may have replaced the very
    // record about to be read. The user hears of it once the records say
    // whether the run is silent.
    const Text product = IsProductUninstallKey(options.uninstallKey) ? ProductOfUninstallKey(options.uninstallKey)
                                                                     : Text();
    const bool tookBack = !product.IsEmpty() && TakeBackUnfinishedRun(product);
    auto tellTakenBack = [&](bool silent) {
        if (tookBack && !silent)
            ShowMessage(nullptr, IDS_UNFINISHED_RUN_TAKEN_BACK, title.c_str(), kOutcomeStyle, product.c_str());
    };
    // An installation that died before it wrote its uninstall key leaves
    // nothing else to remove.
    if (tookBack && !OpenUninstallIndexKey(options.uninstallKey, false)) {
        LogEvent("the product's last installation was taken back, and it has no uninstall key: nothing is left");
        tellTakenBack(options.silent);
        return RunOutcome{kExitDone, false};
    }

    LogPhase("read");
    // A record that is not as its installation wrote it may name any file,
    // library or program: the removal refuses as a whole before it reads
    // any record, and leaves the product as it is. The record's own
    // settings are not read, so only the command line makes it silent.
    CheckedRecords records;
    const bool recordsOurs = records.Check(options.uninstallKey);
    if (!recordsOurs) {
        LogEvent("removal refused: an uninstall record was changed; nothing is removed");
        tellTakenBack(options.silent);
        if (!options.silent)
            ShowMessage(nullptr, IDS_RECORD_NOT_OURS, title.c_str(), kRefusalStyle,
                        ProductOfUninstallKey(options.uninstallKey).c_str());
        return RunOutcome{kExitNotFinished, false};
    }
    size_t files = LoadSetupScript(root, options.uninstallKey, false, &records);
    // The tree holds all it needs; the removal deletes the records at its end.
    records.Release();
    if (files == 0) {
        LogEvent(Text("no record can be read under ") + UninstallIndexName(options.uninstallKey));
        tellTakenBack(options.silent);
        if (!options.silent)
            ShowMessage(nullptr, IDS_SCRIPT_NOT_FOUND, title.c_str(), kOutcomeStyle, "Setupext.Inf");
        return RunOutcome{kExitNotFinished, false};
    }
    MergeCommandLineSwitches(options, root.Settings());
    tellTakenBack(root.Settings().silent);
    size_t items = 0;
    ForEachItem(root, [&](InstallItem& item) {
        ++items;
        LogEvent(Text("item ") + item.DisplayName() + (item.Selected() ? ": to be removed" : ": stays"));
    });
    LogEvent(Text::Format("records read: %u, items: %u", static_cast<unsigned>(files), static_cast<unsigned>(items)));
    LogPhase("bind");
    root.Resolve();
    if (RegistryKey key = OpenUninstallIndexKey(options.uninstallKey, false))
        MarkCountedSharedFiles(root, key.Get());

    // The picture copies of the installation sit in its folder.
    BackgroundSetup look{root.Settings(), BackgroundMode::kUninstall, root.InstallationDirectory(),
                         options.queryCancelAutoPlayMessage};
    HWND background = OpenRunBackgroundWindow(options.instance, look, root.Settings().silent);
    if (background == nullptr)
        return RunOutcome{kExitNotFinished, false};

    DialogSetup dialogs{background, root.Settings().caption, options.queryCancelAutoPlayMessage};
    // Unlike the installation, a silent removal does not force the classic
    // path: a record that asks for the wizard gets it.
    RunOutcome result = root.Settings().wizardDialogs ? RunWizardUninstall(root, dialogs)
                                                      : RunClassicUninstall(root, dialogs, title);
    DestroyWindow(background);
    return result;
}

}  // namespace quorvex
