#pragma once
// A removal started from the installation folder, as the uninstall shortcut
// of a script that installs the installer starts it, cannot delete the
// program file it runs from, nor therefore the folder: Windows keeps the
// file of a running program. Such a removal copies the program into the
// user's temporary folder, has the copy deleted at the next start of
// Windows, starts it with the same command line and the hand-over switch,
// and ends at once. The copy waits for it to end and does the removal,
// the installed program and its folder included.

#include <cstdint>

#include "base/text.h"
#include "core/command_line.h"

namespace quorvex {

enum class HandOver {
    kNotNeeded,   // no removal, the copy itself, or a program outside the installation folder
    kHandedOver,  // the copy runs the removal; this run ends
    kFailed,      // no copy could be made or started: the removal runs here
};

// Hands the removal over where it runs from its installation folder.
// `arguments`: the command line without the program name.
HandOver HandOverRemoval(const CommandLineOptions& options, const Text& arguments);

// In the copy: whether the hand-over is the one a removal wrote, so that
// the copy may delete the program it names at the end: the program is a
// whole path as the platform makes it (no "." or ".." parts, no link on
// its way), and the process it names, if it still runs, runs that program.
// Empty when it is; else why not.
Text HandOverRefusal(const CommandLineOptions& options);

// In the copy: waits until the removal that handed over has ended, at
// most a minute (a removal that does not end keeps only its own file).
void WaitForHandingOverRemoval(uint32_t processId);

}  // namespace quorvex
