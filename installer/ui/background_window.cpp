#include "ui/background_window.h"

#include "core/run_options.h"

ATOM RegisterBackgroundWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = BkgndWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(10));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = BACKGROUND_WINDOW_CLASS;
    return RegisterClassA(&windowClass);
}

HWND CreateBackgroundWindow(HINSTANCE instance, const char* caption, bool visible)
{
    HWND window = CreateWindowExA(0, BACKGROUND_WINDOW_CLASS, caption, WS_POPUP | WS_MAXIMIZE, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                  instance, nullptr);
    if (window == nullptr)
        return nullptr;
    ShowWindow(window, visible ? SW_SHOWNORMAL : SW_HIDE);
    UpdateWindow(window);
    return window;
}

extern "C" LRESULT CALLBACK BkgndWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != 0 && message == TheRunOptions().queryCancelAutoPlayMessage)
        return 1;  // AutoPlay stays off while the installer runs
    return DefWindowProcA(window, message, wParam, lParam);
}
