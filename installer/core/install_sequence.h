#pragma once
// The installation run.

#include <windows.h>

#include "ops/run_progress.h"
#include "device/device_reenumeration.h"
#include "ops/copy_decisions.h"
#include "script/run_results.h"
#include "ui/dialog_setup.h"

namespace quorvex {

class SetupScript;
struct RunOptions;

// The whole installation run: variant script, loading, background window,
// tablet preselection, destination, space check, install work, outcome,
// broadcast.
RunOutcome RunInstall(const RunOptions& options, SetupScript& root);

// The exit code of a silent installation: finished only when the work
// succeeded and no failed copy was skipped on the way (the files that were
// copied stay).
ExitCode SilentInstallResult(const SetupScript& root, const CopyDecisions& decisions);

// The install phases on the script root; sets its result code and returns
// whether it is 0.
bool InstallWalk(SetupScript& root, RunProgress& progress);

// The install work shared with the wizard: current folder, resolve, the
// walk, pruning of empty folders.
bool RunInstallWork(SetupScript& root, HWND background, RunProgress& progress);

// Removes every installation registered under "SetupExt" (except keys whose
// name contains "Software"), each in a tree of its own with the progress
// dialog (hidden when silent), pausing after each and asking the device
// manager to look again. Driver products do this before their files are
// copied. An installation whose record fails its digest is left alone (the
// user is told unless silent).
void RemoveEarlierInstallations(const DialogSetup& dialogs, bool silent);

// True for a product whose AppType contains "Driver" (case as written).
bool IsDriverProduct(const SetupScript& root);

}  // namespace quorvex
