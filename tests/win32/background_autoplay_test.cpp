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

// Each window answers by the setup it was made with, and keeps it while
// another comes and goes.
TEST(BackgroundAutoPlay, EachWindowKeepsItsOwnSetup)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (RegisterBackgroundWindowClass(instance) == 0) {
        ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    }
    UINT queryCancelAutoPlay = RegisterWindowMessageA("QueryCancelAutoPlay");
    BackgroundSetup answering;
    answering.settings.caption = "AutoPlay first";
    answering.queryCancelAutoPlayMessage = queryCancelAutoPlay;
    HWND first = CreateBackgroundWindow(instance, answering, BackgroundShow::kHidden);
    ASSERT_NE(first, nullptr);

    BackgroundSetup silent;
    silent.settings.caption = "AutoPlay second";
    HWND second = CreateBackgroundWindow(instance, silent, BackgroundShow::kHidden);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SendMessageA(first, queryCancelAutoPlay, 0, 0), 1) << "the second window's setup reached the first";
    EXPECT_EQ(SendMessageA(second, queryCancelAutoPlay, 0, 0), 0);

    DestroyWindow(second);
    EXPECT_EQ(SendMessageA(first, queryCancelAutoPlay, 0, 0), 1) << "the first window lost its setup with the second";
    DestroyWindow(first);
    UnregisterClassA(BACKGROUND_WINDOW_CLASS, instance);
}

}  // namespace
