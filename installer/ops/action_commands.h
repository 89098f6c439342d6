#pragma once
// Command lines of item actions: programs run before and after, and the
// library registration program. Portable.

#include "base/text.h"

namespace quorvex {

// The argument appended to a program's path: " /Install" or " /SInstall"
// while installing, " /Removed" or " /SRemoved" while removing.
const char* ProgramArgument(bool removing, bool silent);

// The command line of a program of the item: the path is quoted, because
// an unquoted path with blanks ("C:\Program Files\...") lets the system
// start a different program ("C:\Program.exe"); the argument follows as it is.
Text ProgramCommandLine(const Text& folder, const Text& programName, const char* argument);

// "regsvr32.exe" from the system folder by its full path (never found
// through a search order that includes the current folder), then " /s" for
// a silent library, " /u" when unregistering, a blank and the library path
// in double quotes.
Text LibraryRegistrationCommand(const Text& systemFolder, const Text& libraryPath, bool silent, bool unregister);

}  // namespace quorvex
