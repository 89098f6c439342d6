#pragma once
// The progress meter control "ZVMETERCTL".

#include <windows.h>

namespace quorvex {

#define METER_WINDOW_CLASS "ZVMETERCTL"

// Registers the class unless a class of that name is already known.
void RegisterMeterClass(HINSTANCE instance);
void UnregisterMeterClass(HINSTANCE instance);

extern "C" __declspec(dllexport) LRESULT CALLBACK MeterWndFn(HWND window, UINT message, WPARAM wParam,
                                                             LPARAM lParam);

}  // namespace quorvex
