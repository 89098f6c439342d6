// The callback of runs without dialogs: its answers, and the window
// messages it keeps dispatching while a long file phase reports its files.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "ui/progress_context.h"
#include "ui/silent_progress.h"

using namespace quorvex;

namespace {

TEST(SilentProgress, AnswersAsASilentRun)
{
    struct Case {
        uint32_t code;
        uint32_t answer;
    };
    // A missing source gives up, a version conflict installs the new file, a
    // copy error skips the file; the rest goes on.
    const Case cases[] = {{kProgressSourceMissing, 2},      {kProgressVersionConflict, kAnswerRetry},
                          {kProgressCopyError, kAnswerIgnore}, {kProgressCopyBegin, 0},
                          {kProgressCopyEnd, 0},             {kProgressDeleteBegin, 0},
                          {kProgressDeleteEnd, 0},           {kProgressInstallPassBegin, 0},
                          {kProgressRemovePassEnd, 0}};
    ProgressContext context;
    for (const Case& c : cases)
        EXPECT_EQ(SilentProgress(c.code, 0, 0, &context), c.answer) << c.code;
    // Each file begun counts, copied or deleted.
    EXPECT_EQ(context.filesStarted, 2u);
}

constexpr UINT kQuestion = WM_APP + 7;

LRESULT CALLBACK AnsweringWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kQuestion)
        return 42;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Another program's message to a window of the installer is answered while
// the files are still being reported, not only after the phase.
TEST(SilentProgress, WindowsAnswerDuringALongFilePhase)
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
    ProgressContext context;
    // File after file, until the answer has arrived (at most 20 s).
    const DWORD started = GetTickCount();
    uint32_t files = 0;
    while (!answered && GetTickCount() - started < 20000) {
        EXPECT_EQ(SilentProgress(kProgressCopyBegin, 0, 0, &context), 0u);
        EXPECT_EQ(SilentProgress(kProgressCopyEnd, 0, 0, &context), 0u);
        ++files;
    }
    asker.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(context.filesStarted, files);
    DestroyWindow(window);
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
}

}  // namespace
