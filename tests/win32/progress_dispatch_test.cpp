// The progress dialog of a silent run keeps dispatching window messages
// while a long file phase reports its files.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "script/setup_script.h"
#include "ui/progress_dialog.h"

using namespace quorvex;

namespace {

constexpr UINT kQuestion = WM_APP + 7;

LRESULT CALLBACK AnsweringWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kQuestion)
        return 42;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Another program's message to a window of the installer is answered while
// the files are still being reported, not only after the phase.
TEST(ProgressDialogRun, WindowsAnswerDuringALongSilentFilePhase)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = AnsweringWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QuorvexSilentProgressTest";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    std::atomic<bool> answered{false};
    std::thread asker([&] {
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutA(window, kQuestion, 0, 0, SMTO_NORMAL, 20000, &answer) && answer == 42)
            answered = true;
    });
    SetupScript empty;
    CopyDecisions silent(true);
    ProgressDialog progress(empty, DialogSetup{}, silent);
    FileCopyRecord file;
    // File after file, until the answer has arrived (at most 20 s).
    const DWORD started = GetTickCount();
    uint32_t files = 0;
    while (!answered && GetTickCount() - started < 20000) {
        EXPECT_TRUE(progress.FileBegins(ActionWay::kInstalling, file));
        EXPECT_TRUE(progress.FileEnds(ActionWay::kInstalling, file));
        ++files;
    }
    asker.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(progress.FilesStarted(), files);
    DestroyWindow(window);
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
}

}  // namespace
