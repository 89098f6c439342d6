/*
 * Drives a running installer through its dialogs. RunningInstaller wraps a ChildProcess and finds
 * that process's visible dialogs by polling EnumWindows with a DialogSearch that FindDialog fills
 * in, then waits until the dialog has painted. Clicks and keys go through xdotool at screen
 * coordinates taken from GetWindowRect. Pictures of windows are read back from the screen as BMP
 * bytes and saved once repeated captures agree.
 */
#include "win32/support/installer_window_support.h"

#include <vector>

#include "win32/support/launcher_support.h"
#include "win32/support/support.h"
#include "win32/support/windows_support.h"

namespace test {

namespace {

// Input and output of one EnumWindows pass: the first four fields choose the dialog, and found is
// set by FindDialog or stays null when nothing matches.
struct DialogSearch {
    DWORD processId;
    int controlId;
    const char* controlClass;
    bool messageBox;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<DialogSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Sixteen characters hold "#32770" and its terminating zero; a longer class name is cut short
    // and cannot compare equal.
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (owner != search->processId || lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    // A message box is recognised by KindOfDialog alone, and controlId and controlClass are
    // ignored then.
    if (search->messageBox) {
        if (KindOfDialog(window) != DialogKind::kMessageBox)
            return TRUE;
    } else {
        HWND control = GetDlgItem(window, search->controlId);
        if (control == nullptr)
            return TRUE;
        char controlClass[32] = {};
        GetClassNameA(control, controlClass, sizeof controlClass);
        // A null controlClass accepts any class, and the comparison ignores case.
        if (search->controlClass != nullptr && lstrcmpiA(controlClass, search->controlClass) != 0)
            return TRUE;
    }
    search->found = window;
    // FALSE stops EnumWindows at the first match, so when several dialogs match, the one returned
    // depends on enumeration order.
    return FALSE;
}

BOOL CALLBACK NoteChildToPaint(HWND child, LPARAM parameter)
{
    // A child with a pending update region sets the flag and stops the enumeration; FALSE for
    // erase leaves that region untouched.
    if (!GetUpdateRect(child, nullptr, FALSE))
        return TRUE;
    *reinterpret_cast<bool*>(parameter) = true;
    return FALSE;
}

// True once the window's thread takes messages again and neither the window
// nor any of its controls has anything left to paint: its first paint is
// done.
bool Painted(HWND window)
{
    DWORD_PTR result = 0;
    // A thread that does not answer WM_NULL within one second counts as not yet painted, and the
    // caller's WaitUntil simply polls again.
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result))
        return false;
    if (GetUpdateRect(window, nullptr, FALSE))
        return false;
    bool childToPaint = false;
    EnumChildWindows(window, NoteChildToPaint, reinterpret_cast<LPARAM>(&childToPaint));
    return !childToPaint;
}

POINT ControlPoint(HWND control, int x, int y)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    // Screen coordinates of a point offset from the control's top-left corner, which is the form
    // xdotool takes.
    return POINT{rect.left + x, rect.top + y};
}

}  // namespace

RunningInstaller::RunningInstaller(const Medium& medium, const std::string& arguments)
    : RunningInstaller(medium / "Quorvex.exe", arguments, medium.Path())
{
}

RunningInstaller::RunningInstaller(const std::string& program, const std::string& arguments,
                                   const std::string& folder)
    : process_("\"" + program + "\" " + arguments, folder)
{
}

HWND RunningInstaller::WaitForDialog(int controlId, const char* controlClass, DWORD timeoutMs) const
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            DialogSearch search{process_.Id(), controlId, controlClass, false, nullptr};
            EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
            found = search.found;
            // Stops early once the process has ended, so an installer that quits does not cost the
            // full time-out.
            return found != nullptr || !process_.Running();
        },
        timeoutMs);
    if (found != nullptr)
        WaitUntil([&] { return Painted(found); }, 5000);
    return found;
}

HWND RunningInstaller::WaitForMessageBox(DWORD timeoutMs) const
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            DialogSearch search{process_.Id(), 0, nullptr, true, nullptr};
            EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
            found = search.found;
            return found != nullptr || !process_.Running();
        },
        timeoutMs);
    if (found != nullptr) {
        // The text may be set just after the box shows.
        WaitUntil([&] { return !ControlText(found, 0xFFFF).empty() && Painted(found); }, 5000);
    }
    return found;
}

int RunningInstaller::WaitForExit(DWORD timeoutMs) const
{
    // -2 marks a process that was still running when the time ran out.
    return process_.Wait(timeoutMs) ? process_.ExitCode() : -2;
}

bool RunningInstaller::FollowHandOver(int& exitCode, DWORD timeoutMs)
{
    return process_.FollowHandOver(exitCode, timeoutMs);
}

int RunningInstaller::HandingOverExitCode(DWORD timeoutMs)
{
    return process_.HandingOverExitCode(timeoutMs);
}

bool PressToClose(HWND dialog, int button)
{
    HWND control = GetDlgItem(dialog, button);
    if (control == nullptr)
        return false;
    ClickControl(control);
    // Uses WaitUntil's default time-out; the dialog must be destroyed, not merely hidden, for this
    // to return true.
    return WaitUntil([&] { return !IsWindow(dialog); });
}

void ClickControlAt(HWND control, int x, int y)
{
    POINT point = ControlPoint(control, x, y);
    XdoTool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click 1");
}

void ClickControl(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    // Half the width and height: a 75 by 23 button is clicked at offset 37, 11 from its top-left
    // corner.
    ClickControlAt(control, (rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
}

void PressKeys(const std::string& keys)
{
    // xdotool's --delay 40 puts 40 ms between keys.
    XdoTool("key --delay 40 " + keys);
}

void TypeText(const std::string& text)
{
    // The text sits inside double quotes on the command line, which is why it may hold none of its
    // own.
    XdoTool("type --delay 30 \"" + text + "\"");
}

std::string WindowText(HWND window)
{
    char buffer[1024] = {};
    // Text longer than 1023 characters is cut short, and the zeroed buffer keeps the result
    // terminated.
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

std::string ControlText(HWND dialog, int id)
{
    char buffer[1024] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

bool IsChecked(HWND dialog, int id)
{
    // Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
    return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

namespace {

// What the screen shows of a window now, as the bytes of a BMP file; empty
// when it cannot be read.
std::string CaptureWindow(HWND window)
{
    RECT rect{};
    if (!GetWindowRect(window, &rect))
        return std::string();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height makes a bottom-up bitmap, the row order a BMP file stores, so the bits can
    // be written out unchanged below.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (picture != nullptr) {
        HGDIOBJ previous = SelectObject(memory, picture);
        // Copying from the screen DC captures whatever covers the window as well, not only its own
        // drawing.
        copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != FALSE;
        // GdiFlush makes sure the blit has reached bits before they are read.
        GdiFlush();
        SelectObject(memory, previous);
    }
    std::string bytes;
    if (copied) {
        // Rows are padded to four bytes: a 101-pixel wide window has 303 bytes of pixels per row,
        // stored as 304.
        const DWORD rowBytes = static_cast<DWORD>((width * 3 + 3) & ~3);
        info.bmiHeader.biSizeImage = rowBytes * static_cast<DWORD>(height);
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info.bmiHeader;
        file.bfSize = file.bfOffBits + info.bmiHeader.biSizeImage;
        bytes.assign(reinterpret_cast<const char*>(&file), sizeof file);
        bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
        bytes.append(static_cast<const char*>(bits), info.bmiHeader.biSizeImage);
    }
    if (picture != nullptr)
        DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bytes;
}

}  // namespace

bool SaveWindowPicture(HWND window, const std::string& path)
{
    // A window just shown, moved or given a new page may not be painted
    // yet: have it painted, then take the picture once three looks a
    // moment apart agree, or after half a second for a window whose
    // content keeps changing (a progress dialog at work).
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string previous = CaptureWindow(window);
    std::string current = previous;
    int agreeing = 0;
    // Up to five more captures, 100 ms apart. agreeing counts consecutive equal captures, so two
    // in a row after the first one (three equal looks) end the loop, and an empty capture ends it
    // at once.
    for (int look = 0; look < 5 && agreeing < 2 && !current.empty(); ++look) {
        Sleep(100);
        current = CaptureWindow(window);
        agreeing = current == previous ? agreeing + 1 : 0;
        previous = current;
    }
    if (current.empty())
        return false;
    // The last capture is saved even when the looks never agreed.
    WriteFileBytes(path, current);
    return true;
}

std::string PictureFolder()
{
    // The Windows trees are build/win32 and build/win64.
    std::string build = BuildDir();
    // Cuts off the last path part, so build\win32 gives build; a path with no separator comes back
    // whole, because npos makes substr take everything.
    return build.substr(0, build.find_last_of("\\/"));
}

}  // namespace test
