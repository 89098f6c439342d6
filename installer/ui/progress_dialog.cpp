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
    auto* context = reinterpret_cast<ProgressState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        PrepareDialog(dialog, reinterpret_cast<ProgressState*>(lParam)->dialogs);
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

void CloseProgressDialog(ProgressState& context)
{
    if (context.dialog != nullptr) {
        DestroyWindow(context.dialog);
        context.dialog = nullptr;
        context.cancelButton = nullptr;
    }
}

void OpenProgressDialog(ProgressState& context, bool removing)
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
    context.cancelButton = GetDlgItem(dialog, IDCANCEL);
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
// at the next file after the click was dispatched. False once cancelled.
bool AfterFileEvent(ProgressState& state)
{
    const DWORD now = GetTickCount();
    if (!state.messagesDispatched || now - state.messagesDispatchedAt >= kDispatchIntervalMs) {
        state.messagesDispatched = true;
        state.messagesDispatchedAt = now;
        DispatchWaitingMessages(state.dialog);
    }
    return state.cancelButton == nullptr || IsWindowEnabled(state.cancelButton);
}

bool IsRootFilePass(int kind, int depth)
{
    return depth == 0 && kind == kKindFileEntry;
}

// A silent run's dialog stays hidden: its file line and meter, which
// nobody sees, are not written at every file (each write is a request to
// the window server).
bool ShownDialog(const ProgressState& state)
{
    return state.dialog != nullptr && state.decisions->AsksUser();
}

}  // namespace

ProgressDialog::ProgressDialog(SetupScript& script, const DialogSetup& dialogs, CopyDecisions& decisions)
    : state_(script, dialogs, decisions)
{
}

ProgressDialog::~ProgressDialog()
{
    CloseProgressDialog(state_);
}

bool ProgressDialog::PassBegins(ActionWay way, int kind, int depth)
{
    if (IsRootFilePass(kind, depth))
        OpenProgressDialog(state_, way == ActionWay::kRemoving);
    return true;
}

void ProgressDialog::PassEnds(ActionWay, int kind, int depth)
{
    if (IsRootFilePass(kind, depth))
        CloseProgressDialog(state_);
}

bool ProgressDialog::FileBegins(ActionWay, const FileCopyRecord& file)
{
    if (ShownDialog(state_))
        SetDlgItemTextA(state_.dialog, IDC_PROGRESS_FILE, file.displayText.c_str());
    ++state_.filesStarted;
    return AfterFileEvent(state_);
}

bool ProgressDialog::FileEnds(ActionWay, const FileCopyRecord&)
{
    if (ShownDialog(state_)) {
        SendDlgItemMessageA(state_.dialog, IDC_PROGRESS_METER, kMeterSetPosition,
                            MeterPosition(state_.filesStarted, state_.fileCount), 0);
    }
    return AfterFileEvent(state_);
}

Text ProgressDialog::AskForDisk(const Text& diskLabel, const FileCopyRecord&)
{
    if (!state_.decisions->AsksUser())
        return state_.decisions->DiskFolderUnasked();
    return AskForDiskFolder(state_, diskLabel);
}

CopyAnswer ProgressDialog::AskAboutConflict(uint32_t conflict, const FileCopyRecord& file)
{
    if (!state_.decisions->AsksUser())
        return state_.decisions->VersionConflictUnasked();
    return AskAboutVersionConflict(state_, conflict, file);
}

CopyAnswer ProgressDialog::AskAboutCopyError(uint32_t errors, const FileCopyRecord& file)
{
    return AskAboutFailedCopy(state_, errors, file);
}

}  // namespace quorvex
