#pragma once
// Driving the real installer's dialogs as a user does: the running
// Quorvex.exe of a medium, its dialogs found by the controls they hold,
// pointer clicks and keys through the X server (xdotool), and pictures of
// windows as the screen shows them.

#include <windows.h>

#include <string>

#include "win32/support/medium.h"
#include "win32/support/support.h"

namespace test {

// One run of a medium's Quorvex.exe, started without waiting; ended when
// the object goes if it still runs.
class RunningInstaller {
public:
    RunningInstaller(const Medium& medium, const std::string& arguments);
    // Any copy of the installer, started in `folder`.
    RunningInstaller(const std::string& program, const std::string& arguments, const std::string& folder);

    bool Started() const { return process_.Started(); }
    DWORD StartError() const { return process_.StartError(); }
    // Waits for a visible dialog ("#32770") of this process that holds a
    // control with `controlId` (and, when given, whose class is
    // `controlClass`); null on time-out or when the process ended.
    HWND WaitForDialog(int controlId, const char* controlClass = nullptr, DWORD timeoutMs = 20000) const;
    // Waits for a message box of this process; null on time-out.
    HWND WaitForMessageBox(DWORD timeoutMs = 20000) const;
    // The exit code once the process ended within the time; -2 otherwise.
    int WaitForExit(DWORD timeoutMs = 30000) const;
    // A removal started from its installation folder hands over to a copy
    // of the installer and waits for it: follows the copy as soon as it
    // runs, so that the waits above see the copy's windows and its exit
    // (`exitCode`: the first process's if it ended already, -2 while it
    // waits, as it should). False when the process ended without handing
    // over.
    bool FollowHandOver(int& exitCode, DWORD timeoutMs = 30000);
    // The exit code of the removal that handed over, once it has ended.
    int HandingOverExitCode(DWORD timeoutMs = 30000);

private:
    ChildProcess process_;
};

// A left click in the middle of a control (or at an offset from its
// top-left corner), through the X server.
void ClickControl(HWND control);
void ClickControlAt(HWND control, int x, int y);
// Clicks a dialog's button and waits until the dialog is gone; false when
// the dialog has no such button or stays.
bool PressToClose(HWND dialog, int button);
// Keys to the focused window, as xdotool names them ("Return", "End").
void PressKeys(const std::string& keys);
// Types text (no double quotes in it) into the focused window.
void TypeText(const std::string& text);

std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);

// Writes what the screen shows of a window into a BMP file, once the window
// is painted and its picture stays the same.
bool SaveWindowPicture(HWND window, const std::string& path);
// build/ of the source tree (Windows form), where pictures are kept.
std::string PictureFolder();

}  // namespace test
