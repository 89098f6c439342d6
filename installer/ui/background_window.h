#pragma once
// The full-screen background window behind the installer's dialogs.

#include <windows.h>

namespace quorvex {

#define BACKGROUND_WINDOW_CLASS "ZVSETUPBKGNDWND"

// Registers the window class; the class atom, or 0 on failure.
ATOM RegisterBackgroundWindowClass(HINSTANCE instance);

// Creates the background window as a maximised popup covering the screen,
// titled with the caption, shown normally or kept hidden; null on failure.
// The window answers `queryCancelAutoPlay` (the registered message
// "QueryCancelAutoPlay"; 0: none) with 1.
HWND CreateBackgroundWindow(HINSTANCE instance, const char* caption, bool visible, UINT queryCancelAutoPlay);

extern "C" __declspec(dllexport) LRESULT CALLBACK BkgndWndProc(HWND window, UINT message, WPARAM wParam,
                                                               LPARAM lParam);

}  // namespace quorvex
