#include "ui/background_window.h"

namespace quorvex {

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

HWND CreateBackgroundWindow(HINSTANCE instance, const char* caption, bool visible, UINT queryCancelAutoPlay)
{
    HWND window = CreateWindowExA(0, BACKGROUND_WINDOW_CLASS, caption, WS_POPUP | WS_MAXIMIZE, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                  instance, reinterpret_cast<void*>(static_cast<uintptr_t>(queryCancelAutoPlay)));
    if (window == nullptr)
        return nullptr;
    ShowWindow(window, visible ? SW_SHOWNORMAL : SW_HIDE);
    UpdateWindow(window);
    return window;
}

extern "C" LRESULT CALLBACK BkgndWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window keeps the number of "QueryCancelAutoPlay" it was made with.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    UINT queryCancelAutoPlay = static_cast<UINT>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message != 0 && message == queryCancelAutoPlay)
        return 1;  // AutoPlay stays off while the installer runs
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace quorvex
