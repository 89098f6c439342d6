/*
 * Implements a percentage meter window class. Its range and position are two WORDs in the window's
 * four extra bytes, at offsets 0 and 2. They are set and read through the meter's own messages,
 * and every change repaints at once. Painting reads the values back through those messages and
 * formats them as "N%" centred in the window. The text is drawn twice: with swapped colours over
 * the filled part left of the fill edge, and with normal colours over the rest.
 */
#include "ui/meter_control.h"

#include <cstdio>

#include "base/handles.h"

namespace quorvex {

namespace {

constexpr int kRangeOffset = 0;
constexpr int kPositionOffset = 2;
constexpr WORD kDefaultRange = 100;

WORD ReadWord(HWND window, int offset)
{
    // Reads the WORD at byte offset 0 (range) or 2 (position) of the window's extra bytes.
    return static_cast<WORD>(GetWindowWord(window, offset));
}

void WriteWord(HWND window, int offset, WORD value)
{
    SetWindowWord(window, offset, value);
}

// Shown at once, even while the caller keeps the message loop busy.
void Repaint(HWND window)
{
    // Passing FALSE skips the erase, because both parts are drawn opaque across the full client
    // area.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

// Draws the text clipped to one part, opaque, so that the part takes the
// background colour and the characters over it the text colour.
void DrawPart(HDC dc, const RECT& part, int x, int y, const char* text, int length)
{
    // IntersectClipRect narrows the existing clip region rather than replacing it. That is why the
    // first part is drawn between SaveDC and RestoreDC.
    IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
    ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &part, text, static_cast<UINT>(length), nullptr);
}

void SwapColours(HDC dc)
{
    const COLORREF text = GetTextColor(dc);
    SetTextColor(dc, GetBkColor(dc));
    SetBkColor(dc, text);
}

void DrawMeter(HWND window, HDC dc, const char* text, int length, int position, int range)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    SelectedObject selectedFont(dc, font);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // The parent may choose other colours, as for a static control.
    HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(window), WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    SelectedObject selectedBrush(dc, brush);
    SwapColours(dc);

    RECT client;
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // For example, width 200, position 30 and range 100 give 60 filled pixels.
    const int fill = MulDiv(width, position, range);
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    SIZE letter{0, 0};

    const int saved = SaveDC(dc);
    const RECT filled{0, 0, fill, height};
    // The height of "X" centres the text vertically; TA_CENTER at width / 2 centres it
    // horizontally.
    GetTextExtentPoint32A(dc, "X", 1, &letter);
    const int x = width / 2;
    const int y = (height - letter.cy) / 2;
    DrawPart(dc, filled, x, y, text, length);
    RestoreDC(dc, saved);

    SwapColours(dc);
    const RECT remaining{fill, 0, width, height};
    DrawPart(dc, remaining, x, y, text, length);
}

void Paint(HWND window)
{
    int range = static_cast<WORD>(SendMessageA(window, kMeterGetRange, 0, 0));
    int position = static_cast<WORD>(SendMessageA(window, kMeterGetPosition, 0, 0));
    // A range of 0 would divide by zero in MulDiv, so it is drawn as an empty meter.
    if (range == 0) {
        range = 1;
        position = 0;
    }
    char text[16];
    // The percentage is rounded by MulDiv; for example, position 30 of range 60 gives "50%".
    const int length = std::snprintf(text, sizeof text, "%d%%", MulDiv(position, 100, range));

    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc != nullptr)
        DrawMeter(window, dc, text, length, position, range);
    EndPaint(window, &paint);
}

}  // namespace

void RegisterMeterClass(HINSTANCE instance)
{
    WNDCLASSA known{};
    // Registration is skipped when the class already exists for this module or as a global class.
    if (GetClassInfoA(instance, METER_WINDOW_CLASS, &known) || GetClassInfoA(nullptr, METER_WINDOW_CLASS, &known))
        return;
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    windowClass.lpfnWndProc = MeterWndFn;
    // The four extra bytes hold the two WORDs: the range at offset 0 and the position at offset 2.
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = METER_WINDOW_CLASS;
    // A failed registration shows itself as dialogs without their meter.
    (void)RegisterClassA(&windowClass);
}

void UnregisterMeterClass(HINSTANCE instance)
{
    UnregisterClassA(METER_WINDOW_CLASS, instance);
}

extern "C" LRESULT CALLBACK MeterWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kMeterSetRange: {
        const WORD range = static_cast<WORD>(wParam);
        // A wParam of 0 selects the default range of 100; otherwise only the low 16 bits are kept.
        WriteWord(window, kRangeOffset, wParam == 0 ? kDefaultRange : range);
        Repaint(window);
        return 0;
    }
    case kMeterGetRange:
        return ReadWord(window, kRangeOffset);
    case kMeterSetPosition: {
        const WPARAM range = ReadWord(window, kRangeOffset);
        // The position is clamped to the stored range; for example, 150 against a range of 100 is
        // stored as 100.
        WriteWord(window, kPositionOffset, static_cast<WORD>(wParam > range ? range : wParam));
        Repaint(window);
        return 0;
    }
    case kMeterGetPosition:
        return ReadWord(window, kPositionOffset);
    case WM_CREATE:
        // The range is set before the position because setting the position clamps it against the
        // stored range.
        SendMessageA(window, kMeterSetRange, kDefaultRange, 0);
        SendMessageA(window, kMeterSetPosition, 50, 0);
        return 0;
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_GETDLGCODE:
        // DLGC_STATIC makes the dialog manager treat the meter as a static control.
        return DLGC_STATIC;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace quorvex
