/*
 * Runs the two component dialogs on top of ComponentChoice. ShowComponentDialog walks the script
 * tree into two parallel vectors: pointers to the tree items, and ChoiceItem copies of their
 * names, flags and tablet kinds. It passes both to the dialog inside a ChoiceDialog through the
 * creation parameter. ChoiceDialogProc keeps that pointer in DWLP_USER and fits the list once from
 * Layout(). After each click, folder edit or scroll it feeds the event into the choice and refills
 * the boxes from it. Only an accepted "&Ok" copies the choice back into the tree, through
 * AcceptChoice, by index.
 */
#include "ui/component_dialog.h"

#include <vector>

#include "script/install_item.h"
#include "script/setup_script.h"
#include "ui/component_choice.h"
#include "ui/language_resources.h"
#include "ui/resource_ids.h"

namespace quorvex {

namespace {

// Used both as the edit's text limit and, plus one for the terminator, as the buffer size
// AcceptChoice reads the folder into.
constexpr int kFolderLimit = 128;

// Lives on ShowComponentDialog's stack for the whole modal run. items[i] is the tree item that
// choice item i was built from, the index pairing AcceptChoice relies on.
struct ChoiceDialog {
    const DialogSetup* setup;
    SetupScript* root;
    ComponentDialog which;
    std::vector<InstallItem*> items;
    ComponentChoice choice;
};

// A control's rectangle in the dialog's client coordinates.
RECT ControlRect(HWND dialog, int id)
{
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    // GetWindowRect gives screen coordinates. Mapping the RECT as two POINTs converts both corners
    // into the dialog's client coordinates, which SetWindowPos expects for a child control.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ShowControl(HWND dialog, int id, bool shown)
{
    ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
}

// Box i shows whatever Box(i) reports for the current scroll position. "&Ok" is re-enabled on
// every refill because a click can change OkEnabled().
void FillBoxes(HWND dialog, const ComponentChoice& choice)
{
    for (int box = 0; box < kChoiceBoxes; ++box) {
        ChoiceBox view = choice.Box(box);
        HWND control = GetDlgItem(dialog, IDC_ITEM_BOX_FIRST + box);
        // Boxes that are not shown are left untouched; FitList has already hidden those beyond
        // shownBoxes.
        if (!view.shown)
            continue;
        SetWindowTextA(control, view.text.c_str());
        EnableWindow(control, view.enabled);
        SendMessageA(control, BM_SETCHECK, view.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    EnableWindow(GetDlgItem(dialog, IDOK), choice.OkEnabled());
}

// Fits the list to the number of items: hidden boxes shrink the frame and
// the dialog, the scroll bar stands inside the frame's right edge with the
// separator to its left.
void FitList(HWND dialog, const ChoiceLayout& layout)
{
    RECT window{};
    GetWindowRect(dialog, &window);
    RECT client{};
    GetClientRect(dialog, &client);
    // This is the height of the title bar and borders; client.top is 0. For example, a 300-pixel
    // window with a 270-pixel client area gives 30, which is added back when the dialog is
    // resized.
    const int chrome = (window.bottom - window.top) - client.bottom;
    RECT frame = ControlRect(dialog, IDC_ITEM_FRAME);
    RECT firstBox = ControlRect(dialog, IDC_ITEM_BOX_FIRST);
    const int boxHeight = firstBox.bottom - firstBox.top;

    for (int box = layout.shownBoxes; box < kChoiceBoxes; ++box)
        ShowControl(dialog, IDC_ITEM_BOX_FIRST + box, false);
    int clientHeight = client.bottom;
    // With no items the frame is hidden and the client area ends where the frame began, so nothing
    // below it stays visible.
    if (layout.endsAtFrameTop) {
        ShowControl(dialog, IDC_ITEM_FRAME, false);
        clientHeight = frame.top;
    } else {
        // For example, with 2 boxes shown and 20-pixel boxes, shrink = (4 - 2) * 20 = 40, so the
        // frame's bottom and the client height both lose 40 pixels.
        const int shrink = (kChoiceBoxes - layout.shownBoxes) * boxHeight;
        frame.bottom -= shrink;
        clientHeight -= shrink;
        SetWindowPos(GetDlgItem(dialog, IDC_ITEM_FRAME), nullptr, frame.left, frame.top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowControl(dialog, IDC_ITEM_FRAME, layout.frameShown);
    }
    // SWP_NOMOVE keeps the top-left corner and the width is kept, so only the height changes.
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, clientHeight + chrome,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    // The bar sits one pixel inside the frame's right, top and bottom edges. For example, with
    // frame.right 300 and a 17-pixel bar, it starts at 282 and the one-pixel separator sits at
    // 281.
    const int scrollLeft = frame.right - 1 - scrollWidth;
    const int scrollTop = frame.top + 1;
    const int scrollHeight = frame.bottom - frame.top - 2;
    SetWindowPos(GetDlgItem(dialog, IDC_ITEM_SCROLL), nullptr, scrollLeft, scrollTop, scrollWidth, scrollHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(GetDlgItem(dialog, IDC_ITEM_SEPARATOR), nullptr, scrollLeft - 1, scrollTop, 1, scrollHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (layout.scrollShown) {
        // The range is 0 to scrollMaximum and the thumb starts at 0, matching the choice's initial
        // position.
        SetScrollRange(GetDlgItem(dialog, IDC_ITEM_SCROLL), SB_CTL, 0, layout.scrollMaximum, FALSE);
        SetScrollPos(GetDlgItem(dialog, IDC_ITEM_SCROLL), SB_CTL, 0, TRUE);
    }
    ShowControl(dialog, IDC_ITEM_SCROLL, layout.scrollShown);
    ShowControl(dialog, IDC_ITEM_SEPARATOR, layout.scrollShown);
}

ChoiceScroll ScrollRequest(WORD code)
{
    switch (code) {
    case SB_LINEUP: return ChoiceScroll::kLineUp;
    case SB_LINEDOWN: return ChoiceScroll::kLineDown;
    case SB_PAGEUP: return ChoiceScroll::kPageUp;
    case SB_PAGEDOWN: return ChoiceScroll::kPageDown;
    // Dragging and releasing the thumb both become kThumb, so the boxes follow the thumb while it
    // is dragged. Other codes, such as the end of scrolling, become kOther.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return ChoiceScroll::kThumb;
    default: return ChoiceScroll::kOther;
    }
}

void AcceptChoice(HWND dialog, ChoiceDialog& state)
{
    const std::vector<ChoiceItem>& chosen = state.choice.Items();
    // chosen is indexed with the tree items' indices, so both vectors must keep the order and
    // length they were built with in ShowComponentDialog.
    for (size_t i = 0; i < state.items.size(); ++i)
        state.items[i]->SetSelected(chosen[i].selected);
    // The removal dialog has no folder edit, so only the selections are written back.
    if (state.which != ComponentDialog::kInstall)
        return;
    char typed[kFolderLimit + 1] = {};
    GetDlgItemTextA(dialog, IDC_FOLDER_EDIT, typed, sizeof typed);
    char full[MAX_PATH] = {};
    DWORD length = GetFullPathNameA(typed, sizeof full, full, nullptr);
    // GetFullPathNameA returns 0 on failure, or the size it needs when the buffer is too small. In
    // either case the typed text is stored as it was entered.
    state.root->SetInstallationDirectory(length > 0 && length < sizeof full ? Text(full) : Text(typed));
}

INT_PTR CALLBACK ChoiceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Before WM_INITDIALOG stores the pointer, this reads null. Only the default branch checks for
    // null; the other branches assume the dialog is initialised.
    auto* state = reinterpret_cast<ChoiceDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        state = reinterpret_cast<ChoiceDialog*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // The list is fitted before PrepareDialog, so that PrepareDialog centres the dialog at its
        // final, shrunk height.
        FitList(dialog, state->choice.Layout());
        PrepareDialog(dialog, *state->setup);
        if (state->which == ComponentDialog::kInstall) {
            SendDlgItemMessageA(dialog, IDC_FOLDER_EDIT, EM_LIMITTEXT, kFolderLimit, 0);
            SetDlgItemTextA(dialog, IDC_FOLDER_EDIT, state->root->Settings().defaultDirectory.c_str());
            // Sets the folder state from the default directory before the first FillBoxes, so
            // "&Ok" starts correctly enabled or disabled.
            state->choice.FolderEdited(state->root->Settings().defaultDirectory.IsEmpty());
        }
        FillBoxes(dialog, state->choice);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id >= IDC_ITEM_BOX_FIRST && id < IDC_ITEM_BOX_FIRST + kChoiceBoxes) {
            if (HIWORD(wParam) == BN_CLICKED) {
                // Reads the state the box shows after the click and lets the choice decide.
                // Click's result is not used because the boxes are refilled in every case.
                bool checked = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
                state->choice.Click(id - IDC_ITEM_BOX_FIRST, checked);
                FillBoxes(dialog, state->choice);
            }
            return TRUE;
        }
        switch (id) {
        case IDC_FOLDER_EDIT:
            // Any notification from the edit re-reads its length, so the folder state follows
            // every change to the text.
            state->choice.FolderEdited(GetWindowTextLengthA(GetDlgItem(dialog, IDC_FOLDER_EDIT)) == 0);
            EnableWindow(GetDlgItem(dialog, IDOK), state->choice.OkEnabled());
            return TRUE;
        case IDOK:
            // Enter reaches here even while "&Ok" is disabled.
            if (!state->choice.OkEnabled())
                return TRUE;
            // The choice is written back before EndDialog, while the folder edit can still be
            // read.
            AcceptChoice(dialog, *state);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    case WM_VSCROLL:
        // Only messages from the list's own scroll bar are handled. The thumb position in the high
        // word is passed as a signed short.
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_ITEM_SCROLL) &&
            state->choice.Scroll(ScrollRequest(LOWORD(wParam)), static_cast<short>(HIWORD(wParam)))) {
            SetScrollPos(GetDlgItem(dialog, IDC_ITEM_SCROLL), SB_CTL, state->choice.Position(), TRUE);
            FillBoxes(dialog, state->choice);
        }
        return TRUE;
    default:
        // Answers the AutoPlay question once the state is known; any other unhandled message
        // returns FALSE.
        return state != nullptr && AnswerAutoPlay(dialog, message, *state->setup) ? TRUE : FALSE;
    }
}

}  // namespace

int ShowComponentDialog(const DialogSetup& setup, SetupScript& root, ComponentDialog which)
{
    std::vector<InstallItem*> items;
    std::vector<ChoiceItem> choices;
    // The order in which ForEachItem visits the tree becomes the order of the boxes and the index
    // used by AcceptChoice.
    ForEachItem(root, [&](InstallItem& item) {
        items.push_back(&item);
        choices.push_back(ChoiceItem{item.DisplayName(), item.Selectable(), item.Selected(), item.TabletKind()});
    });
    ChoiceDialog state{&setup, &root, which, std::move(items),
                       ComponentChoice(std::move(choices), which == ComponentDialog::kInstall ? ChoicePurpose::kInstall
                                                                                              : ChoicePurpose::kRemove)};
    const int resource = which == ComponentDialog::kInstall ? IDD_DESTINATION : IDD_REMOVE_CHOICE;
    INT_PTR result = ShowDialog(resource, setup.owner, ChoiceDialogProc, reinterpret_cast<LPARAM>(&state));
    // Any end other than IDOK, including -1 when the dialog could not be shown, is reported as
    // IDCANCEL, and in that case the tree is left unchanged.
    return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace quorvex
