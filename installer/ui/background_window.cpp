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

extern "C" LRESULT CALLBACK BkgndWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != 0 && message == TheRunOptions().queryCancelAutoPlayMessage)
        return 1;  // AutoPlay stays off while the installer runs
    return DefWindowProcA(window, message, wParam, lParam);
}
