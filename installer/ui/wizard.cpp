#include "ui/wizard.h"

#include <commctrl.h>
#include <shlobj.h>

#include <vector>

#include "base/disk_space.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/shell_items.h"
#include "base/text.h"
#include "script/install_item.h"
#include "script/setup_script.h"
#include "ui/gdi_owners.h"
#include "ui/language_resources.h"
#include "ui/outcome_texts.h"
#include "ui/resource_ids.h"
#include "ui/wizard_resources.h"
#include "ui/wizard_rules.h"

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

enum class PageRole { kWelcome, kComponents, kProgramFolder, kStartCopying, kRemoveItems, kStartRemoving, kFinish };

// Owns an image list.
class ImageListOwner {
public:
    ImageListOwner() = default;
    ~ImageListOwner()
    {
        if (list_ != nullptr)
            ImageList_Destroy(list_);
    }
    ImageListOwner(const ImageListOwner&) = delete;
    ImageListOwner& operator=(const ImageListOwner&) = delete;
    void Reset(HIMAGELIST list)
    {
        if (list_ != nullptr)
            ImageList_Destroy(list_);
        list_ = list;
    }
    HIMAGELIST Get() const { return list_; }

private:
    HIMAGELIST list_ = nullptr;
};

// What the pages of one wizard share: the tree they write into, the work,
// the pictures and fonts they draw with. The check marks of the item list
// are the list's own state until Next writes them into the items.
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
    std::vector<WizardRow> rows;
    std::vector<InstallItem*> items;
    // The sheet's own window procedure, once the wizard has put its own in
    // front of it (SubclassSheet).
    WNDPROC sheetProcedure = nullptr;
};

struct Page {
    Wizard* wizard;
    PageRole role;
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

void PaintSidePicture(HWND page, PageRole role)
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
        if (role == PageRole::kProgramFolder)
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
    Wizard& wizard = WizardOf(page);
    HWND list = GetDlgItem(page, IDC_WIZARD_ITEMS);
    for (size_t i = 0; i < wizard.rows.size(); ++i) {
        ListView_SetItemState(list, static_cast<int>(i), INDEXTOSTATEIMAGEMASK(StateImageOf(wizard.rows[i])),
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

    wizard.rows.clear();
    wizard.items.clear();
    ForEachItem(wizard.root, [&wizard](InstallItem& item) {
        WizardRow row;
        row.checked = item.Selected();
        row.selectable = item.Selectable();
        row.tabletKind = item.TabletKind();
        row.spaceNeeded = item.SpaceNeeded();
        wizard.rows.push_back(row);
        wizard.items.push_back(&item);
    });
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
    for (size_t i = 0; i < wizard.items.size() && i < wizard.rows.size(); ++i)
        wizard.items[i]->SetSelected(wizard.rows[i].checked);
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

// ---------------------------------------------------------------- components page

int64_t AvailableKilobytes(HWND page)
{
    Text folder = ControlText(page, IDC_WIZARD_FOLDER);
    uint64_t kilobytes = 0;
    // A folder whose drive cannot be asked counts as having no room, as in
    // the classic installation.
    if (folder.IsEmpty() || !FreeKilobytes(folder, kilobytes))
        return 0;
    return static_cast<int64_t>(kilobytes);
}

void ShowKilobytes(HWND page, int control, int64_t kilobytes)
{
    SetDlgItemTextA(page, control, Text::Format("%I64d", static_cast<long long>(kilobytes)).c_str());
}

// The components page's buttons with the space test, from the available
// space as shown.
void SetComponentButtons(HWND page, SpaceTest test)
{
    Wizard& wizard = WizardOf(page);
    int64_t available = 0;
    Text shown = ControlText(page, IDC_WIZARD_SPACE_AVAILABLE);
    for (size_t i = 0; i < shown.Length() && shown[i] >= '0' && shown[i] <= '9'; ++i)
        available = available * 10 + (shown[i] - '0');
    SetButtons(page, ItemPageButtons(wizard.rows, available, test));
}

void RecomputeAvailable(HWND page)
{
    ShowKilobytes(page, IDC_WIZARD_SPACE_AVAILABLE, AvailableKilobytes(page));
}

void InitComponentsPage(HWND page)
{
    Wizard& wizard = WizardOf(page);
    CentreSheet(page, wizard.setup.owner);
    SetHeaderFont(page, false);
    FillItemList(page);
    SendDlgItemMessageA(page, IDC_WIZARD_FOLDER, EM_LIMITTEXT, MAX_PATH - 1, 0);
    SetDlgItemTextA(page, IDC_WIZARD_FOLDER, wizard.root.Settings().defaultDirectory.c_str());
    ShowKilobytes(page, IDC_WIZARD_SPACE_REQUIRED, RequiredKilobytes(wizard.rows));
    RecomputeAvailable(page);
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
    RecomputeAvailable(page);
    SetComponentButtons(page, SpaceTest::kWith);
}

// Next on the components page; false keeps the page.
bool LeaveComponentsPage(HWND page)
{
    Wizard& wizard = WizardOf(page);
    WriteSelection(wizard);
    Text folder = ControlText(page, IDC_WIZARD_FOLDER);
    wizard.root.Settings().defaultDirectory = folder;
    // A click on a row sets the buttons without weighing the space, so Next
    // weighs it as the classic installation does before it copies.
    uint64_t freeKilobytes = 0;
    int64_t neededKilobytes = TotalSpaceNeeded(wizard.root);
    if (!FreeKilobytes(folder, freeKilobytes) || static_cast<int64_t>(freeKilobytes) <= neededKilobytes) {
        ShowMessage(page, IDS_NOT_ENOUGH_SPACE, LoadResourceText(IDS_TITLE_SETUP).c_str(),
                    MB_ICONINFORMATION | MB_TASKMODAL, folder[0], static_cast<long>(freeKilobytes),
                    static_cast<long>(neededKilobytes));
        return false;
    }
    switch (ChooseFolderStep(folder.str(), wizard.root.InstallationDirectory().str(), FolderExists(folder))) {
    case FolderStep::kSameFolder:
        return true;
    case FolderStep::kExistingFolder:
        wizard.root.SetInstallationDirectory(folder);
        return true;
    case FolderStep::kAskToCreate:
        break;
    }
    if (ShowMessage(page, IDS_CREATE_FOLDER, nullptr, MB_YESNO, folder.c_str()) != IDYES)
        return false;
    if (!CreateFolderTree(folder)) {
        ShowMessage(page, IDS_FOLDER_NOT_CREATED, nullptr, MB_OK, folder.c_str());
        return false;
    }
    // Made only to prove that it can be: the copying makes it again.
    wizard.root.SetInstallationDirectory(folder);
    RemoveDirectoryA(folder.c_str());
    return true;
}

// ---------------------------------------------------------------- other pages

void InitWelcomePage(HWND page)
{
    Wizard& wizard = WizardOf(page);
    Text format = ControlText(page, IDC_WIZARD_HEADER);
    SetDlgItemTextA(page, IDC_WIZARD_HEADER, Text::Format(format.c_str(), wizard.root.Settings().caption.c_str()).c_str());
    CentreSheet(page, wizard.setup.owner);
    SetHeaderFont(page, true);
}

void InitProgramFolderPage(HWND page)
{
    Wizard& wizard = WizardOf(page);
    SetHeaderFont(page, false);
    for (const Text& name : ShellSubfolderNames(CSIDL_PROGRAMS))
        SendDlgItemMessageA(page, IDC_WIZARD_GROUP_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SetDlgItemTextA(page, IDC_WIZARD_GROUP, wizard.root.GroupName().c_str());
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

void StoreProgramGroup(HWND page)
{
    WizardOf(page).root.SetGroupName(ControlText(page, IDC_WIZARD_GROUP));
}

void ShowSummary(HWND page, PageRole role)
{
    Wizard& wizard = WizardOf(page);
    std::vector<std::string> names = SelectedNames(wizard.root);
    std::string text = role == PageRole::kStartCopying
                           ? InstallSummary(names, wizard.root.Settings().defaultDirectory.str(), wizard.root.GroupName().str())
                           : RemoveSummary(names);
    SetDlgItemTextA(page, IDC_WIZARD_SUMMARY, text.c_str());
}

void RunTheWork(HWND page)
{
    Wizard& wizard = WizardOf(page);
    HWND sheet = SheetOf(page);
    ShowWindow(sheet, SW_HIDE);
    if (wizard.setup.work)
        wizard.setup.work(wizard.setup.owner);
    ShowWindow(sheet, SW_SHOW);
    SetForegroundWindow(sheet);
}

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

// ---------------------------------------------------------------- messages

void InitPage(HWND page, PageRole role)
{
    switch (role) {
    case PageRole::kWelcome:
        InitWelcomePage(page);
        break;
    case PageRole::kComponents:
        InitComponentsPage(page);
        break;
    case PageRole::kProgramFolder:
        InitProgramFolderPage(page);
        break;
    case PageRole::kStartCopying:
    case PageRole::kStartRemoving:
        SetHeaderFont(page, false);
        break;
    case PageRole::kRemoveItems:
        CentreSheet(page, WizardOf(page).setup.owner);
        SetHeaderFont(page, false);
        FillItemList(page);
        break;
    case PageRole::kFinish:
        InitFinishPage(page);
        break;
    }
}

void ActivatePage(HWND page, PageRole role)
{
    switch (role) {
    case PageRole::kWelcome:
        SetButtons(page, WizardButtons::kNext);
        break;
    case PageRole::kComponents:
        SetButtons(page, WizardButtons::kBackNext);
        SetComponentButtons(page, SpaceTest::kWith);
        break;
    case PageRole::kRemoveItems:
        SetButtons(page, WizardButtons::kBackNext);
        SetButtons(page, ItemPageButtons(WizardOf(page).rows, 0, SpaceTest::kWithout));
        break;
    case PageRole::kProgramFolder:
        SetButtons(page, WizardButtons::kBackNext);
        break;
    case PageRole::kStartCopying:
    case PageRole::kStartRemoving:
        SetButtons(page, WizardButtons::kBackNext);
        ShowSummary(page, role);
        break;
    case PageRole::kFinish:
        ActivateFinishPage(page);
        break;
    }
}

// Next; false keeps the page.
bool LeavePageForward(HWND page, PageRole role)
{
    switch (role) {
    case PageRole::kComponents:
        return LeaveComponentsPage(page);
    case PageRole::kRemoveItems:
        WriteSelection(WizardOf(page));
        return true;
    case PageRole::kProgramFolder:
        StoreProgramGroup(page);
        return true;
    case PageRole::kStartCopying:
    case PageRole::kStartRemoving:
        RunTheWork(page);
        return true;
    default:
        return true;
    }
}

void ToggleRowUnderPointer(HWND page, PageRole role)
{
    Wizard& wizard = WizardOf(page);
    if (!ToggleRow(wizard.rows, RowUnderPointer(GetDlgItem(page, IDC_WIZARD_ITEMS))))
        return;
    ShowRowMarks(page);
    if (role == PageRole::kComponents) {
        ShowKilobytes(page, IDC_WIZARD_SPACE_REQUIRED, RequiredKilobytes(wizard.rows));
        SetComponentButtons(page, SpaceTest::kWithout);
    } else {
        SetButtons(page, ItemPageButtons(wizard.rows, 0, SpaceTest::kWithout));
    }
}

INT_PTR OnNotify(HWND page, PageRole role, const NMHDR& header)
{
    switch (header.code) {
    case PSN_SETACTIVE:
        ActivatePage(page, role);
        PostMessageA(page, kSettleFocusMessage, 0, 0);
        SetPageResult(page, 0);
        return TRUE;
    case PSN_WIZNEXT:
        SetPageResult(page, LeavePageForward(page, role) ? 0 : -1);
        return TRUE;
    case PSN_WIZBACK:
        if (role == PageRole::kProgramFolder)
            StoreProgramGroup(page);
        SetPageResult(page, 0);
        return TRUE;
    case PSN_WIZFINISH:
        FinishWizard(page);
        SetPageResult(page, 0);
        return TRUE;
    case NM_CLICK:
    case NM_DBLCLK:
        if (header.idFrom == IDC_WIZARD_ITEMS)
            ToggleRowUnderPointer(page, role);
        return FALSE;
    default:
        return FALSE;
    }
}

void OnCommand(HWND page, PageRole role, int control, int code)
{
    if (role == PageRole::kComponents && control == IDC_WIZARD_BROWSE && code == BN_CLICKED) {
        BrowseForFolder(page);
    } else if (role == PageRole::kComponents && control == IDC_WIZARD_FOLDER && code == EN_CHANGE) {
        // A typed folder is weighed before Next can be pressed, as a chosen
        // one is.
        RecomputeAvailable(page);
        SetComponentButtons(page, SpaceTest::kWith);
    } else if (role == PageRole::kProgramFolder && control == IDC_WIZARD_GROUP_LIST && code == LBN_SELCHANGE) {
        CopyChosenGroup(page);
    }
}

INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* sheetPage = reinterpret_cast<PROPSHEETPAGEA*>(lParam);
        auto* own = reinterpret_cast<Page*>(sheetPage->lParam);
        SetWindowLongPtrA(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(own));
        SubclassSheet(page);
        InitPage(page, own->role);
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
        return OnNotify(page, own->role, *reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
        OnCommand(page, own->role, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_PAINT:
        PaintSidePicture(page, own->role);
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
    PageRole role;
};

const PageSpec kInstallPages[] = {
    {IDD_WIZARD_WELCOME, PageRole::kWelcome},       {IDD_WIZARD_COMPONENTS, PageRole::kComponents},
    {IDD_WIZARD_PROGRAM_FOLDER, PageRole::kProgramFolder}, {IDD_WIZARD_START, PageRole::kStartCopying},
    {IDD_WIZARD_FINISH, PageRole::kFinish},
};

const PageSpec kRemovePages[] = {
    {IDD_REMOVE_WELCOME, PageRole::kWelcome},
    {IDD_REMOVE_ITEMS, PageRole::kRemoveItems},
    {IDD_WIZARD_START, PageRole::kStartRemoving},
    {IDD_REMOVE_FINISH, PageRole::kFinish},
};

template <size_t n>
WizardEnd RunWizard(SetupScript& root, const WizardSetup& setup, WizardKind kind, const PageSpec (&specs)[n])
{
    Wizard wizard(root, setup, kind);
    wizard.instance = InstallerResources();
    wizard.sidePicture.Reset(LoadBitmapInLanguage(wizard.instance, IDB_WIZARD_SIDE));
    wizard.checkMarks.Reset(ImageList_Create(kCheckMarkSize, kCheckMarkSize, ILC_COLOR4, 3, 0));
    for (int id : {IDB_CHECK_UNCHECKED, IDB_CHECK_CHECKED, IDB_CHECK_LOCKED}) {
        BitmapOwner mark(LoadBitmapInLanguage(wizard.instance, id));
        if (mark && wizard.checkMarks.Get() != nullptr)
            ImageList_Add(wizard.checkMarks.Get(), mark.Get(), nullptr);
    }

    const Text& caption = root.Settings().caption;
    Page pages[n];
    PROPSHEETPAGEA sheetPages[n] = {};
    for (size_t i = 0; i < n; ++i) {
        pages[i] = Page{&wizard, specs[i].role};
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
    INT_PTR result = PropertySheetA(&header);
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
