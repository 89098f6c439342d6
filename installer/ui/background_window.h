#pragma once
// The full-screen background window behind the installer's dialogs.

#include <windows.h>

#define BACKGROUND_WINDOW_CLASS "ZVSETUPBKGNDWND"

// Registers the window class; the class atom, or 0 on failure.
ATOM RegisterBackgroundWindowClass(HINSTANCE instance);

extern "C" __declspec(dllexport) LRESULT CALLBACK BkgndWndProc(HWND window, UINT message, WPARAM wParam,
                                                               LPARAM lParam);
