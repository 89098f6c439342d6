/*
 * Shows an OutcomeText as task-modal message boxes: an information box when there is a first text,
 * then, only when a restart is offered, an OK/Cancel question whose OK answer is returned.
 */
#include "ui/outcome_messages.h"

#include "base/messages.h"

namespace quorvex {

bool ShowOutcomeMessages(const OutcomeText& text, HWND owner, const char* title, const char* folder)
{
    if (text.first != 0) {
        const UINT style = MB_ICONINFORMATION | MB_TASKMODAL;
        if (text.withFolder)
            ShowMessage(owner, text.first, title, style, folder);
        else
            ShowMessage(owner, text.first, title, style);
    }
    if (!text.offersRestart)
        return false;
    return ShowMessage(owner, text.second, title, MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL) == IDOK;
}

}  // namespace quorvex
