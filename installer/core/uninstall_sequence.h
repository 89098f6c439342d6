#pragma once
// The uninstallation run and the removal work it shares with the install
// sequence (earlier installations of a driver product).

#include <windows.h>

#include "base/progress.h"
#include "core/run_outcome.h"

namespace quorvex {

class SetupScript;

// Result codes of the removal work.
enum RemovalResultCode : int {
    kRemovalOk = 0,                // everything removed, or what stays was not selected
    kRemovalFilesFailed = 257,     // the file phase failed or was cancelled
    kRemovalRegistryFailed = 259,  // replaced by the final code
    kRemovalIniFailed = 260,       // replaced by the final code
    kRemovalShortcutsFailed = 261, // replaced by the final code
    kRemovalFoldersKept = 262,     // nothing remains installed, but folders stay
};

// The whole uninstallation run: the records of the command line's
// uninstall key, the background window, the removal work and its outcome.
// The exit code is 3 when the removal failed or found nothing to remove,
// else 0; 1 with the restart flag when the user agreed to a restart.
RunOutcome RunUninstall(HINSTANCE instance);

// The removal phases on the script root; sets its result code and returns
// false only when the file phase failed.
bool RemovalWalk(SetupScript& root, ProgressCallback callback, ProgressContext* context);

// The removal work: the tree's installation directory made current, the
// removal walk, the file streams flushed.
void RunRemovalWork(SetupScript& root, ProgressCallback callback, ProgressContext* context);

}  // namespace quorvex
