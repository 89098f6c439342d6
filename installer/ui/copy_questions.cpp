/*
 * Answers the copy engine's three questions. The disk prompt and the version conflict are modal
 * dialogs; each procedure keeps a small struct through DWLP_USER and ends with a private end code.
 * The public functions map that code to a folder text or a CopyAnswer. The copy-error question is
 * a message box. Every question is owned by QuestionOwner's window. The conflict dialog fills two
 * version lists and subclasses both so that they scroll and select together.
 */
#include "ui/copy_questions.h"

#include "base/messages.h"
#include "script/setup_script.h"
#include "ui/language_resources.h"
#include "ui/progress_rules.h"
#include "ui/resource_ids.h"
#include "ui/version_viewer.h"

namespace quorvex {

namespace {

// The portable rules name the platform's flags by their values.
static_assert(copy_flags::kMismatch == VIF_MISMATCH && copy_flags::kSourceOlder == VIF_SRCOLD &&
                  copy_flags::kDifferentLanguage == VIF_DIFFLANG && copy_flags::kDifferentCodePage == VIF_DIFFCODEPG &&
                  copy_flags::kDifferentType == VIF_DIFFTYPE,
              "conflict flags");
// These asserts stop the build if the portable flag values ever differ from the platform's VIF_
// flags, so the flags passed in can go straight to ConflictReason and CopyErrorMessage.
static_assert(copy_flags::kWriteProtected == VIF_WRITEPROT && copy_flags::kOutOfSpace == VIF_OUTOFSPACE &&
                  copy_flags::kAccessViolation == VIF_ACCESSVIOLATION &&
                  copy_flags::kSharingViolation == VIF_SHARINGVIOLATION &&
                  copy_flags::kCannotCreate == VIF_CANNOTCREATE && copy_flags::kCannotDelete == VIF_CANNOTDELETE &&
                  copy_flags::kCannotRename == VIF_CANNOTRENAME &&
                  copy_flags::kCannotDeleteCurrent == VIF_CANNOTDELETECUR &&
                  copy_flags::kOutOfMemory == VIF_OUTOFMEMORY && copy_flags::kCannotReadExisting == VIF_CANNOTREADDST,
              "error flags");

// The edit is limited to one character less than this, so the typed text and its terminator fit
// the IDOK buffer.
constexpr int kSourceFolderLimit = MAX_PATH;

// What the question dialogs end with; none is 0 or -1, which a dialog that
// could not be shown gives.
constexpr INT_PTR kEndLookAgain = 1;
constexpr INT_PTR kEndGiveUp = 2;
constexpr INT_PTR kEndAbort = 3;
// Every code here differs from the others, so each public function's switch can tell the buttons
// apart from a dialog that failed.
constexpr INT_PTR kEndInstallNew = 6;
constexpr INT_PTR kEndKeepExisting = 7;
// The conflict reason is cut to this many characters with Left before it is shown.
constexpr size_t kReasonLimit = 100;

HWND QuestionOwner(const ProgressState& state)
{
    // Questions asked before or without the progress dialog fall back to the background window.
    return state.dialog != nullptr ? state.dialog : state.dialogs.owner;
}

// label points into the caller's diskLabel, which outlives the modal dialog.
struct DiskPrompt {
    ProgressState* state;
    const char* label;
    Text folder;  // what the user gave
};

INT_PTR CALLBACK DiskPromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* prompt = reinterpret_cast<DiskPrompt*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        prompt = reinterpret_cast<DiskPrompt*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        PrepareDialog(dialog, prompt->state->dialogs);
        MessageBeep(MB_OK);
        SetDlgItemTextA(dialog, IDC_DISK_LABEL, prompt->label);
        SendDlgItemMessageA(dialog, IDC_SOURCE_EDIT, EM_LIMITTEXT, kSourceFolderLimit - 1, 0);
        // The edit is prefilled with the script's folder as the first place to look.
        SetDlgItemTextA(dialog, IDC_SOURCE_EDIT, prompt->state->script->ScriptFolder().c_str());
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SOURCE_EDIT:
            // "&Ok" is enabled only while the edit holds text.
            EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(GetDlgItem(dialog, IDC_SOURCE_EDIT)) > 0);
            return TRUE;
        case IDOK: {
            char folder[kSourceFolderLimit] = {};
            // GetDlgItemTextA returns 0 for an empty edit, so pressing Enter with nothing typed
            // leaves the dialog open.
            if (GetDlgItemTextA(dialog, IDC_SOURCE_EDIT, folder, sizeof folder) == 0)
                return TRUE;
            prompt->folder = Text(folder);
            EndDialog(dialog, kEndLookAgain);
            return TRUE;
        }
        case IDCANCEL:
            // The dialog ends only after the user confirms the cancel; otherwise it stays open.
            if (ConfirmCancel(dialog, prompt->state->removing))
                EndDialog(dialog, kEndGiveUp);
            return TRUE;
        }
        return FALSE;
    default:
        return prompt != nullptr && AnswerAutoPlay(dialog, message, prompt->state->dialogs) ? TRUE : FALSE;
    }
}

// The two version lists scroll together: the list that moved gives the
// other its selected line and its top line.
void FollowList(HWND moved)
{
    HWND dialog = GetParent(moved);
    HWND other = GetDlgItem(dialog, GetDlgCtrlID(moved) == IDC_EXISTING_LIST ? IDC_NEW_LIST : IDC_EXISTING_LIST);
    // The partner list is found by swapping the control ID. Nothing happens while either list is
    // empty. When nothing is selected, LB_GETCURSEL gives -1, and setting -1 clears the partner's
    // selection as well.
    if (other == nullptr || SendMessageA(moved, LB_GETCOUNT, 0, 0) <= 0 || SendMessageA(other, LB_GETCOUNT, 0, 0) <= 0)
        return;
    LRESULT selected = SendMessageA(moved, LB_GETCURSEL, 0, 0);
    LRESULT top = SendMessageA(moved, LB_GETTOPINDEX, 0, 0);
    SendMessageA(other, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessageA(other, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
}

LRESULT CALLBACK VersionListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(list, GWLP_USERDATA));
    // The original procedure runs first, so the list has already moved when FollowList reads its
    // selection and top line. LB_SETCURSEL and LB_SETTOPINDEX are not among the four messages
    // handled here, so following the partner list does not echo back.
    LRESULT result = CallWindowProcA(previous, list, message, wParam, lParam);
    switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
        FollowList(list);
        break;
    }
    return result;
}

void FollowScrolling(HWND list)
{
    // The original procedure must be saved in GWLP_USERDATA before it is replaced, because
    // VersionListProc calls it from there.
    SetWindowLongPtrA(list, GWLP_USERDATA, GetWindowLongPtrA(list, GWLP_WNDPROC));
    SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(VersionListProc));
}

struct Conflict {
    ProgressState* state;
    uint32_t flags;
    const FileCopyRecord* file;
};

INT_PTR CALLBACK ConflictProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* conflict = reinterpret_cast<Conflict*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        conflict = reinterpret_cast<Conflict*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        PrepareDialog(dialog, conflict->state->dialogs);
        MessageBeep(MB_OK);
        unsigned reason = ConflictReason(conflict->flags);
        // A reason code of 0 has no resource text, so the reason line stays empty.
        Text text = reason != 0 ? LoadResourceText(reason) : Text();
        SetDlgItemTextA(dialog, IDC_CONFLICT_REASON, text.Left(kReasonLimit).c_str());
        const FileCopyRecord& file = *conflict->file;
        // The existing list describes the destination file and the new list describes the source
        // file.
        ShowVersionInformation(PathInFolder(file.destinationFolder, file.destinationName),
                               GetDlgItem(dialog, IDC_EXISTING_LIST));
        ShowVersionInformation(PathInFolder(file.sourceFolder, file.sourceName), GetDlgItem(dialog, IDC_NEW_LIST));
        FollowScrolling(GetDlgItem(dialog, IDC_EXISTING_LIST));
        FollowScrolling(GetDlgItem(dialog, IDC_NEW_LIST));
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_EXISTING_LIST:
        case IDC_NEW_LIST:
            // Selection changes made with the mouse arrive as LBN_SELCHANGE, with the list's
            // handle in lParam.
            if (HIWORD(wParam) == LBN_SELCHANGE)
                FollowList(reinterpret_cast<HWND>(lParam));
            return TRUE;
        case IDC_INSTALL_NEW:
            EndDialog(dialog, kEndInstallNew);
            return TRUE;
        case IDC_KEEP_EXISTING:
            EndDialog(dialog, kEndKeepExisting);
            return TRUE;
        // Both the Abort button and closing the dialog go through the same confirmation.
        case IDC_ABORT_SETUP:
        case IDCANCEL:
            if (ConfirmCancel(dialog, conflict->state->removing))
                EndDialog(dialog, kEndAbort);
            return TRUE;
        }
        return FALSE;
    default:
        return conflict != nullptr && AnswerAutoPlay(dialog, message, conflict->state->dialogs) ? TRUE : FALSE;
    }
}

}  // namespace

Text AskForDiskFolder(ProgressState& state, const Text& diskLabel)
{
    DiskPrompt prompt{&state, diskLabel.c_str(), Text()};
    INT_PTR answer = ShowDialog(IDD_DISK_PROMPT, QuestionOwner(state), DiskPromptProc, reinterpret_cast<LPARAM>(&prompt));
    // Any other end, whether the user gave up or the dialog failed with -1 or 0, gives an empty
    // text.
    return answer == kEndLookAgain ? prompt.folder : Text();
}

CopyAnswer AskAboutVersionConflict(ProgressState& state, uint32_t flags, const FileCopyRecord& file)
{
    Conflict conflict{&state, flags, &file};
    INT_PTR answer =
        ShowDialog(IDD_VERSION_CONFLICT, QuestionOwner(state), ConflictProc, reinterpret_cast<LPARAM>(&conflict));
    // A dialog that could not be shown must not pass for "keep going".
    switch (answer) {
    case kEndInstallNew: return CopyAnswer::kInstallAnyway;
    case kEndKeepExisting: return CopyAnswer::kSkip;
    default: return CopyAnswer::kStop;
    }
}

CopyAnswer AskAboutFailedCopy(ProgressState& state, uint32_t flags, const FileCopyRecord& file)
{
    // A 0 here means CopyErrorMessage has no message for these flags.
    unsigned message = CopyErrorMessage(flags);
    // Nobody to ask, or nothing to ask about: the file is skipped.
    if (!state.decisions->AsksUser() || message == 0)
        return state.decisions->CopyErrorUnasked();
    Text title = LoadResourceText(state.removing ? IDS_TITLE_UNINSTALL : IDS_TITLE_SETUP);
    Text path = PathInFolder(file.destinationFolder, file.destinationName);
    // The destination path is passed to ShowMessage along with the message resource.
    int answer =
        ShowMessage(QuestionOwner(state), message, title.c_str(), MB_ABORTRETRYIGNORE | MB_ICONQUESTION, path.c_str());
    switch (answer) {
    case IDRETRY: return CopyAnswer::kInstallAnyway;
    case IDIGNORE: return CopyAnswer::kSkip;
    // Abort, and any other result such as a box that could not be shown, stops the copy.
    default: return CopyAnswer::kStop;
    }
}

}  // namespace quorvex
