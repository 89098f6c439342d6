#include "ops/journal_setting.h"

namespace quorvex {

// Alone in its file on purpose: the benchmark's program defines this
// function itself (tests/bench/programs/journal_off.cpp), and a linker takes a
// library's object only for a name nothing else defined.
bool ChangeJournalKept()
{
    return true;
}

}  // namespace quorvex
