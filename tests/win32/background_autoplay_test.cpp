// The background window keeps AutoPlay off while the installer runs: it
// answers the registered "QueryCancelAutoPlay" message it was made with.
#include <gtest/gtest.h>

#include <windows.h>

#include "ui/background_window.h"

using namespace quorvex;

namespace {

TEST(BackgroundAutoPlay, AnswersQueryCancelAutoPlayWithOne)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (RegisterBackgroundWindowClass(instance) == 0) {
        ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    }
    UINT queryCancelAutoPlay = RegisterWindowMessageA("QueryCancelAutoPlay");
    BackgroundSetup setup;
    setup.settings.caption = "AutoPlay test";
    setup.queryCancelAutoPlayMessage = queryCancelAutoPlay;
    HWND window = CreateBackgroundWindow(instance, setup, BackgroundShow::kHidden);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SendMessageA(window, queryCancelAutoPlay, 0, 0), 1);
    // Another registered message goes to the default handling.
    UINT other = RegisterWindowMessageA("QuorvexSomeOtherMessage");
    EXPECT_EQ(SendMessageA(window, other, 0, 0), 0);
    DestroyWindow(window);

    // A window made without the message number answers nothing with 1.
    setup.queryCancelAutoPlayMessage = 0;
    HWND plain = CreateBackgroundWindow(instance, setup, BackgroundShow::kHidden);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(SendMessageA(plain, queryCancelAutoPlay, 0, 0), 0);
    DestroyWindow(plain);
    UnregisterClassA(BACKGROUND_WINDOW_CLASS, instance);
}

}  // namespace
