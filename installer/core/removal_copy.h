#pragma once
// A removal started from the installation folder, as the uninstall shortcut
// of a script that installs the installer starts it, cannot delete the
// program file it runs from, nor therefore the folder: Windows keeps the
// file of a running program. Such a removal copies the program into the
// user's temporary folder, has the copy deleted at the next start of
// Windows, starts it with the same command line and the hand-over switch,
// and waits for it: the copy does the removal, all but the installed
// program and the folder it lies in, ends the removal that handed over
// with its own exit code (a deployment tool waiting for that removal thus
// learns the outcome), and then deletes the program and its folder.

#include <cstdint>

#include "base/text.h"
#include "core/command_line.h"
#include "script/setup_script.h"

namespace quorvex {

enum class HandOver {
    kNotNeeded,   // no removal, the copy itself, or a program outside the installation folder
    kHandedOver,  // the copy runs the removal; this run ends
    kFailed,      // no copy could be made or started: the removal runs here
};

// Hands the removal over where it runs from its installation folder and
// waits for the copy: `exitCode` is the copy's when it ended by itself
// (the copy ends this process with its code once its removal is done).
// `arguments`: the command line without the program name.
HandOver HandOverRemoval(const CommandLineOptions& options, const Text& arguments, int& exitCode);

// In the copy: whether the hand-over is the one a removal wrote, so that
// the copy may delete the program it names at the end: the program is a
// whole path as the platform makes it (no "." or ".." parts, no link on
// its way), and the process it names, if it still runs, runs that program.
// Empty when it is; else why not.
Text HandOverRefusal(const CommandLineOptions& options);

// In the copy, at its end: ends the removal that handed over (still
// waiting for the outcome) with `exitCode`, waits for it to be gone, at
// most a minute, and then, when nothing of the product remains, deletes
// the installed program it ran from (at the next start of Windows when
// it cannot) and the folders the removal had to leave for it.
void FinishHandOver(uint32_t processId, int exitCode, SetupScript& root);

}  // namespace quorvex
