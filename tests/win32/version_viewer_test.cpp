// The version information viewer on real files whose version resources the
// build makes (tests/win32/programs/version_*.rc): the lines of a list box
// in a dialog, as the version conflict dialog shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/version_viewer.h"
#include "win32/support/launcher_support.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

// A modeless dialog with one list box (tab stops on), made from a template
// in memory.
class ListDialog {
public:
    ListDialog()
    {
        std::vector<WORD> t;
        auto put32 = [&t](DWORD value) {
            t.push_back(LOWORD(value));
            t.push_back(HIWORD(value));
        };
        put32(WS_POPUP | WS_CAPTION | DS_SETFONT);
        put32(0);
        t.push_back(1);  // one item
        t.insert(t.end(), {10, 10, 300, 260});
        t.insert(t.end(), {0, 0});                   // no menu, standard class
        t.push_back(0);                              // no title
        t.push_back(8);                              // font size
        for (const char* c = "MS Shell Dlg"; ; ++c) {
            t.push_back(static_cast<WORD>(*c));
            if (*c == '\0')
                break;
        }
        if (t.size() % 2 != 0)
            t.push_back(0);  // items are DWORD-aligned
        put32(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_HSCROLL);
        put32(0);
        t.insert(t.end(), {5, 5, 290, 250, 101});
        t.insert(t.end(), {0xFFFF, 0x0083});  // list box
        t.push_back(0);                       // no text
        t.push_back(0);                       // no creation data
        dialog_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(t.data()),
                                             nullptr, DialogProc, 0);
    }
    ~ListDialog()
    {
        if (dialog_ != nullptr)
            DestroyWindow(dialog_);
    }
    ListDialog(const ListDialog&) = delete;
    ListDialog& operator=(const ListDialog&) = delete;

    HWND List() const { return GetDlgItem(dialog_, 101); }
    HWND Dialog() const { return dialog_; }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        const LRESULT count = SendMessageA(List(), LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::string line(static_cast<size_t>(SendMessageA(List(), LB_GETTEXTLEN, i, 0)), '\0');
            SendMessageA(List(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(&line[0]));
            lines.push_back(line);
        }
        return lines;
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
    HWND dialog_ = nullptr;
};

bool Show(const std::string& path, const ListDialog& dialog)
{
    return quorvex::ShowVersionInformation(Text(path), dialog.List());
}

TEST(VersionViewer, DriverFileInWords)
{
    ListDialog dialog;
    ASSERT_NE(dialog.List(), nullptr);
    ASSERT_TRUE(Show(test::ProgramPath("version_driver"), dialog));
    char german[100] = {};
    VerLanguageNameA(0x0407, german, sizeof german);
    const std::vector<std::string> expected = {
        "File version:\t5.1.2600.7",
        "Product version:\t6.0.0.12",
        "File flags:\tDebug Pre-release ",
        "Operating sys:\tWindows-32 under Windows-NT",
        "File type:\tDevice driver (Keyboard)",
        std::string("Language:\t") + german,
        "Comments:\tUnknown",
        "Company:\tKorvane Test Works",
        "Description:\tKeyboard fixture",
        "File version:\t5.1.2600.7",
        "Internal name:\tUnknown",
        "Copyright:\t(c) the tests",
        "Trademarks:\tUnknown",
        "Original name:\tUnknown",
        "Private build:\tUnknown",
        "Product name:\tQuorvex fixtures",
        "Product version:\tUnknown",
        "Special build:\tfor the viewer",
    };
    EXPECT_EQ(dialog.Lines(), expected);
    EXPECT_NE(std::string(german), "");
    // Scrolls sideways over twice the screen's width.
    EXPECT_EQ(SendMessageA(dialog.List(), LB_GETHORIZONTALEXTENT, 0, 0), 2 * GetSystemMetrics(SM_CXSCREEN));
}

TEST(VersionViewer, VirtualDeviceWithoutFlagsOnAnUnknownSystem)
{
    ListDialog dialog;
    ASSERT_TRUE(Show(test::ProgramPath("version_vxd"), dialog));
    const std::vector<std::string> lines = dialog.Lines();
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[2], "File flags:\tNo flags");
    EXPECT_EQ(lines[3], "Operating sys:\tUnknown");
    EXPECT_EQ(lines[4], "File type:\tVirtual device (1234)");
    EXPECT_EQ(lines[10], "Internal name:\tvxdfix");
}

TEST(VersionViewer, FilesWithoutUsableVersionInformation)
{
    test::ScratchFolder folder("viewer");
    test::WriteFileBytes(folder / "plain.txt", "no resources here");
    ListDialog dialog;
    // Whatever was shown before goes first.
    ASSERT_TRUE(Show(test::ProgramPath("version_vxd"), dialog));

    EXPECT_FALSE(Show(folder / "plain.txt", dialog));
    EXPECT_TRUE(dialog.Lines().empty());

    EXPECT_FALSE(Show(folder / "missing.exe", dialog));
    EXPECT_TRUE(dialog.Lines().empty());

    EXPECT_FALSE(Show(test::ProgramPath("version_no_fixed"), dialog));
    EXPECT_EQ(dialog.Lines(), std::vector<std::string>({"Version information is not available."}));
}

// Where the last word of a list line starts on the screen: the first
// column of text after the last gap of at least 4 blank columns.
int LastWordStart(HWND list, int row)
{
    RECT item{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    POINT origin{item.left, item.top};
    ClientToScreen(list, &origin);
    const int width = item.right - item.left;
    const int height = item.bottom - item.top;
    if (width <= 0 || height <= 0)
        return -1;
    // The item's pixels in one copy from the screen.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, canvas);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    const COLORREF blank = GetPixel(memory, 1, 1);
    int start = -1;
    int gap = 0;
    for (int x = 0; x < width; ++x) {
        bool ink = false;
        for (int y = 0; y < height && !ink; ++y)
            ink = GetPixel(memory, x, y) != blank;
        if (ink && (start < 0 || gap >= 4))
            start = x;
        gap = ink ? 0 : gap + 1;
    }
    SelectObject(memory, previous);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return start;
}

TEST(VersionViewer, ValuesLineUpSixUnitsAfterTheWidestLabel)
{
    ListDialog dialog;
    ASSERT_TRUE(Show(test::ProgramPath("version_vxd"), dialog));
    SetWindowPos(dialog.Dialog(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(dialog.Dialog());
    UpdateWindow(dialog.List());
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    // One-word values behind labels of different widths; the widest label
    // of all is "Product version:".
    const int rows[] = {6, 7, 12, 16};  // Comments, Company, Trademarks, Product version: "Unknown"
    const int start = LastWordStart(dialog.List(), rows[0]);
    ASSERT_GT(start, 0);
    for (int row : rows)
        EXPECT_EQ(LastWordStart(dialog.List(), row), start) << "row " << row;

    HDC dc = GetDC(dialog.List());
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog.List(), WM_GETFONT, 0, 0)));
    SIZE widest{};
    GetTextExtentPoint32A(dc, "Product version:", 16, &widest);
    SelectObject(dc, previous);
    ReleaseDC(dialog.List(), dc);
    RECT units{0, 0, 6, 0};
    MapDialogRect(dialog.Dialog(), &units);
    // Six dialog units after the widest label, give or take the rounding of
    // the units and the item's margin.
    EXPECT_NEAR(start, widest.cx + units.right, 4);
}

TEST(VersionViewer, NoTranslationTableMeansNoLanguageAndUnknownFields)
{
    ListDialog dialog;
    ASSERT_TRUE(Show(test::ProgramPath("version_no_translation"), dialog));
    const std::vector<std::string> lines = dialog.Lines();
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "File version:\t3.0.0.0");
    EXPECT_EQ(lines[5], "Comments:\tUnknown");
    EXPECT_EQ(lines[6], "Company:\tUnknown");
}

}  // namespace
