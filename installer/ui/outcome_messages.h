#pragma once
// The classic flows' end: an outcome text shown as message boxes.

#include <windows.h>

#include "ui/outcome_texts.h"

namespace quorvex {

// Shows the first text as an information box (with the installation folder
// for its "%s" where it takes one), then the restart question with OK and
// Cancel; all task-modal, owned by `owner`, with `title` as caption. True
// when the user agreed to restart.
bool ShowOutcomeMessages(const OutcomeText& text, HWND owner, const char* title, const char* folder);

}  // namespace quorvex
