#pragma once
// The uninstallation run and the removal work it shares with the install
// sequence (earlier installations of a driver product).

#include <windows.h>

#include "ops/run_progress.h"
#include "script/run_results.h"

namespace quorvex {

class SetupScript;
struct RunOptions;

// The whole uninstallation run: the records of the command line's
// uninstall key, the background window, the removal work and its outcome.
// The exit code is 3 when the removal failed or found nothing to remove,
// else 0; 1 with the restart flag when the user agreed to a restart.
RunOutcome RunUninstall(const RunOptions& options, SetupScript& root);

// The removal phases on the script root; sets its result code and returns
// false only when the file phase failed.
bool RemovalWalk(SetupScript& root, RunProgress& progress);

// The removal work: the tree's installation directory made current, the
// removal walk, the file streams flushed.
void RunRemovalWork(SetupScript& root, RunProgress& progress);

}  // namespace quorvex
