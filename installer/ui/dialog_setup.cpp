/*
 * Holds the helpers every dialog procedure here calls: PrepareDialog at WM_INITDIALOG,
 * AnswerAutoPlay from the default branch, and ConfirmCancel before ending on a cancel.
 */
#include "ui/dialog_setup.h"

#include "base/messages.h"
#include "ui/resource_ids.h"

namespace quorvex {

void PrepareDialog(HWND dialog, const DialogSetup& setup)
{
    RECT frame{};
    GetWindowRect(dialog, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // This centres the dialog on the primary screen. For example, a 400-pixel dialog on a
    // 1024-pixel screen gets left = 312.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextA(dialog, setup.caption.c_str());
}

bool AnswerAutoPlay(HWND dialog, UINT message, const DialogSetup& setup)
{
    // A registered message of 0 means none was registered, so message 0 is never taken for the
    // AutoPlay question.
    if (setup.queryCancelAutoPlayMessage == 0 || message != setup.queryCancelAutoPlayMessage)
        return false;
    // The answer 1 goes in DWLP_MSGRESULT, because a dialog procedure's own return value only says
    // whether it handled the message.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
    return true;
}

bool ConfirmCancel(HWND owner, bool removing)
{
    Text title = LoadResourceText(removing ? IDS_TITLE_UNINSTALL : IDS_TITLE_SETUP);
    return ShowMessage(owner, IDS_CONFIRM_CANCEL, title.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace quorvex
