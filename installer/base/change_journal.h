#pragma once
// The change journal of an installation (base/change_journal_line.h): every
// change the run makes from its folders on is noted before it is made, each
// line handed to the system at once (and to the disk, before any change to
// what was there before), so that a run that dies leaves every change it
// began in the journal and the next run can take them back.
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
// The key's value as it is now, read from the file (none when absent),
// after the file or the section when the write is about to make it.
void JournalIniValue(const Text& file, const Text& section, const Text& key);
// Notes each key of `path` below `root` that is not there yet (they are
// about to be made), from the outermost in.
void JournalRegistryKeys(HKEY root, const Text& path);
// The value as it is now (none when absent).
void JournalRegistryValue(HKEY root, const Text& keyPath, const char* valueName);

// How a file the run changes is changed, which decides how its backup is
// made.
enum class FileChange {
    // Written over where it is (the profile functions, a shortcut saved
    // again, a copy over it): the backup must be a copy of its bytes.
    kEditedInPlace,
    // Deleted and another file renamed to its name (the platform's
    // version-checked installation does so): the backup can be a second
    // name of the same file, which costs no copy. Where the file system
    // has no such names, it is copied.
    kReplacedWhole,
};

// Keeps the file at `path` as a backup in its folder before it is changed,
// under a new name beside it, so that putting it back is a rename. The
// backup's name is noted before it is made (a run that dies meanwhile
// leaves nothing the journal does not name) and the backup itself once it
// is complete. Nothing without an open journal or a file there. False when
// the backup could not be made.
[[nodiscard]] bool KeepBackupOf(const Text& path, FileChange change);

// Before the file at `path` is written where it is or made: kept as a
// backup (edited in place) when it is there, else noted as made, as a line
// of `madeKind` (a file or a shortcut). False when the backup could not be
// made.
[[nodiscard]] bool JournalFileWrite(const Text& path, JournalKind madeKind);

// Notes the registry key `path` below `root` with everything it holds, so
// that taking the journal back leaves it as it is now: made by the run
// when it is not there (each missing key from the outermost in), else
// every value of the key and of the keys below it, then the key itself as
// one to take back whole. Keys that hold no value are not made again.
void JournalRegistryTree(HKEY root, const Text& path);

// The registry root of a journal line, and the journal's name of a root
// (false for a key that is none of the four roots).
HKEY JournalRootKey(JournalRoot root);
bool JournalRootOf(HKEY key, JournalRoot& root);

}  // namespace quorvex
