// Reads the installer wizard that runs in another process, for the screen
// test that drives it through the X server (tests/screen/wizard.py): finds
// the sheet, its current page and their controls by id, and prints what
// they show, or where on the screen a control or a list row is.
//   wizard_probe page          the current page: one "name=value" per line
//   wizard_probe point ID      screen centre of control ID (page or sheet)
//   wizard_probe row N         screen centre of row N of the item list
//   wizard_probe group N       screen centre of line N of the program folder list
//   wizard_probe box           the message box in front: title and text
//   wizard_probe dialog ID     the shown dialog other than the sheet that
//                              holds control ID: its title and that
//                              control's text (the disk prompt and a
//                              message box can be up at once)
//   wizard_probe dialog-point ID C  screen centre of control C of that dialog
//   wizard_probe autoplay      the current page's answer to "QueryCancelAutoPlay"
//   wizard_probe sheet-autoplay  the sheet's own answer to it
//   wizard_probe serve         reads such commands (without the program
//                              name) from its input, one a line, and ends
//                              each answer with a line "." (or "!" when the
//                              window is not there), so that a test pays
//                              for one program start only
// Exit code 0, or 1 when the window asked for is not there.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kBack = 0x3023;
constexpr int kNext = 0x3024;
constexpr int kFinish = 0x3025;
constexpr int kItems = 1012;
constexpr int kGroups = 401;

struct Search {
    bool wantSheet;
    int holding;  // a control the dialog must hold; 0: any dialog
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (!IsWindowVisible(window) || std::string(className) != "#32770")
        return TRUE;
    bool isSheet = GetDlgItem(window, kNext) != nullptr;
    if (isSheet == search->wantSheet && (search->holding == 0 || GetDlgItem(window, search->holding) != nullptr)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopDialog(bool sheet, int holding = 0)
{
    Search search = {sheet, holding, nullptr};
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Window text through WM_GETTEXT, which Wine carries across processes.
std::string TextOf(HWND window)
{
    if (window == nullptr)
        return "";
    char buffer[4096] = {};
    SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// Line ends as "|" so that every value stays on its line.
std::string OneLine(std::string text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i] == '\n' || text[i] == '\r' ? '|' : text[i];
    }
    return out;
}

std::string ButtonState(HWND window)
{
    if (window == nullptr || !IsWindowVisible(window))
        return "hidden";
    return IsWindowEnabled(window) ? "enabled" : "disabled";
}

void PrintCentre(const RECT& area)
{
    std::printf("%ld %ld\n", (area.left + area.right) / 2, (area.top + area.bottom) / 2);
}

HWND CurrentPage(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

int PrintPage(HWND sheet)
{
    HWND page = CurrentPage(sheet);
    if (page == nullptr)
        return 1;
    RECT area = {};
    GetWindowRect(sheet, &area);
    HWND owner = GetWindow(sheet, GW_OWNER);
    char ownerClass[64] = {};
    if (owner != nullptr)
        GetClassNameA(owner, ownerClass, sizeof ownerClass);
    std::printf("title=%s\n", TextOf(sheet).c_str());
    std::printf("sheet=%ld %ld %ld %ld\n", area.left, area.top, area.right, area.bottom);
    std::printf("owner=%s\n", ownerClass);
    std::printf("header=%s\n", OneLine(TextOf(GetDlgItem(page, 710))).c_str());
    // The control with the keyboard focus in the installer's thread: its id
    // and whose control it is ("page" or "sheet").
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(sheet, nullptr), &thread) && thread.hwndFocus != nullptr) {
        HWND parent = GetParent(thread.hwndFocus);
        const char* whose = parent == page ? "page" : parent == sheet ? "sheet" : "other";
        std::printf("focus=%s %d\n", whose, GetDlgCtrlID(thread.hwndFocus));
    } else {
        std::printf("focus=none\n");
    }
    std::printf("back=%s\nnext=%s\nfinish=%s\ncancel=%s\n", ButtonState(GetDlgItem(sheet, kBack)).c_str(),
                ButtonState(GetDlgItem(sheet, kNext)).c_str(), ButtonState(GetDlgItem(sheet, kFinish)).c_str(),
                ButtonState(GetDlgItem(sheet, IDCANCEL)).c_str());
    const int texts[] = {101, 301, 711, 712, 716, 717, 723};
    for (int id : texts) {
        if (HWND control = GetDlgItem(page, id))
            std::printf("text%d=%s\n", id, OneLine(TextOf(control)).c_str());
    }
    for (int id : {502, 503}) {
        if (HWND control = GetDlgItem(page, id)) {
            bool checked = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
            std::printf("choice%d=%s\n", id, !IsWindowVisible(control) ? "hidden" : checked ? "checked" : "unchecked");
        }
    }
    if (HWND list = GetDlgItem(page, kItems)) {
        int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        std::string rows;
        for (int i = 0; i < count; ++i) {
            LRESULT state = SendMessageA(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK);
            rows += (i ? "," : "") + std::to_string((state & LVIS_STATEIMAGEMASK) >> 12);
        }
        std::printf("rows=%s\n", rows.c_str());
    }
    if (HWND list = GetDlgItem(page, kGroups)) {
        int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        std::string lines;
        for (int i = 0; i < count; ++i) {
            // Wine carries the wide form of this message across processes.
            wchar_t wide[512] = {};
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
            char line[1024] = {};
            WideCharToMultiByte(CP_ACP, 0, wide, -1, line, sizeof line - 1, nullptr, nullptr);
            lines += (i ? "|" : "") + std::string(line);
        }
        std::printf("groups=%s\n", lines.c_str());
    }
    return 0;
}

int PrintControlPoint(HWND sheet, int id)
{
    HWND control = GetDlgItem(CurrentPage(sheet), id);
    if (control == nullptr)
        control = GetDlgItem(sheet, id);
    if (control == nullptr)
        return 1;
    RECT area = {};
    GetWindowRect(control, &area);
    PrintCentre(area);
    return 0;
}

// Rows have one height and no header; the list is scrolled to its top.
int PrintRowPoint(HWND sheet, int row)
{
    HWND list = GetDlgItem(CurrentPage(sheet), kItems);
    if (list == nullptr)
        return 1;
    DWORD one = static_cast<DWORD>(SendMessageA(list, LVM_APPROXIMATEVIEWRECT, 1, MAKELPARAM(-1, -1)));
    DWORD two = static_cast<DWORD>(SendMessageA(list, LVM_APPROXIMATEVIEWRECT, 2, MAKELPARAM(-1, -1)));
    int height = HIWORD(two) - HIWORD(one);
    POINT point = {20, height * row + height / 2};
    ClientToScreen(list, &point);
    std::printf("%ld %ld\n", point.x, point.y);
    return 0;
}

int PrintGroupPoint(HWND sheet, int line)
{
    HWND list = GetDlgItem(CurrentPage(sheet), kGroups);
    if (list == nullptr)
        return 1;
    RECT area = {};
    if (SendMessageA(list, LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&area)) == LB_ERR)
        return 1;
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&area), 2);
    PrintCentre(area);
    return 0;
}

int PrintBox()
{
    HWND box = FindTopDialog(false);
    if (box == nullptr)
        return 1;
    std::printf("title=%s\n", TextOf(box).c_str());
    std::printf("text=%s\n", OneLine(TextOf(GetDlgItem(box, 0xFFFF))).c_str());
    return 0;
}

int PrintDialog(int holding)
{
    HWND dialog = FindTopDialog(false, holding);
    if (dialog == nullptr)
        return 1;
    std::printf("title=%s\n", TextOf(dialog).c_str());
    std::printf("text=%s\n", OneLine(TextOf(GetDlgItem(dialog, holding))).c_str());
    return 0;
}

int PrintDialogPoint(int holding, int id)
{
    HWND dialog = FindTopDialog(false, holding);
    HWND control = dialog != nullptr ? GetDlgItem(dialog, id) : nullptr;
    if (control == nullptr)
        return 1;
    RECT area = {};
    GetWindowRect(control, &area);
    PrintCentre(area);
    return 0;
}

int Answer(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::string command = argv[1];
    if (command == "box")
        return PrintBox();
    if (command == "dialog" && argc >= 3)
        return PrintDialog(std::atoi(argv[2]));
    if (command == "dialog-point" && argc >= 4)
        return PrintDialogPoint(std::atoi(argv[2]), std::atoi(argv[3]));
    HWND sheet = FindTopDialog(true);
    if (sheet == nullptr)
        return 1;
    if (command == "page")
        return PrintPage(sheet);
    if (command == "autoplay" || command == "sheet-autoplay") {
        UINT message = RegisterWindowMessageA("QueryCancelAutoPlay");
        HWND asked = command == "autoplay" ? CurrentPage(sheet) : sheet;
        std::printf("%ld\n", static_cast<long>(SendMessageA(asked, message, 0, 0)));
        return 0;
    }
    if (argc < 3)
        return 2;
    int number = std::atoi(argv[2]);
    if (command == "point")
        return PrintControlPoint(sheet, number);
    if (command == "row")
        return PrintRowPoint(sheet, number);
    if (command == "group")
        return PrintGroupPoint(sheet, number);
    return 2;
}

int Serve()
{
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        std::vector<char*> words = {nullptr};
        for (char* word = std::strtok(line, " \r\n"); word != nullptr; word = std::strtok(nullptr, " \r\n"))
            words.push_back(word);
        int result = Answer(static_cast<int>(words.size()), words.data());
        std::printf("%s\n", result == 0 ? "." : "!");
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "serve")
        return Serve();
    return Answer(argc, argv);
}
