#include "ui/meter_control.h"

namespace quorvex {

void RegisterMeterClass(HINSTANCE instance)
{
    WNDCLASSA known{};
    if (GetClassInfoA(instance, METER_WINDOW_CLASS, &known) || GetClassInfoA(nullptr, METER_WINDOW_CLASS, &known))
        return;
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    windowClass.lpfnWndProc = MeterWndFn;
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = METER_WINDOW_CLASS;
    RegisterClassA(&windowClass);
}

void UnregisterMeterClass(HINSTANCE instance)
{
    UnregisterClassA(METER_WINDOW_CLASS, instance);
}

extern "C" LRESULT CALLBACK MeterWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace quorvex
