#pragma once
// Whether a run keeps its change journal (ops/change_journal.h). It always
// does: the shipped program has no switch, option or variable that turns
// the journal off. Only the benchmark's own program, linked with another
// definition of this function (tests/bench/programs/journal_off.cpp, never shipped),
// runs without one, to measure what the journal costs.

namespace quorvex {

bool ChangeJournalKept();

}  // namespace quorvex
