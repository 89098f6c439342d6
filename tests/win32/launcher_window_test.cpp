// The running launcher: its window, layout and drawing as seen on the screen.
#include <gtest/gtest.h>

#include "win32/launcher_support.h"

namespace {

constexpr COLORREF kBackground = RGB(20, 120, 40);

TEST(LauncherWindow, CentredPopupOfThePictureSize)
{
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "back.bmp", 640, 480, kBackground);
    medium.WriteConfig("[ItemsParameter]\nBKPicture=back.bmp\n");
    test::RunningLauncher launcher(medium);
    HWND window = launcher.WaitForWindow();
    ASSERT_NE(window, nullptr);

    RECT outer;
    GetWindowRect(window, &outer);
    const int expectedLeft = (GetSystemMetrics(SM_CXFULLSCREEN) - 640) / 2;
    const int expectedTop = (GetSystemMetrics(SM_CYFULLSCREEN) - 480) / 2;
    EXPECT_EQ(outer.left, expectedLeft);
    EXPECT_EQ(outer.top, expectedTop);
    EXPECT_EQ(outer.right - outer.left, 640);
    EXPECT_EQ(outer.bottom - outer.top, 480);

    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 638);
    EXPECT_EQ(client.bottom, 478);

    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "PreSetup");
    // The system adds "clip siblings" to every top-level window.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & ~static_cast<DWORD>(WS_CLIPSIBLINGS) & 0xFFFF0000u,
              0x90800000u);
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0);
    char title[8] = "x";
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, "");

    EXPECT_EQ(launcher.ClientPixel(5, 5), kBackground);
    EXPECT_EQ(launcher.ClientPixel(637, 477), kBackground);
}

}  // namespace
