#pragma once
// Command lines of item actions: programs run before and after, and the
// library registration program. Portable.

#include "base/text.h"

namespace quorvex {

// Which way an item's actions (and its entries' steps) go.
enum class ActionWay { kInstalling, kRemoving };
// Whether a started program or the registration program may show its
// windows and messages, as the item's slot asks.
enum class ActionDisplay { kShown, kSilent };
enum class LibraryStep { kRegister, kUnregister };

inline ActionDisplay DisplayOfSlot(bool silent)
{
    return silent ? ActionDisplay::kSilent : ActionDisplay::kShown;
}

// The argument appended to a program's path: " /Install" or " /SInstall"
// while installing, " /Removed" or " /SRemoved" while removing.
const char* ProgramArgument(ActionWay way, ActionDisplay display);

// The command line of a program of the item: the path is quoted, because
// an unquoted path with blanks ("C:\Program Files\...") lets the system
// start a different program ("C:\Program.exe"); the argument follows as it is.
Text ProgramCommandLine(const Text& folder, const Text& programName, const char* argument);

// "regsvr32.exe" from the system folder by its full path (never found
// through a search order that includes the current folder), then " /s" for
// a silent library, " /u" when unregistering, a blank and the library path
// in double quotes.
Text LibraryRegistrationCommand(const Text& systemFolder, const Text& libraryPath, ActionDisplay display,
                                LibraryStep step);

}  // namespace quorvex
