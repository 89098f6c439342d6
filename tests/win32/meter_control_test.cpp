// The progress meter control in process: its messages and what it shows on
// the screen, compared pixel by pixel with the expected bar and percentage.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/handles.h"
#include "ui/meter_control.h"
#include "win32/support/support.h"

namespace {

using namespace quorvex;

// The colours the parent chooses when the meter asks: the bar is drawn in
// the text colour, the rest in the background colour.
constexpr COLORREF kTextColour = RGB(0, 0, 200);
// Yellow background against blue text makes the bar and the rest easy to tell apart in the
// capture.
constexpr COLORREF kBackColour = RGB(255, 255, 0);
// With 300 pixels, 50% fills 150 pixels and one third fills 100.
constexpr int kWidth = 300;
constexpr int kHeight = 40;

// The parent answers the meter's colour request by setting both colours on the meter's device
// context.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, kTextColour);
        SetBkColor(dc, kBackColour);
        // The expected picture uses only the two colours set above, so a meter that painted with
        // this white brush would fail the comparison.
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class Meter : public testing::Test {
protected:
    void SetUp() override
    {
        HINSTANCE instance = GetModuleHandleA(nullptr);
        RegisterMeterClass(instance);
        WNDCLASSA parentClass{};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.hInstance = instance;
        parentClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        parentClass.lpszClassName = "QuorvexMeterParent";
        RegisterClassA(&parentClass);
        // A topmost popup 40 pixels larger than the meter keeps the meter, placed at 20,20, fully
        // visible, so screen reads capture the meter and not some other window.
        parent_ = CreateWindowExA(WS_EX_TOPMOST, "QuorvexMeterParent", "meter", WS_POPUP | WS_VISIBLE, 100, 100,
                                  kWidth + 40, kHeight + 40, nullptr, nullptr, instance, nullptr);
        ASSERT_NE(parent_, nullptr);
        // Dialog templates name the class in lower case.
        meter_ = CreateWindowExA(0, "zvmeterctl", "", WS_CHILD | WS_VISIBLE, 20, 20, kWidth, kHeight, parent_,
                                 reinterpret_cast<HMENU>(100), instance, nullptr);
        ASSERT_NE(meter_, nullptr);
        // Dispatches the first paint before any test reads the screen.
        Pump();
    }
    void TearDown() override
    {
        // Destroying the parent also destroys the meter, its child.
        if (parent_ != nullptr)
            DestroyWindow(parent_);
        Pump();
    }

    // Dispatches every queued message of this thread without waiting for new ones.
    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    // Every meter message used here carries its value in wParam, so lParam is always 0.
    LRESULT Send(UINT message, WPARAM wParam) const { return SendMessageA(meter_, message, wParam, 0); }

    // The control's pixels as the screen shows them.
    std::vector<COLORREF> Shown() const
    {
        POINT origin{0, 0};
        // Capture reads from the screen device context, so the client origin is turned into screen
        // coordinates.
        ClientToScreen(meter_, &origin);
        WindowDc screen(nullptr);
        return Capture(screen.Get(), origin.x, origin.y);
    }

    static std::vector<COLORREF> Capture(HDC from, int x, int y)
    {
        MemoryDc memory(from);
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        format.bmiHeader.biWidth = kWidth;
        // Negative height gives a top-down bitmap, so pixel i is row i / kWidth, column i %
        // kWidth.
        format.bmiHeader.biHeight = -kHeight;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        BitmapOwner bitmap(CreateDIBSection(from, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
        std::vector<COLORREF> pixels;
        // An empty result never equals a full expected picture, so a failed capture makes the
        // comparison fail.
        if (!bitmap || bits == nullptr)
            return pixels;
        {
            // The bitmap is selected only for the copy and is released before its bits are read.
            SelectedObject in(memory.Get(), bitmap.Get());
            BitBlt(memory.Get(), 0, 0, kWidth, kHeight, from, x, y, SRCCOPY);
        }
        const DWORD* p = static_cast<const DWORD*>(bits);
        for (int i = 0; i < kWidth * kHeight; ++i)
            pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
        return pixels;
    }

    // What a meter showing `text` with a bar of `fill` pixels looks like:
    // the bar in the text colour with the characters over it in the
    // background colour, the rest the other way round.
    static std::vector<COLORREF> Expected(const char* text, int fill)
    {
        WindowDc screen(nullptr);
        MemoryDc memory(screen.Get());
        BitmapOwner canvas(CreateCompatibleBitmap(screen.Get(), kWidth, kHeight));
        {
            SelectedObject in(memory.Get(), canvas.Get());
            HDC dc = memory.Get();
            SetTextAlign(dc, TA_CENTER | TA_TOP);
            SIZE letter{0, 0};
            // The height of one letter centres the text vertically; for example, a 16-pixel letter
            // gives y = (40 - 16) / 2 = 12.
            GetTextExtentPoint32A(dc, "X", 1, &letter);
            const int y = (kHeight - letter.cy) / 2;
            const int length = static_cast<int>(std::string(text).size());
            // Two passes, each opaque and clipped to its own rectangle, split any character that
            // crosses the bar's edge into the two colour pairs.
            const RECT bar{0, 0, fill, kHeight};
            SetBkColor(dc, kTextColour);
            SetTextColor(dc, kBackColour);
            // TA_CENTER at x = kWidth / 2 centres the text horizontally over the whole control.
            ExtTextOutA(dc, kWidth / 2, y, ETO_OPAQUE | ETO_CLIPPED, &bar, text, length, nullptr);
            const RECT rest{fill, 0, kWidth, kHeight};
            SetBkColor(dc, kBackColour);
            SetTextColor(dc, kTextColour);
            ExtTextOutA(dc, kWidth / 2, y, ETO_OPAQUE | ETO_CLIPPED, &rest, text, length, nullptr);
            // Captured while the canvas is still selected, because BitBlt reads from whatever the
            // memory context holds.
            return Capture(dc, 0, 0);
        }
    }

    // Waits until the screen shows the expected picture.
    ::testing::AssertionResult Shows(const char* text, int fill) const
    {
        const std::vector<COLORREF> expected = Expected(text, fill);
        std::vector<COLORREF> shown;
        // Reads the screen again, pumping messages first, until it matches or 2000 ms pass.
        const bool same = test::WaitUntil(
            [&] {
                Pump();
                shown = Shown();
                return shown == expected;
            },
            2000);
        if (same)
            return ::testing::AssertionSuccess();
        int differing = 0;
        // Counts differing pixels only over the length both vectors share.
        for (size_t i = 0; i < shown.size() && i < expected.size(); ++i)
            differing += shown[i] != expected[i];
        auto hex = [](const std::vector<COLORREF>& pixels, size_t i) {
            char buffer[16];
            // An index past the end prints 000000, as happens when the capture came back empty.
            std::snprintf(buffer, sizeof buffer, "%06lx", i < pixels.size() ? static_cast<unsigned long>(pixels[i]) : 0ul);
            return std::string(buffer);
        };
        // The first and last pixel of the top row give a quick view of bar and rest colours in the
        // failure message.
        return ::testing::AssertionFailure() << differing << " pixels differ from \"" << text << "\" over " << fill
                                             << "; first row shown " << hex(shown, 0) << " " << hex(shown, kWidth - 1)
                                             << ", expected " << hex(expected, 0) << " " << hex(expected, kWidth - 1);
    }

    HWND parent_ = nullptr;
    HWND meter_ = nullptr;
};

TEST_F(Meter, ClassAsDialogsExpectIt)
{
    WNDCLASSA info{};
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), METER_WINDOW_CLASS, &info));
    EXPECT_EQ(info.style, static_cast<UINT>(0x4003));
    EXPECT_EQ(info.cbWndExtra, 4);
    EXPECT_EQ(info.cbClsExtra, 0);
    EXPECT_EQ(info.hbrBackground, nullptr);
    EXPECT_EQ(Send(WM_GETDLGCODE, 0), 0x100);
    // Registering again leaves the class as it is.
    RegisterMeterClass(GetModuleHandleA(nullptr));
    EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), METER_WINDOW_CLASS, &info));
}

TEST_F(Meter, NewControlShowsFiftyPercentOverHalfTheWidth)
{
    EXPECT_EQ(Send(kMeterGetRange, 0), 100);
    EXPECT_EQ(Send(kMeterGetPosition, 0), 50);
    // A new control has range 100 and position 50, so it shows "50%" over half of the 300 pixels,
    // that is 150.
    EXPECT_TRUE(Shows("50%", kWidth / 2));
}

TEST_F(Meter, RangeAndPositionMessages)
{
    struct Step {
        const char* name;
        WPARAM range;  // 0xFFFFFFFF: not sent
        WPARAM position;
        LRESULT rangeAfter, positionAfter;
    };
    // Worked values: 70000 keeps its low 16 bits, 70000 - 65536 = 4464, and 4000 stays below that;
    // -1 as WPARAM is the largest unsigned value and is cut to range 10; 65537 is cut to 0xFFFF
    // first, whereas making it 16-bit first would give 1.
    const Step steps[] = {
        {"range 0 means 100", 0, 20, 100, 20},
        {"position above the range is cut", 100, 150, 100, 100},
        {"range is 16-bit", 70000, 4000, 4464, 4000},
        {"position compared unsigned with the range", 10, static_cast<WPARAM>(-1), 10, 10},
        {"position is cut before it is made 16-bit", 0xFFFF, 65537, 0xFFFF, 0xFFFF},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Both set messages return 0.
        EXPECT_EQ(Send(kMeterSetRange, step.range), 0);
        EXPECT_EQ(Send(kMeterSetPosition, step.position), 0);
        EXPECT_EQ(Send(kMeterGetRange, 0), step.rangeAfter);
        EXPECT_EQ(Send(kMeterGetPosition, 0), step.positionAfter);
    }
}

TEST_F(Meter, ShowsWhatItIsSent)
{
    struct Case {
        WPARAM range, position;
        const char* text;
        int fill;
    };
    // Worked values: 1 of 3 gives 33%, with the percentage truncated, and 100 pixels; 5 of 7 is
    // 71.4, shown as 71%, and MulDiv(300, 5, 7) rounds 214.3 to 214 pixels; a position above the
    // range shows 100% over the full width.
    const Case cases[] = {
        {3, 1, "33%", kWidth / 3},
        {100, 150, "100%", kWidth},
        {0, 0, "0%", 0},
        {7, 5, "71%", MulDiv(kWidth, 5, 7)},
        {65536, 1, "0%", 0},  // stored as range 0: shown as nothing done
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Send(kMeterSetRange, c.range);
        Send(kMeterSetPosition, c.position);
        // Repainted at once, without waiting for the message loop.
        EXPECT_TRUE(Shows(c.text, c.fill));
    }
    // The comparison tells percentages apart.
    Send(kMeterSetRange, 3);
    Send(kMeterSetPosition, 1);
    // Same bar but a different percentage must not match, so the test proves the text itself is
    // compared, not only the bar.
    EXPECT_FALSE(Shows("34%", kWidth / 3));
}

}  // namespace
