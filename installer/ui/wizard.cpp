#include "ui/wizard.h"

#include <commctrl.h>
#include <shlobj.h>

#include <vector>

#include "base/disk_space.h"
#include "base/files.h"
#include "base/folder_trial.h"
#include "base/messages.h"
#include "base/shell_items.h"
#include "base/handles.h"
#include "base/system_libraries.h"
#include "base/text.h"
#include "script/install_item.h"
#include "script/setup_script.h"
#include "winapi/owner.h"
#include "ui/language_resources.h"
#include "ui/outcome_texts.h"
#include "ui/resource_ids.h"
#include "ui/wizard_resources.h"
#include "ui/wizard_rules.h"
#include "ui/wizard_state.h"

namespace quorvex {

namespace {

// The sheet's own buttons.
constexpr int kBackButton = 0x3023;
constexpr int kNextButton = 0x3024;

constexpr int kSidePictureWidth = 118;
constexpr int kSidePictureHeight = 238;
// The program folder page leaves the picture only this corner.
constexpr int kCornerPictureSize = 40;

constexpr int kCheckMarkSize = 11;

// Posted by a page to itself when it has been shown: the sheet has then
// done its own focus work, and the page settles where the focus goes.
constexpr UINT kSettleFocusMessage = WM_APP + 1;

enum class WizardKind { kInstall, kRemove };

// The common controls come from the system folder's "comctl32.dll"
// (base/system_libraries.h), which start-up has loaded already.
template <typename Function>
Function CommonControl(const char* name)
{
    return FindLibraryFunction<Function>(kCommonControlsLibrary, name);
}

// An image list, given back through the common controls found at run time:
// the program imports nothing of them at load time.
struct ImageListTraits {
    using Handle = HIMAGELIST;
    static Handle None() { return nullptr; }
    static bool Holds(Handle list) { return list != nullptr; }
    static void Close(Handle list) { CommonControl<decltype(&ImageList_Destroy)>("ImageList_Destroy")(list); }
};
using ImageListOwner = winapi::Owner<ImageListTraits>;

// What the pages of one wizard share: the tree they write into, the work,
// the pictures and fonts they draw with, and what the user has decided so
// far (the state), which Next writes into the tree.
struct Wizard {
    Wizard(SetupScript& tree, const WizardSetup& how, WizardKind which) : root(tree), setup(how), kind(which) {}
    SetupScript& root;
    const WizardSetup& setup;
    WizardKind kind;
    HINSTANCE instance = nullptr;
    BitmapOwner sidePicture;
    ImageListOwner checkMarks;
    FontOwner boldHeader;
    FontOwner plainHeader;
    WizardState state;
    std::vector<InstallItem*> items;  // row by row
    // The sheet's own window procedure, once the wizard has put its own in
    // front of it (SubclassSheet).
    WNDPROC sheetProcedure = nullptr;
};

struct PageHandlers;

struct Page {
    Wizard* wizard;
    const PageHandlers* handlers;
};

Wizard& WizardOf(HWND page)
{
    return *reinterpret_cast<Page*>(GetWindowLongPtrA(page, GWLP_USERDATA))->wizard;
}

HWND SheetOf(HWND page)
{
    return GetParent(page);
}

void SetPageResult(HWND page, LONG_PTR result)
{
    SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
}

Text ControlText(HWND page, int control)
{
    HWND window = GetDlgItem(page, control);
    int length = GetWindowTextLengthA(window);
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(window, &buffer[0], length + 1);
    buffer.resize(static_cast<size_t>(length));
    return Text(buffer);
}

void SetButtons(HWND page, WizardButtons buttons)
{
    DWORD flags = 0;
    switch (buttons) {
    case WizardButtons::kNext:
        flags = PSWIZB_NEXT;
        break;
    case WizardButtons::kBackNext:
        flags = PSWIZB_BACK | PSWIZB_NEXT;
        break;
    case WizardButtons::kBack:
        flags = PSWIZB_BACK;
        break;
    case WizardButtons::kFinish:
        flags = PSWIZB_FINISH;
        break;
    }
    PropSheet_SetWizButtons(SheetOf(page), flags);
}

// Keeps the sheet's size and puts it over the background window, or over
// the screen when there is none.
void CentreSheet(HWND page, HWND owner)
{
    HWND sheet = SheetOf(page);
    RECT sheetArea = {};
    GetWindowRect(sheet, &sheetArea);
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner != nullptr)
        GetWindowRect(owner, &area);
    int width = sheetArea.right - sheetArea.left;
    int height = sheetArea.bottom - sheetArea.top;
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(sheet, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A header font of the control's own face: bold 16 points on the welcome
// and finish pages, regular 12 points elsewhere. Made once per wizard.
void SetHeaderFont(HWND page, bool bold)
{
    Wizard& wizard = WizardOf(page);
    FontOwner& font = bold ? wizard.boldHeader : wizard.plainHeader;
    HWND header = GetDlgItem(page, IDC_WIZARD_HEADER);
    if (!font) {
        LOGFONTA face = {};
        HFONT own = reinterpret_cast<HFONT>(SendMessageA(header, WM_GETFONT, 0, 0));
        if (own == nullptr || GetObjectA(own, sizeof face, &face) == 0)
            GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
        WindowDc screen(nullptr);
        int points = bold ? 16 : 12;
        int height = -MulDiv(points, GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
        font.Reset(CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                               face.lfFaceName));
    }
    if (font)
        SendMessageA(header, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
}

void PaintSidePicture(HWND page, bool cornerOnly)
{
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(page, &paint);
    Wizard& wizard = WizardOf(page);
    if (dc != nullptr && wizard.sidePicture) {
        MemoryDc memory(dc);
        SelectedObject selected(memory.Get(), wizard.sidePicture.Get());
        RECT client = {};
        GetClientRect(page, &client);
        int width = kSidePictureWidth;
        int height = kSidePictureHeight;
        if (cornerOnly)
            width = height = kCornerPictureSize;
        BitBlt(dc, 0, 0, width, height, memory.Get(), 0, 0, SRCCOPY);
    }
    EndPaint(page, &paint);
}

// ---------------------------------------------------------------- the sheet

// Where the sheet keeps its wizard while the wizard's procedure stands in
// front of the sheet's own.
constexpr char kSheetWizardProperty[] = "QuorvexWizard";

// The sheet is the foreground window while the wizard is up, and the shell
// asks the foreground window whether to start AutoPlay: it answers as every
// window of the installer does. Everything else is the sheet's own work.
LRESULT CALLBACK SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* wizard = static_cast<Wizard*>(GetPropA(sheet, kSheetWizardProperty));
    if (wizard == nullptr)
        return DefWindowProcA(sheet, message, wParam, lParam);
    WNDPROC own = wizard->sheetProcedure;
    UINT autoPlay = wizard->setup.queryCancelAutoPlayMessage;
    if (autoPlay != 0 && message == autoPlay)
        return 1;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        RemovePropA(sheet, kSheetWizardProperty);
        wizard->sheetProcedure = nullptr;
    }
    return CallWindowProcA(own, sheet, message, wParam, lParam);
}

// The property sheet offers no hook into its own window procedure: the
// first page to be made puts the wizard's procedure in front of the sheet's
// (classic subclassing, which every version of the common controls allows).
void SubclassSheet(HWND page)
{
    Wizard& wizard = WizardOf(page);
    HWND sheet = SheetOf(page);
    if (wizard.sheetProcedure != nullptr || sheet == nullptr)
        return;
    SetPropA(sheet, kSheetWizardProperty, &wizard);
    wizard.sheetProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SheetProc)));
}

// The button that Return presses: the sheet's default button, when it can
// take the focus.
HWND DefaultButtonOf(HWND sheet)
{
    DWORD found = static_cast<DWORD>(SendMessageA(sheet, DM_GETDEFID, 0, 0));
    HWND button = HIWORD(found) == DC_HASDEFID ? GetDlgItem(sheet, LOWORD(found)) : nullptr;
    if (button == nullptr || !IsWindowVisible(button) || !IsWindowEnabled(button))
        return nullptr;
    return button;
}

FocusHolder FocusHolderOf(HWND sheet, HWND focus, HWND defaultButton)
{
    if (focus == nullptr || (focus != sheet && !IsChild(sheet, focus)))
        return FocusHolder::kNothing;
    if (focus == defaultButton)
        return FocusHolder::kDefaultButton;
    // The control says what it does with a Return, as it says it to the
    // dialog manager.
    MSG pressed = {};
    pressed.hwnd = focus;
    pressed.message = WM_KEYDOWN;
    pressed.wParam = VK_RETURN;
    LRESULT code = SendMessageA(focus, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&pressed));
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
        return FocusHolder::kControlTakingReturn;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        return FocusHolder::kOtherButton;
    return FocusHolder::kControlLeavingReturn;
}

// Return must press the default button on every page: where the focus
// would keep it from that, it goes to the button.
void SettleFocus(HWND page)
{
    HWND sheet = SheetOf(page);
    HWND button = DefaultButtonOf(sheet);
    if (button == nullptr || !FocusGoesToDefaultButton(FocusHolderOf(sheet, GetFocus(), button)))
        return;
    SendMessageA(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
}

// ---------------------------------------------------------------- item lists

void ShowRowMarks(HWND page)
{
    const std::vector<WizardRow>& rows = WizardOf(page).state.Rows();
    HWND list = GetDlgItem(page, IDC_WIZARD_ITEMS);
    for (size_t i = 0; i < rows.size(); ++i) {
        ListView_SetItemState(list, static_cast<int>(i), INDEXTOSTATEIMAGEMASK(StateImageOf(rows[i])),
                              LVIS_STATEIMAGEMASK);
    }
}

void FillItemList(HWND page)
{
    Wizard& wizard = WizardOf(page);
    HWND list = GetDlgItem(page, IDC_WIZARD_ITEMS);
    ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    ListView_SetImageList(list, wizard.checkMarks.Get(), LVSIL_STATE);
    RECT client = {};
    GetClientRect(list, &client);
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    column.cx = client.right - client.left - 2;
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));

    std::vector<WizardRow> rows;
    wizard.items.clear();
    ForEachItem(wizard.root, [&](InstallItem& item) {
        WizardRow row;
        row.checked = item.Selected();
        row.selectable = item.Selectable();
        row.tabletKind = item.TabletKind();
        row.spaceNeeded = item.SpaceNeeded();
        rows.push_back(row);
        wizard.items.push_back(&item);
    });
    wizard.state.FillRows(std::move(rows));
    for (size_t i = 0; i < wizard.items.size(); ++i) {
        LVITEMA entry = {};
        entry.mask = LVIF_TEXT;
        entry.iItem = static_cast<int>(i);
        entry.pszText = const_cast<char*>(wizard.items[i]->DisplayName().c_str());
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    }
    ShowRowMarks(page);
}

// The row under the mouse pointer where the last message came from; -1 for
// none.
int RowUnderPointer(HWND list)
{
    DWORD position = GetMessagePos();
    LVHITTESTINFO hit = {};
    hit.pt.x = static_cast<short>(LOWORD(position));
    hit.pt.y = static_cast<short>(HIWORD(position));
    ScreenToClient(list, &hit.pt);
    return ListView_HitTest(list, &hit);
}

void WriteSelection(Wizard& wizard)
{
    const std::vector<WizardRow>& rows = wizard.state.Rows();
    for (size_t i = 0; i < wizard.items.size() && i < rows.size(); ++i)
        wizard.items[i]->SetSelected(rows[i].checked);
}

std::vector<std::string> SelectedNames(SetupScript& root)
{
    std::vector<std::string> names;
    ForEachItem(root, [&names](InstallItem& item) {
        if (item.Selected())
            names.push_back(item.DisplayName().str());
    });
    return names;
}

void ShowKilobytes(HWND page, int control, long long kilobytes)
{
    SetDlgItemTextA(page, control, Text::Format("%I64d", kilobytes).c_str());
}

// Carries out what an operation on the state asks of the page.
void Apply(HWND page, const PageUpdate& update)
{
    const WizardState& state = WizardOf(page).state;
    if (update.marks)
        ShowRowMarks(page);
    if (update.figures) {
        ShowKilobytes(page, IDC_WIZARD_SPACE_REQUIRED, static_cast<long long>(state.RequiredKilobytes()));
        ShowKilobytes(page, IDC_WIZARD_SPACE_AVAILABLE, static_cast<long long>(state.AvailableKilobytes()));
    }
    if (update.setButtons)
        SetButtons(page, update.buttons);
}

void ClickItemRow(HWND page, ItemPage itemPage)
{
    Apply(page, WizardOf(page).state.ClickRow(itemPage, RowUnderPointer(GetDlgItem(page, IDC_WIZARD_ITEMS))));
}

// ---------------------------------------------------------------- components page

// The folder edit's text, with the free space of its drive, into the state.
void TakeTypedFolder(HWND page)
{
    Text folder = ControlText(page, IDC_WIZARD_FOLDER);
    FreeSpace free;
    free.known = !folder.IsEmpty() && FreeKilobytes(folder, free.kilobytes);
    Apply(page, WizardOf(page).state.ChooseFolder(folder.str(), free));
}

void InitComponentsPage(HWND page)
{
    Wizard& wizard = WizardOf(page);
    CentreSheet(page, wizard.setup.owner);
    SetHeaderFont(page, false);
    FillItemList(page);
    SendDlgItemMessageA(page, IDC_WIZARD_FOLDER, EM_LIMITTEXT, MAX_PATH - 1, 0);
    SetDlgItemTextA(page, IDC_WIZARD_FOLDER, wizard.root.Settings().defaultDirectory.c_str());
    TakeTypedFolder(page);
}

void ActivateComponentsPage(HWND page)
{
    SetButtons(page, WizardButtons::kBackNext);
    Apply(page, WizardOf(page).state.ShowItemPage(ItemPage::kComponents));
}

void BrowseForFolder(HWND page)
{
    char chosen[MAX_PATH] = {};
    BROWSEINFOA browse = {};
    browse.hwndOwner = page;
    browse.pszDisplayName = chosen;
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    ShellItemList folder(SHBrowseForFolderA(&browse));
    char path[MAX_PATH] = {};
    if (folder.Get() != nullptr && SHGetPathFromIDListA(folder.Get(), path))
        SetDlgItemTextA(page, IDC_WIZARD_FOLDER, path);
    TakeTypedFolder(page);
}

void ComponentsCommand(HWND page, int control, int code)
{
    if (control == IDC_WIZARD_BROWSE && code == BN_CLICKED)
        BrowseForFolder(page);
    else if (control == IDC_WIZARD_FOLDER && code == EN_CHANGE)
        // A typed folder is weighed before Next can be pressed, as a chosen
        // one is.
        TakeTypedFolder(page);
}

// Next on the components page; false keeps the page. A click on a row sets
// the buttons without weighing the space, so Next weighs it as the classic
// installation does before it copies.
bool LeaveComponentsPage(HWND page)
{
    Wizard& wizard = WizardOf(page);
    WriteSelection(wizard);
    const Text folder(wizard.state.Folder());
    wizard.root.Settings().defaultDirectory = folder;
    const SpaceCheck space = WeighSpace(wizard.root, folder);
    switch (wizard.state.NextOnComponents(space, wizard.root.InstallationDirectory().str(), FolderExists(folder))) {
    case ComponentsNext::kNotEnoughSpace:
        ShowMessage(page, IDS_NOT_ENOUGH_SPACE, LoadResourceText(IDS_TITLE_SETUP).c_str(),
                    MB_ICONINFORMATION | MB_TASKMODAL, folder[0], static_cast<long>(space.free.kilobytes),
                    static_cast<long>(space.neededKilobytes));
        return false;
    case ComponentsNext::kGoOn:
        return true;
    case ComponentsNext::kTakeFolder:
        wizard.root.SetInstallationDirectory(folder);
        return true;
    case ComponentsNext::kAskToCreate:
        break;
    }
    if (ShowMessage(page, IDS_CREATE_FOLDER, nullptr, MB_YESNO, folder.c_str()) != IDYES)
        return false;
    // Made only to prove that it can be, and taken back at once with every
    // new parent folder, so that a wizard cancelled afterwards leaves
    // nothing behind: the copying makes the tree again.
    if (!TryFolderTree(folder)) {
        ShowMessage(page, IDS_FOLDER_NOT_CREATED, nullptr, MB_OK, folder.c_str());
        return false;
    }
    wizard.root.SetInstallationDirectory(folder);
    return true;
}

void ClickComponentRow(HWND page)
{
    ClickItemRow(page, ItemPage::kComponents);
}

// ---------------------------------------------------------------- items to remove

void InitRemoveItemsPage(HWND page)
{
    CentreSheet(page, WizardOf(page).setup.owner);
    SetHeaderFont(page, false);
    FillItemList(page);
}

void ActivateRemoveItemsPage(HWND page)
{
    SetButtons(page, WizardButtons::kBackNext);
    Apply(page, WizardOf(page).state.ShowItemPage(ItemPage::kRemoveItems));
}

bool LeaveRemoveItemsPage(HWND page)
{
    WriteSelection(WizardOf(page));
    return true;
}

void ClickRemoveRow(HWND page)
{
    ClickItemRow(page, ItemPage::kRemoveItems);
}

// ---------------------------------------------------------------- welcome

void InitWelcomePage(HWND page)
{
    Wizard& wizard = WizardOf(page);
    Text format = ControlText(page, IDC_WIZARD_HEADER);
    SetDlgItemTextA(page, IDC_WIZARD_HEADER, Text::Format(format.c_str(), wizard.root.Settings().caption.c_str()).c_str());
    CentreSheet(page, wizard.setup.owner);
    SetHeaderFont(page, true);
}

void ActivateWelcomePage(HWND page)
{
    SetButtons(page, WizardButtons::kNext);
}

// ---------------------------------------------------------------- program folder

void InitProgramFolderPage(HWND page)
{
    Wizard& wizard = WizardOf(page);
    SetHeaderFont(page, false);
    for (const Text& name : ShellSubfolderNames(CSIDL_PROGRAMS))
        SendDlgItemMessageA(page, IDC_WIZARD_GROUP_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SetDlgItemTextA(page, IDC_WIZARD_GROUP, wizard.root.GroupName().c_str());
    wizard.state.ChooseGroup(wizard.root.GroupName().str());
}

void ActivateBackNext(HWND page)
{
    SetButtons(page, WizardButtons::kBackNext);
}

void CopyChosenGroup(HWND page)
{
    HWND list = GetDlgItem(page, IDC_WIZARD_GROUP_LIST);
    LRESULT chosen = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (chosen == LB_ERR)
        return;
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, chosen, 0);
    if (length == LB_ERR)
        return;
    std::string name(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, chosen, reinterpret_cast<LPARAM>(&name[0]));
    SetDlgItemTextA(page, IDC_WIZARD_GROUP, name.c_str());
}

void ProgramFolderCommand(HWND page, int control, int code)
{
    if (control == IDC_WIZARD_GROUP_LIST && code == LBN_SELCHANGE)
        CopyChosenGroup(page);
    else if (control == IDC_WIZARD_GROUP && code == EN_CHANGE)
        WizardOf(page).state.ChooseGroup(ControlText(page, IDC_WIZARD_GROUP).str());
}

// The group goes into the tree whichever way the page is left.
void StoreProgramGroup(HWND page)
{
    Wizard& wizard = WizardOf(page);
    wizard.root.SetGroupName(Text(wizard.state.Group()));
}

bool LeaveProgramFolderPage(HWND page)
{
    StoreProgramGroup(page);
    return true;
}

// ---------------------------------------------------------------- start pages

void InitStartPage(HWND page)
{
    SetHeaderFont(page, false);
}

void ShowSummary(HWND page)
{
    Wizard& wizard = WizardOf(page);
    std::vector<std::string> names = SelectedNames(wizard.root);
    std::string text = wizard.kind == WizardKind::kInstall
                           ? InstallSummary(names, wizard.root.Settings().defaultDirectory.str(),
                                            wizard.root.GroupName().str())
                           : RemoveSummary(names);
    SetDlgItemTextA(page, IDC_WIZARD_SUMMARY, text.c_str());
}

void ActivateStartPage(HWND page)
{
    SetButtons(page, WizardButtons::kBackNext);
    ShowSummary(page);
}

bool RunTheWork(HWND page)
{
    Wizard& wizard = WizardOf(page);
    HWND sheet = SheetOf(page);
    ShowWindow(sheet, SW_HIDE);
    if (wizard.setup.work)
        wizard.setup.work(wizard.setup.owner);
    ShowWindow(sheet, SW_SHOW);
    SetForegroundWindow(sheet);
    return true;
}

// ---------------------------------------------------------------- finish

OutcomeText FinishTextOf(Wizard& wizard)
{
    if (wizard.kind == WizardKind::kInstall)
        return InstallOutcomeText(wizard.root.ResultCode(), wizard.root.RestartNeededAfterInstall(),
                                  OutcomeView::kFinishPage,
                                  wizard.root.ChangesTakenBack() ? ChangesTaken::kTakenBack : ChangesTaken::kKept);
    return RemovalOutcomeText(wizard.root.ResultCode(), wizard.root.RestartAfterRemoval(), OutcomeView::kFinishPage);
}

void InitFinishPage(HWND page)
{
    Wizard& wizard = WizardOf(page);
    SetHeaderFont(page, true);
    CheckRadioButton(page, IDC_WIZARD_RESTART_NOW, IDC_WIZARD_RESTART_LATER, IDC_WIZARD_RESTART_NOW);
    OutcomeText finish = FinishTextOf(wizard);
    Text text;
    if (finish.first != 0) {
        Text first = LoadResourceText(finish.first);
        text = finish.withFolder ? Text::Format(first.c_str(), wizard.root.InstallationDirectory().c_str()) : first;
    }
    if (finish.second != 0)
        text += Text("\r\n") + LoadResourceText(finish.second);
    SetDlgItemTextA(page, IDC_WIZARD_TEXT, text.c_str());
    int show = finish.offersRestart ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(page, IDC_WIZARD_RESTART_NOW), show);
    ShowWindow(GetDlgItem(page, IDC_WIZARD_RESTART_LATER), show);
}

void ActivateFinishPage(HWND page)
{
    HWND sheet = SheetOf(page);
    SetButtons(page, WizardButtons::kFinish);
    ShowWindow(GetDlgItem(sheet, kBackButton), SW_HIDE);
    ShowWindow(GetDlgItem(sheet, kNextButton), SW_HIDE);
}

void FinishWizard(HWND page)
{
    Wizard& wizard = WizardOf(page);
    if (FinishTextOf(wizard).offersRestart && IsDlgButtonChecked(page, IDC_WIZARD_RESTART_NOW) == BST_CHECKED)
        PropSheet_RestartWindows(SheetOf(page));
}

// ---------------------------------------------------------------- the pages' handlers

// What a page of one kind does with the sheet's notices and its controls;
// a null entry does nothing (and lets Next and Back go on). Each wizard
// lists its pages with their handlers.
struct PageHandlers {
    void (*init)(HWND page);
    void (*activate)(HWND page);
    bool (*next)(HWND page);  // false keeps the page
    void (*back)(HWND page);
    void (*finish)(HWND page);
    void (*command)(HWND page, int control, int code);
    void (*rowClicked)(HWND page);
    bool cornerPicture;  // the side picture in the top-left corner only
};

const PageHandlers kWelcomeHandlers = {InitWelcomePage, ActivateWelcomePage, nullptr, nullptr,
                                       nullptr,         nullptr,             nullptr, false};
const PageHandlers kComponentsHandlers = {InitComponentsPage, ActivateComponentsPage, LeaveComponentsPage, nullptr,
                                          nullptr,            ComponentsCommand,      ClickComponentRow,   false};
const PageHandlers kProgramFolderHandlers = {
    InitProgramFolderPage, ActivateBackNext, LeaveProgramFolderPage, StoreProgramGroup, nullptr, ProgramFolderCommand,
    nullptr,               true};
const PageHandlers kStartHandlers = {InitStartPage, ActivateStartPage, RunTheWork, nullptr,
                                     nullptr,       nullptr,           nullptr,    false};
const PageHandlers kRemoveItemsHandlers = {InitRemoveItemsPage, ActivateRemoveItemsPage, LeaveRemoveItemsPage, nullptr,
                                           nullptr,             nullptr,                 ClickRemoveRow,       false};
const PageHandlers kFinishHandlers = {InitFinishPage, ActivateFinishPage, nullptr, nullptr,
                                      FinishWizard,   nullptr,            nullptr, false};

// ---------------------------------------------------------------- messages

INT_PTR OnNotify(HWND page, const PageHandlers& handlers, const NMHDR& header)
{
    switch (header.code) {
    case PSN_SETACTIVE:
        if (handlers.activate != nullptr)
            handlers.activate(page);
        PostMessageA(page, kSettleFocusMessage, 0, 0);
        SetPageResult(page, 0);
        return TRUE;
    case PSN_WIZNEXT:
        SetPageResult(page, handlers.next == nullptr || handlers.next(page) ? 0 : -1);
        return TRUE;
    case PSN_WIZBACK:
        if (handlers.back != nullptr)
            handlers.back(page);
        SetPageResult(page, 0);
        return TRUE;
    case PSN_WIZFINISH:
        if (handlers.finish != nullptr)
            handlers.finish(page);
        SetPageResult(page, 0);
        return TRUE;
    case NM_CLICK:
    case NM_DBLCLK:
        if (header.idFrom == IDC_WIZARD_ITEMS && handlers.rowClicked != nullptr)
            handlers.rowClicked(page);
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* sheetPage = reinterpret_cast<PROPSHEETPAGEA*>(lParam);
        auto* own = reinterpret_cast<Page*>(sheetPage->lParam);
        SetWindowLongPtrA(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(own));
        SubclassSheet(page);
        own->handlers->init(page);
        return TRUE;
    }
    auto* own = reinterpret_cast<Page*>(GetWindowLongPtrA(page, GWLP_USERDATA));
    if (own == nullptr)
        return FALSE;
    UINT autoPlay = own->wizard->setup.queryCancelAutoPlayMessage;
    if (autoPlay != 0 && message == autoPlay) {
        SetPageResult(page, 1);
        return TRUE;
    }
    switch (message) {
    case WM_NOTIFY:
        return OnNotify(page, *own->handlers, *reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
        if (own->handlers->command != nullptr)
            own->handlers->command(page, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_PAINT:
        PaintSidePicture(page, own->handlers->cornerPicture);
        return TRUE;
    case kSettleFocusMessage:
        if (IsWindowVisible(page))
            SettleFocus(page);
        return TRUE;
    default:
        return FALSE;
    }
}

struct PageSpec {
    int resource;
    const PageHandlers* handlers;
};

const PageSpec kInstallPages[] = {
    {IDD_WIZARD_WELCOME, &kWelcomeHandlers},        {IDD_WIZARD_COMPONENTS, &kComponentsHandlers},
    {IDD_WIZARD_PROGRAM_FOLDER, &kProgramFolderHandlers}, {IDD_WIZARD_START, &kStartHandlers},
    {IDD_WIZARD_FINISH, &kFinishHandlers},
};

const PageSpec kRemovePages[] = {
    {IDD_REMOVE_WELCOME, &kWelcomeHandlers},
    {IDD_REMOVE_ITEMS, &kRemoveItemsHandlers},
    {IDD_WIZARD_START, &kStartHandlers},
    {IDD_REMOVE_FINISH, &kFinishHandlers},
};

template <size_t n>
WizardEnd RunWizard(SetupScript& root, const WizardSetup& setup, WizardKind kind, const PageSpec (&specs)[n])
{
    Wizard wizard(root, setup, kind);
    wizard.instance = InstallerResources();
    wizard.sidePicture.Reset(LoadBitmapInLanguage(wizard.instance, IDB_WIZARD_SIDE));
    auto createList = CommonControl<decltype(&ImageList_Create)>("ImageList_Create");
    auto addToList = CommonControl<decltype(&ImageList_Add)>("ImageList_Add");
    auto propertySheet = CommonControl<decltype(&PropertySheetA)>("PropertySheetA");
    if (createList == nullptr || addToList == nullptr || propertySheet == nullptr ||
        CommonControl<decltype(&ImageList_Destroy)>("ImageList_Destroy") == nullptr)
        return kWizardNoRestart;
    wizard.checkMarks.Reset(createList(kCheckMarkSize, kCheckMarkSize, ILC_COLOR4, 3, 0));
    for (int id : {IDB_CHECK_UNCHECKED, IDB_CHECK_CHECKED, IDB_CHECK_LOCKED}) {
        BitmapOwner mark(LoadBitmapInLanguage(wizard.instance, id));
        if (mark && wizard.checkMarks.Get() != nullptr)
            addToList(wizard.checkMarks.Get(), mark.Get(), nullptr);
    }

    const Text& caption = root.Settings().caption;
    Page pages[n];
    PROPSHEETPAGEA sheetPages[n] = {};
    for (size_t i = 0; i < n; ++i) {
        pages[i] = Page{&wizard, specs[i].handlers};
        PROPSHEETPAGEA& sheetPage = sheetPages[i];
        sheetPage.dwSize = sizeof sheetPage;
        // Each page from the template in the installer's language.
        sheetPage.dwFlags = PSP_USETITLE | PSP_DLGINDIRECT;
        sheetPage.hInstance = wizard.instance;
        sheetPage.pResource = DialogTemplate(specs[i].resource);
        sheetPage.pszTitle = caption.c_str();
        sheetPage.pfnDlgProc = PageProc;
        sheetPage.lParam = reinterpret_cast<LPARAM>(&pages[i]);
    }
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_WIZARD | PSH_NOAPPLYNOW | PSH_PROPSHEETPAGE;
    header.hwndParent = setup.owner;
    header.hInstance = wizard.instance;
    header.pszCaption = caption.c_str();
    header.nPages = n;
    header.nStartPage = 0;
    header.ppsp = sheetPages;
    INT_PTR result = propertySheet(&header);
    return result == ID_PSRESTARTWINDOWS || result == ID_PSREBOOTSYSTEM ? kWizardRestart : kWizardNoRestart;
}

}  // namespace

WizardEnd RunInstallWizard(SetupScript& root, const WizardSetup& setup)
{
    return RunWizard(root, setup, WizardKind::kInstall, kInstallPages);
}

WizardEnd RunRemoveWizard(SetupScript& root, const WizardSetup& setup)
{
    return RunWizard(root, setup, WizardKind::kRemove, kRemovePages);
}

}  // namespace quorvex
