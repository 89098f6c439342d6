#pragma once
// What becomes of the change journal (ops/change_journal.h) when a run
// ends: a run that ended well keeps its changes and drops the journal and
// the backups it names; a run that failed, was cancelled or died has its
// changes taken back, newest first.

#include "base/text.h"

namespace quorvex {

// Where the journal of a product lives: in the Windows folder, which every
// run for the product sees whatever installation folder it is given, where
// the medium (often read-only) is, and which user runs it.
Text JournalPathFor(const Text& productName);

// Takes back the changes the journal at `path` names, as far as it can be
// read, newest first, then deletes it. Nothing is deleted that the journal
// does not name, and a folder only when it is empty. False when there was
// no journal there; `complete` (when given) tells whether every line of it
// was read.
bool RollBackJournal(const Text& path, bool* complete = nullptr);

// Takes back the journal that an earlier run of the product left (it died
// before it ended), logged as a rollback phase. True when there was one.
bool TakeBackUnfinishedRun(const Text& productName);

// The end of a run that went well: the journal at `path` is marked done
// (renamed), then the backups it names are deleted, then the journal.
void DropJournalAndBackups(const Text& path);

// Finishes the end of an earlier run of the product that ended well but was
// killed while it deleted its backups. True when there was one.
bool FinishEndedRun(const Text& productName);

}  // namespace quorvex
