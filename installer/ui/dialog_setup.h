#pragma once
// What every dialog of an install or uninstall run shares: the window that
// owns it, the title (the application's Caption) and the registered
// "QueryCancelAutoPlay" message it answers with 1.

#include <windows.h>

#include "base/text.h"

namespace quorvex {

struct DialogSetup {
    HWND owner = nullptr;                 // the background window
    Text caption;                         // the application section's Caption
    UINT queryCancelAutoPlayMessage = 0;  // 0: none
};

// Centres the dialog on the screen, keeping its size, and titles it with the
// caption. Called when a dialog is created.
void PrepareDialog(HWND dialog, const DialogSetup& setup);

// True (with the answer 1 set) when `message` is the AutoPlay question; a
// dialog procedure returns TRUE then.
bool AnswerAutoPlay(HWND dialog, UINT message, const DialogSetup& setup);

// Asks whether to cancel the run (Yes and No), titled with the mode title
// ("Setup", or "Uninstall" while removing). True for Yes.
bool ConfirmCancel(HWND owner, bool removing);

}  // namespace quorvex
