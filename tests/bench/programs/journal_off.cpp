// Linked only into QuorvexJournalOff.exe, the program scripts/bench-install
// measures beside Quorvex.exe to tell what the change journal costs: the
// same engine, whose runs keep no journal (and so can take nothing back).
// Its definition stands in for the engine's own (ops/journal_setting.cpp),
// which the linker then leaves out of the program.
#include "ops/journal_setting.h"

namespace quorvex {

bool ChangeJournalKept()
{
    return false;
}

}  // namespace quorvex
