#pragma once
// The installation run.

#include <windows.h>

#include "base/progress.h"
#include "core/run_outcome.h"
#include "ui/dialog_setup.h"

namespace quorvex {

class SetupScript;

// The exit code of an installation run.
enum InstallRunResult : int {
    kInstallFinished = 0,       // finished, or cancelled by the user in the destination dialog
    kInstallRestart = 1,        // the user agreed to a restart (the outcome's restart flag)
    kInstallFailed = 3,         // nothing or only part was installed (a silent run that skipped a file too)
};

// The whole installation run: variant script, loading, background window,
// tablet preselection, destination, space check, install work, outcome,
// broadcast. The exit code is an InstallRunResult.
RunOutcome RunInstall(HINSTANCE instance);

// The exit code of a silent installation: finished only when the work
// succeeded and no failed copy was skipped on the way (the files that were
// copied stay).
InstallRunResult SilentInstallResult(const SetupScript& root, const ProgressContext& progress);

// The install phases on the script root; sets its result code and returns
// whether it is 0.
bool InstallWalk(SetupScript& root, ProgressCallback callback, ProgressContext* context);

// The install work shared with the wizard: current folder, resolve, the
// walk, pruning of empty folders.
bool RunInstallWork(SetupScript& root, HWND background, ProgressCallback callback, ProgressContext* context);

// Result codes of the install work.
enum InstallResultCode : int {
    kInstallOk = 0,
    kInstallFilesFailed = 1,
    kInstallRegistryFailed = 3,
    kInstallIniFailed = 4,
    kInstallShortcutsFailed = 5,
    kInstallFoldersFailed = 6,
    kInstallRecordFailed = 7,  // everything installed, but it could not be registered for removal
};

// Removes every installation registered under "SetupExt" (except keys whose
// name contains "Software"), each in a tree of its own with the progress
// dialog (hidden when silent), pausing after each and asking the device
// manager to look again. Driver products do this before their files are
// copied.
void RemoveEarlierInstallations(const DialogSetup& dialogs, bool silent);

// True for a product whose AppType contains "Driver" (case as written).
bool IsDriverProduct(const SetupScript& root);

}  // namespace quorvex
