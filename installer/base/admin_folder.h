#pragma once
// Folders that only administrators and the system may change, for what an
// elevated run starts or loads: a file in a folder that the user may write
// can be swapped between its writing and its use, and a library put beside
// it is loaded with it.

#include "base/text.h"

namespace quorvex {

// Makes the new folder `path` (it must not be there yet: a folder made
// beforehand by someone else is not taken) with a protected access list
// that gives the system and the administrators full control and nobody
// else anything; what is made inside inherits it. Where the system has no
// file security (the Windows 95 family) it is a plain new folder.
bool CreateAdminOnlyFolder(const Text& path);

// 32 hexadecimal digits from the system's random source, for names that
// nobody can guess beforehand.
Text RandomHexName();

}  // namespace quorvex
