#pragma once
// Helpers of the launcher tests: a medium folder with its own copy of
// setup.exe, pictures written as BMP files, the running launcher (always
// ended by the test), the screen's pixels and input from outside.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "win32/support/support.h"

namespace test {

// A 24-bit BMP of the given size; `colourAt` gives each pixel.
void WriteBmp(const std::string& path, int width, int height, const std::function<COLORREF(int, int)>& colourAt);
void WriteSolidBmp(const std::string& path, int width, int height, COLORREF colour);
// The bytes of a small run-length BMP that claims any size (empty rows).
std::string RunLengthBmp(int width, int height);

// A scratch folder holding a copy of setup.exe, so that the launcher finds
// its setup.inf beside it.
class LauncherMedium {
public:
    LauncherMedium();
    const std::string& Path() const { return folder_.Path(); }
    std::string operator/(const std::string& name) const { return folder_ / name; }
    // Writes setup.inf (lines end in CR LF as on a real medium).
    void WriteConfig(const std::string& text) const;
    std::string LauncherPath() const { return folder_ / "setup.exe"; }

private:
    ScratchFolder folder_;
};

// One run of setup.exe. The destructor ends it if it still runs.
class RunningLauncher {
public:
    // Starts the medium's setup.exe with `currentFolder` (the medium when
    // empty) as its working folder.
    explicit RunningLauncher(const LauncherMedium& medium, const std::string& currentFolder = "");
    ~RunningLauncher();
    RunningLauncher(const RunningLauncher&) = delete;
    RunningLauncher& operator=(const RunningLauncher&) = delete;

    bool Started() const { return process_.Started(); }
    // Waits for the "PreSetup" window of this process; null on time-out or
    // when the process ended first.
    HWND WaitForWindow(DWORD timeoutMs = 15000);
    HWND Window() const { return window_; }
    // True when the process ended within the time.
    bool WaitForExit(DWORD timeoutMs);
    // Screen position of a point of the client area.
    POINT ScreenPoint(int x, int y) const;
    // The colour of a client pixel as shown on the screen.
    COLORREF ClientPixel(int x, int y) const;
    // Waits until a client pixel shows `colour`; false on time-out (long
    // enough for a heavily loaded machine: it is only reached on failure).
    bool WaitForClientPixel(int x, int y, COLORREF colour, DWORD timeoutMs = 15000) const;
    // Pixels of `colour` in a client rectangle.
    int CountClientPixels(int left, int top, int right, int bottom, COLORREF colour) const;
    // The pixels of a client rectangle as ScreenPixels gives them.
    std::vector<DWORD> ClientPixels(int left, int top, int right, int bottom) const;
    // True when the launcher still answers messages (within a time-out long
    // enough for a heavily loaded machine: it is only reached on failure).
    bool Responds() const;
    // Waits until the launcher's window holds the mouse capture (it has
    // taken a press) or, with `held` false, no longer holds it (it has taken
    // the release); false on time-out.
    bool WaitForCapture(bool held, DWORD timeoutMs = 15000) const;

    void MoveMouseTo(int x, int y) const;  // client coordinates
    void LeftButton(bool down) const;
    void TapKey(WORD virtualKey) const;

private:
    RECT ClientArea(int left, int top, int right, int bottom) const;

    ChildProcess process_;
    HWND window_ = nullptr;
};

COLORREF ScreenPixel(int x, int y);
// The pixels of a screen rectangle, row by row from the top, each as a
// 32-bit DIB pixel without alpha (0x00RRGGBB).
std::vector<DWORD> ScreenPixels(const RECT& area);
// How many pixels of a screen rectangle have exactly `colour`.
int CountScreenPixels(const RECT& area, COLORREF colour);
// Takes the pointer away from every window the tests make.
void ParkMouse();

// Input as a person gives it, through the X server: runs the Linux program
// xdotool with `arguments` (Wine starts a Linux program directly). Wine
// hands out no process to wait for, so the caller waits for the effect.
// False when xdotool could not be started.
bool XdoTool(const std::string& arguments);

// Lines of a text file, without their line ends.
std::vector<std::string> FileLines(const std::string& path);

}  // namespace test
