// The background window in process: its class, title and the answers of
// its window procedure. What it draws is checked on the screen of the real
// installer (tests/screen/background_window.py).
#include <gtest/gtest.h>

#include <string>

#include "ui/background_window.h"
#include "win32/support/launcher_support.h"

namespace {

using namespace quorvex;

// Registers the window class once for the whole suite and, at the end of each test, destroys the
// window the last Create made, if there still is one.
class BackgroundWindow : public testing::Test {
protected:
    // Runs once per suite because a second registration of the class fails, as the first test
    // checks; atom_ stays 0 if this registration failed.
    static void SetUpTestSuite() { atom_ = RegisterBackgroundWindowClass(GetModuleHandleA(nullptr)); }

    // Each setup carries the registered QueryCancelAutoPlay message, so every window made here
    // answers AutoPlay. By default a window is hidden, in install mode, with the folder C:\.
    HWND Create(const AppSettings& settings, BackgroundMode mode = BackgroundMode::kInstall,
                const std::string& folder = "C:\\", BackgroundShow show = BackgroundShow::kHidden)
    {
        BackgroundSetup setup{settings, mode, Text(folder), RegisterWindowMessageA("QueryCancelAutoPlay")};
        // Only the latest window is kept in window_, so a test that makes another must first
        // destroy the one before and reset window_, as the later tests do.
        window_ = CreateBackgroundWindow(GetModuleHandleA(nullptr), setup, show);
        return window_;
    }

    // Dispatches every message queued for this thread, so the window can paint while a test waits.
    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    // Waits until the screen shows `colour` at a point.
    static bool WaitForPixel(int x, int y, COLORREF colour)
    {
        // Polls with a limit of 4000, pumping messages between looks, because the window paints
        // only when its messages are dispatched.
        return test::WaitUntil(
            [&] {
                Pump();
                return test::ScreenPixel(x, y) == colour;
            },
            4000);
    }
    void TearDown() override
    {
        // Tests that destroy their own window set window_ to nullptr, so it is not destroyed a
        // second time here.
        if (window_ != nullptr)
            DestroyWindow(window_);
    }

    static ATOM atom_;
    HWND window_ = nullptr;
};

ATOM BackgroundWindow::atom_ = 0;

// The class has no style bits and no background brush, so erasing is left to the window procedure,
// and it has an icon.
TEST_F(BackgroundWindow, ClassPaintsItsOwnBackground)
{
    ASSERT_NE(atom_, 0);
    WNDCLASSA info{};
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), BACKGROUND_WINDOW_CLASS, &info));
    EXPECT_EQ(info.style, 0u);
    EXPECT_EQ(info.hbrBackground, nullptr);
    EXPECT_NE(info.hIcon, nullptr);
    EXPECT_EQ(info.lpfnWndProc, &BkgndWndProc);
    // A second registration fails: the class exists once per run.
    EXPECT_EQ(RegisterBackgroundWindowClass(GetModuleHandleA(nullptr)), 0);
}

// The window is a popup with no caption, border or sizing frame, placed at 0,0 at the full size of
// the screen, and its title is the caption setting.
TEST_F(BackgroundWindow, CoversTheScreenTitledWithTheCaption)
{
    AppSettings settings;
    settings.caption = "Pen Tablet Setup";
    HWND window = Create(settings);
    ASSERT_NE(window, nullptr);
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, "Pen Tablet Setup");
    EXPECT_FALSE(IsWindowVisible(window)) << "a silent run keeps it hidden";
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_NE(style & WS_POPUP, 0);
    EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0);
    RECT area{};
    GetWindowRect(window, &area);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(area.bottom, GetSystemMetrics(SM_CYSCREEN));
}

// In removal mode the window still answers the AutoPlay query with 1. It answers WM_ERASEBKGND
// with 1, which tells the system the background is already erased.
TEST_F(BackgroundWindow, AnswersAutoPlayAndErasesItself)
{
    AppSettings settings;
    HWND window = Create(settings, BackgroundMode::kUninstall);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SendMessageA(window, RegisterWindowMessageA("QueryCancelAutoPlay"), 0, 0), 1);
    HDC dc = GetDC(window);
    EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    ReleaseDC(window, dc);
    // Palette messages about itself go to the default processing.
    EXPECT_EQ(SendMessageA(window, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(window), 0), 0);
    // Other registered messages are not answered.
    EXPECT_EQ(SendMessageA(window, RegisterWindowMessageA("QuorvexTestOther"), 0, 0), 0);
}

// Two solid 16-by-16 pictures in different colours let one corner pixel tell which picture a mode
// drew. With the logo picture and logo text off, white in the name area can come only from the
// mode word.
TEST_F(BackgroundWindow, EachModeHasItsPictureAndOnlyInstallingHasTheModeWord)
{
    test::ScratchFolder folder("background");
    const COLORREF installColour = RGB(200, 40, 40);
    const COLORREF removeColour = RGB(40, 160, 60);
    test::WriteSolidBmp(folder / "install.bmp", 16, 16, installColour);
    test::WriteSolidBmp(folder / "remove.bmp", 16, 16, removeColour);
    AppSettings settings;
    settings.backgroundPictureFile = "install.bmp";
    settings.uninstallBackgroundPictureFile = "remove.bmp";
    settings.showLogoPicture = 0;
    settings.showLogoText = 0;
    // The name is empty: only the mode word can be drawn, in white.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // The name area runs across from a twentieth of the screen's width to half of it, and down
    // from 6 to 25 percent of its height; on a 1920 by 1080 screen that is 96 to 960 by 64 to 270.
    const RECT nameArea{width / 20, height * 6 / 100, width / 2, height / 4};

    ASSERT_NE(Create(settings, BackgroundMode::kUninstall, folder.Path(), BackgroundShow::kShown), nullptr);
    // Topmost, so that no other window covers the pixels read back from the screen.
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The pixel three in from the bottom right corner must take the colour of the removal picture.
    EXPECT_TRUE(WaitForPixel(width - 3, height - 3, removeColour));
    // Painted through before the name's place is looked at.
    UpdateWindow(window_);
    Pump();
    // No white in the name area: in removal mode no mode word follows the empty name.
    EXPECT_EQ(test::CountScreenPixels(nameArea, RGB(255, 255, 255)), 0);
    // window_ is cleared, so TearDown does not destroy this window again when the second Create
    // replaces it.
    DestroyWindow(window_);
    window_ = nullptr;

    ASSERT_NE(Create(settings, BackgroundMode::kInstall, folder.Path(), BackgroundShow::kShown), nullptr);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(WaitForPixel(width - 3, height - 3, installColour));
    // More than 50 white pixels in the name area count as the mode word having been drawn.
    const bool modeWord = test::WaitUntil(
        [&] {
            Pump();
            return test::CountScreenPixels(nameArea, RGB(255, 255, 255)) > 50;
        },
        2000);
    EXPECT_TRUE(modeWord) << "no \" Setup\" after the empty name";
}

TEST_F(BackgroundWindow, MissingPicturesAndOddSettingsStillMakeTheWindow)
{
    // A negative font divisor, missing pictures, no gradient palette: the
    // window is made all the same, again and again.
    AppSettings settings;
    // Each of the twenty passes makes and destroys two windows, one with these settings and one
    // with the defaults, so every pass must still be able to build a window.
    settings.nameFontDivisor = -20;
    settings.gradientSteps = 0;
    settings.backgroundPictureFile = "missing.bmp";
    settings.logoPictureFile = "missing-logo.bmp";
    settings.logoMaskFile = "missing-mask.bmp";
    settings.nameFontFace = "Arial";
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(Create(settings), nullptr);
        DestroyWindow(window_);
        window_ = nullptr;
        ASSERT_NE(Create(AppSettings()), nullptr);  // the built-in logo and its mask
        DestroyWindow(window_);
        window_ = nullptr;
    }
}

}  // namespace
