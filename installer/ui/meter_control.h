#pragma once
// The progress meter control "ZVMETERCTL": a bar with the percentage
// centred over it, the characters over the bar in inverted colours.

#include <windows.h>

#define METER_WINDOW_CLASS "ZVMETERCTL"

namespace quorvex {

// Messages of the control; range and position are 16-bit.
constexpr UINT kMeterSetRange = WM_USER;
constexpr UINT kMeterGetRange = WM_USER + 1;
constexpr UINT kMeterSetPosition = WM_USER + 2;
constexpr UINT kMeterGetPosition = WM_USER + 3;

// Registers the class unless a class of that name is already known.
void RegisterMeterClass(HINSTANCE instance);
void UnregisterMeterClass(HINSTANCE instance);

extern "C" __declspec(dllexport) LRESULT CALLBACK MeterWndFn(HWND window, UINT message, WPARAM wParam,
                                                             LPARAM lParam);

}  // namespace quorvex
