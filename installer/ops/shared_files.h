#pragma once
// Files that other products may use too: the platform's machine-wide use
// counts ("SharedDLLs", a DWORD per full path). An installation raises the
// count of each file it installs outside its own folder (a file that was
// there without a count starts at two: one for whoever put it there), a
// removal lowers it and deletes the file only when it reaches zero.

#include <windows.h>

#include "base/text.h"

namespace quorvex {

class ChangeJournal;

// The key of the counts below HKEY_LOCAL_MACHINE.
constexpr char kSharedFilesKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// The count of `path`; 0 when it has none.
DWORD SharedFileCount(const Text& path);

// One more use of `path` by this installation, noted in the journal first.
// False when the count could not be written (or noted).
[[nodiscard]] bool CountSharedFileUse(const Text& path, bool foundBefore, ChangeJournal& journal);

// One use less; the count goes at zero. The uses that remain.
DWORD ReleaseSharedFileUse(const Text& path);

}  // namespace quorvex
