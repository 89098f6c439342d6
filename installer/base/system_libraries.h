#pragma once
// Libraries of the system are loaded by their full path in the system
// folder, never by a bare name. The installer runs elevated: a library
// found through the search order (the program's folder first, then the
// current folder and the PATH) could be one that anybody put beside the
// program on a download folder or a medium, and it would run with the
// installer's rights. Nothing outside the libraries that Windows always takes
// from its system folder (the "known DLLs") is imported at load time for the
// same reason: the loader would look for it beside the program before the
// first line of ours runs.

#include <windows.h>

#include "base/handles.h"
#include "base/text.h"

namespace quorvex {

// Limits the library search of the whole process to the system folder where
// the running Windows offers it (SetDefaultDllDirectories: Windows 8, or 7
// and Vista with their update), else takes the current folder out of the
// search (SetDllDirectoryA: XP Service Pack 1 and later). On older systems
// the search stays as it is. The first thing the program does.
void RestrictLibrarySearch();

// The folder that holds the system's libraries of this process's width: the
// 32-bit system folder (GetSystemWow64DirectoryA) for a 32-bit process on a
// 64-bit Windows, else the system folder. The installer switches the
// file-system redirection off, so the system folder's name would lead a
// 32-bit process to the 64-bit libraries. Empty when it cannot be read.
Text SystemLibraryFolder();

// The full path of library `name` ("version.dll") in SystemLibraryFolder();
// empty when the folder cannot be read.
Text SystemLibraryPath(const char* name);

// Loads library `name` from SystemLibraryFolder() by its full path, for the
// caller to own and let go.
LibraryHandle LoadSystemLibrary(const char* name);

// The library `name` loaded from SystemLibraryFolder() at the first call and
// kept for the life of the process; null when it cannot be loaded (the next
// call tries again).
HMODULE KeptSystemLibrary(const char* name);

// The entry point `function` of the kept system library `library`; null
// when the library or the function is missing.
template <typename Function>
Function FindLibraryFunction(const char* library, const char* function)
{
    HMODULE module = KeptSystemLibrary(library);
    if (module == nullptr)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, function)));
}

// The libraries that the installer loads this way.
constexpr char kVersionLibrary[] = "version.dll";
constexpr char kExpansionLibrary[] = "lz32.dll";
constexpr char kCommonControlsLibrary[] = "comctl32.dll";

}  // namespace quorvex
