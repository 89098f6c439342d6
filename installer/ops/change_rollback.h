#pragma once
// What becomes of the change journal (base/change_journal.h) when a run
// ends: a run that ended well keeps its changes and drops the journal and
// the backups it names; a run that failed, was cancelled or died has its
// changes taken back, newest first.

#include "base/text.h"

namespace quorvex {

// Takes back the changes the journal at `path` names, as far as it can be
// read, newest first, then deletes it. Nothing is deleted that the journal
// does not name, and a folder only when it is empty. False when there was
// no journal there; `complete` (when given) tells whether every line of it
// was read.
bool RollBackJournal(const Text& path, bool* complete = nullptr);

// Takes back the journal that an earlier run of the product left (it died
// before it ended), logged as a rollback phase. True when there was one.
bool TakeBackUnfinishedRun(const Text& productName);

// Starts the journal of a product's run: a journal that an earlier run
// left (it died) is rolled back first. False when no journal could be
// made (the run goes on without one).
bool BeginChangeJournal(const Text& productName);

// Ends the open journal: kKeep deletes the backups it names and the
// journal itself, kTakeBack rolls its changes back. True when something
// was rolled back.
enum class JournalEnd { kKeep, kTakeBack };
bool EndChangeJournal(JournalEnd end);

}  // namespace quorvex
