#include "ui/progress_dialog.h"

#include "base/messages.h"
#include "ops/copy_engine.h"
#include "script/setup_script.h"
#include "ui/copy_questions.h"
#include "ui/language_resources.h"
#include "ui/meter_control.h"
#include "ui/progress_rules.h"
#include "ui/resource_ids.h"

namespace quorvex {

namespace {

INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* context = reinterpret_cast<ProgressContext*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        PrepareDialog(dialog, reinterpret_cast<ProgressContext*>(lParam)->dialogs);
        return TRUE;
    case WM_SHOWWINDOW:
        if (wParam != FALSE) {
            EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE);
            SetDlgItemTextA(dialog, IDC_PROGRESS_LINE, "");
            SetDlgItemTextA(dialog, IDC_PROGRESS_FILE, "");
            SendDlgItemMessageA(dialog, IDC_PROGRESS_METER, kMeterSetRange, 100, 0);
            SendDlgItemMessageA(dialog, IDC_PROGRESS_METER, kMeterSetPosition, 0, 0);
        }
        return FALSE;
    case WM_COMMAND:
        // "&Cancel" and the dialog's default command (Enter) ask first; the
        // walk sees the disabled button at its next file and stops.
        if ((LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) && context != nullptr &&
            IsWindowEnabled(GetDlgItem(dialog, IDCANCEL))) {
            if (ConfirmCancel(dialog, context->removing))
                EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
            return TRUE;
        }
        return FALSE;
    default:
        return context != nullptr && AnswerAutoPlay(dialog, message, context->dialogs) ? TRUE : FALSE;
    }
}

void CloseProgressDialog(ProgressContext& context)
{
    if (context.dialog != nullptr) {
        DestroyWindow(context.dialog);
        context.dialog = nullptr;
    }
}

void OpenProgressDialog(ProgressContext& context, bool removing)
{
    CloseProgressDialog(context);
    context.removing = removing;
    context.filesStarted = 0;
    context.fileCount = static_cast<uint32_t>(context.script->Count(kKindFileEntry));
    if (context.fileCount == 0)
        return;
    HWND dialog = CreateModelessDialog(IDD_PROGRESS, context.dialogs.owner, ProgressDialogProc,
                                       reinterpret_cast<LPARAM>(&context));
    if (dialog == nullptr)
        return;
    context.dialog = dialog;
    if (!context.decisions->AsksUser()) {
        // Hidden, but in the state a shown dialog starts in.
        SendMessageA(dialog, WM_SHOWWINDOW, TRUE, 0);
    } else {
        ShowWindow(dialog, SW_SHOW);
    }
    Text line = LoadResourceText(removing ? IDS_DELETE_FILES : IDS_COPY_FILES);
    SetDlgItemTextA(dialog, IDC_PROGRESS_LINE, line.c_str());
    SendDlgItemMessageA(dialog, IDC_PROGRESS_METER, kMeterSetRange, MeterRange(context.fileCount), 0);
    SendDlgItemMessageA(dialog, IDC_PROGRESS_METER, kMeterSetPosition, 0, 0);
    UpdateWindow(dialog);
}

// Every waiting message, keyboard input to the progress dialog through the
// dialog manager (Tab, Enter and Escape work there as in any dialog).
void DispatchWaitingMessages(HWND dialog)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Not ours to take: leave it for the loop that waits for it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (dialog != nullptr && IsDialogMessageA(dialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Often enough that the windows answer as if at every file.
constexpr DWORD kDispatchIntervalMs = 50;

// Dispatches the waiting messages at most once per interval within a run: a
// run of many small files would otherwise spend a good part of its time
// looking into an empty queue (under Wine each look asks the server and the
// X connection, and yields the processor). A confirmed Cancel is still seen
// at the next file after the click was dispatched.
uint32_t AfterFileEvent(ProgressContext& context)
{
    const DWORD now = GetTickCount();
    if (!context.messagesDispatched || now - context.messagesDispatchedAt >= kDispatchIntervalMs) {
        context.messagesDispatched = true;
        context.messagesDispatchedAt = now;
        DispatchWaitingMessages(context.dialog);
    }
    if (context.dialog != nullptr && !IsWindowEnabled(GetDlgItem(context.dialog, IDCANCEL)))
        return kProgressCancelled;
    return 0;
}

bool IsRootFilePass(uintptr_t kind, uintptr_t depth)
{
    return depth == 0 && kind == static_cast<uintptr_t>(kKindFileEntry);
}

}  // namespace

ProgressContext::ProgressContext(SetupScript& walked, const DialogSetup& setup, CopyDecisions& runDecisions)
    : script(&walked), dialogs(setup), decisions(&runDecisions)
{
}

ProgressContext::~ProgressContext()
{
    CloseProgressDialog(*this);
}

uint32_t ProgressNotification(uint32_t code, uintptr_t argument, uintptr_t detail, ProgressContext* context)
{
    if (context == nullptr)
        return 0;
    switch (code) {
    case kProgressInstallPassBegin:
    case kProgressRemovePassBegin:
        if (IsRootFilePass(argument, detail))
            OpenProgressDialog(*context, code == kProgressRemovePassBegin);
        return 0;
    case kProgressInstallPassEnd:
    case kProgressRemovePassEnd:
        if (IsRootFilePass(argument, detail))
            CloseProgressDialog(*context);
        return 0;
    case kProgressCopyBegin:
    case kProgressDeleteBegin:
        if (context->dialog != nullptr)
            SetDlgItemTextA(context->dialog, IDC_PROGRESS_FILE, argument != 0 ? reinterpret_cast<const char*>(argument) : "");
        ++context->filesStarted;
        return AfterFileEvent(*context);
    case kProgressCopyEnd:
    case kProgressDeleteEnd:
        if (context->dialog != nullptr) {
            SendDlgItemMessageA(context->dialog, IDC_PROGRESS_METER, kMeterSetPosition,
                                MeterPosition(context->filesStarted, context->fileCount), 0);
        }
        return AfterFileEvent(*context);
    case kProgressSourceMissing: {
        if (!context->decisions->AsksUser())
            return context->decisions->MissingSourceUnasked();
        const Text folder = AskForDisk(*context, reinterpret_cast<const char*>(argument));
        if (folder.IsEmpty())
            return kAnswerGiveUp;
        context->script->MoveSources(folder);
        return kAnswerLookAgain;
    }
    case kProgressCopyError:
        return AskAboutCopyError(*context, static_cast<uint32_t>(argument), *reinterpret_cast<const FileCopyRecord*>(detail));
    case kProgressVersionConflict:
        if (!context->decisions->AsksUser())
            return context->decisions->VersionConflictUnasked();
        return AskAboutConflict(*context, static_cast<uint32_t>(argument), *reinterpret_cast<const FileCopyRecord*>(detail));
    default:
        return 0;
    }
}

}  // namespace quorvex
