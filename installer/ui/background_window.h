#pragma once
// The full-screen background window behind the installer's dialogs: a
// gradient or a background picture, the application's name and the logo
// block, all from the application section.

#include <windows.h>

#include "base/text.h"
#include "script/app_settings.h"

#define BACKGROUND_WINDOW_CLASS "ZVSETUPBKGNDWND"

namespace quorvex {

// What the window shows besides the application section: the mode decides
// the background picture (BkBmpName or BkUBmpName) and whether the mode word
// follows the name; picture files are looked up in `pictureFolder` (the
// source folder while installing, the installation folder while removing).
enum class BackgroundMode { kInstall, kUninstall };

struct BackgroundSetup {
    AppSettings settings;
    BackgroundMode mode = BackgroundMode::kInstall;
    Text pictureFolder;
    UINT queryCancelAutoPlayMessage = 0;  // the registered "QueryCancelAutoPlay"; 0: none
};

// Registers the window class; the class atom, or 0 on failure.
[[nodiscard]] ATOM RegisterBackgroundWindowClass(HINSTANCE instance);

// Whether the background window is shown: a silent run keeps it hidden.
enum class BackgroundShow { kShown, kHidden };

// Creates the background window as a maximised popup covering the screen,
// titled with the caption, shown normally or kept hidden; null on failure.
// The window answers the setup's "QueryCancelAutoPlay" message with 1.
// Only one background window exists at a time: its drawing resources are
// held process-wide from its creation to its destruction.
HWND CreateBackgroundWindow(HINSTANCE instance, const BackgroundSetup& setup, BackgroundShow show);

// The background window of an install or uninstall run: created as above,
// hidden for a silent run. A failure is logged with its reason; null then.
HWND OpenRunBackgroundWindow(HINSTANCE instance, const BackgroundSetup& setup, bool silent);

extern "C" __declspec(dllexport) LRESULT CALLBACK BkgndWndProc(HWND window, UINT message, WPARAM wParam,
                                                               LPARAM lParam);

}  // namespace quorvex
