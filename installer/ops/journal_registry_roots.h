#pragma once
// The registry roots a journal line names, as the platform's keys: the
// journal notes a key under one of them, and its take-back opens it again.

#include <windows.h>

#include "ops/change_journal_line.h"

namespace quorvex {

// The registry root of a journal line, and the journal's name of a root
// (false for a key that is none of the four roots).
HKEY JournalRootKey(JournalRoot root);
bool JournalRootOf(HKEY key, JournalRoot& root);

}  // namespace quorvex
