#pragma once
// The change journal of an installation (base/change_journal_line.h): every
// change the run makes from its folders on is noted before it is made, each
// line handed to the system at once, so that a run that dies leaves every
// change it began in the journal and the next run can take them back.
// Process-wide and open at most once, as the run log is: without an open
// journal every call does nothing, so the operations note their changes
// without asking first.

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "base/change_journal_line.h"
#include "base/text.h"

namespace quorvex {

// Where the journal of a product lives: in the Windows folder, which every
// run for the product sees whatever installation folder it is given, where
// the medium (often read-only) is, and which user runs it.
Text ChangeJournalPath(const Text& productName);

// Starts a new journal at `path` (replacing a file there) with its header.
// False when it cannot be made: the run then goes on without one.
[[nodiscard]] bool OpenChangeJournal(const Text& path);
void CloseChangeJournal();
bool ChangeJournalOpen();
// The open journal's file; empty when none is open.
const Text& ChangeJournalFile();

// Notes one change, before it is made.
void JournalChange(const JournalRecord& record);
void JournalPath(JournalKind kind, const Text& path);
void JournalBackup(const Text& path, const Text& backup);
void JournalRestart(const Text& target, const Text& temporary);
// The key's value as it is now, read from the file (none when absent).
void JournalIniValue(const Text& file, const Text& section, const Text& key);
// Notes each key of `path` below `root` that is not there yet (they are
// about to be made), from the outermost in.
void JournalRegistryKeys(HKEY root, const Text& path);
// The value as it is now (none when absent).
void JournalRegistryValue(HKEY root, const Text& keyPath, const char* valueName);

// Keeps the file at `path` as a backup in its folder before it is changed:
// a copy under a new name beside it, noted as the backup of `path` once it
// is complete. Nothing without an open journal or a file there. False when
// the backup could not be made.
[[nodiscard]] bool KeepBackupOf(const Text& path);

// The registry root of a journal line, and the journal's name of a root
// (false for a key that is none of the four roots).
HKEY JournalRootKey(JournalRoot root);
bool JournalRootOf(HKEY key, JournalRoot& root);

}  // namespace quorvex
