#pragma once
// How the runs end, in the words of each level, so that no level copies
// another's numbers: the result code the install or removal work leaves on
// the script root (InstallWorkResult, RemovalWorkResult), and the program's
// exit code with the user's restart decision (ExitCode, RunOutcome). What a
// result code tells the user is in ui/outcome_texts.h. Portable.

namespace quorvex {

// The result code of the install work: 0, or the first phase that failed.
enum InstallWorkResult : int {
    kInstallOk = 0,
    kInstallFilesFailed = 1,
    kInstallRegistryFailed = 3,
    kInstallIniFailed = 4,
    kInstallShortcutsFailed = 5,
    kInstallFoldersFailed = 6,
    kInstallRecordFailed = 7,  // everything installed, but it could not be registered for removal
};

// The result code of the removal work.
enum RemovalWorkResult : int {
    kRemovalOk = 0,                 // everything removed, or what stays was not selected
    kRemovalFilesFailed = 257,      // the file phase failed or was cancelled
    kRemovalRegistryFailed = 259,   // replaced by the final code
    kRemovalIniFailed = 260,        // replaced by the final code
    kRemovalShortcutsFailed = 261,  // replaced by the final code
    kRemovalFoldersKept = 262,      // nothing remains installed, but folders stay
};

// The installer's exit code.
enum ExitCode : int {
    kExitDone = 0,                // finished (or cancelled in the destination dialog), no restart asked for
    kExitRestartOrUnusable = 1,   // the user agreed to a restart; or the command line or start-up failed
    kExitNoCom = 2,               // COM could not be initialised
    // The codes deployment tools read (the convention of the platform's own
    // installer service): failed, a restart completes it, another runs.
    kExitNotFinished = 1603,      // the installation or removal did not finish
    kExitRestartPending = 3010,   // silent: done; a restart completes the replacement or deletion of files in use
    kExitAnotherRunning = 1618,   // silent: another installation or removal runs: nothing was changed, try again
};

// How an install or uninstall run ends: its exit code and, as a decision of
// its own, whether the user agreed to restart the computer.
struct RunOutcome {
    ExitCode exitCode = kExitDone;
    bool restart = false;
};

}  // namespace quorvex
