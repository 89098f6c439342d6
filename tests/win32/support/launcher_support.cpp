/*
 * Support for the launcher tests. It writes BMP files pixel by pixel or as a minimal run-length
 * picture, and it sets up a folder holding a copy of setup.exe and its setup.inf. RunningLauncher
 * runs that copy and finds its visible "PreSetup" window. It then reads screen pixels in client
 * coordinates, drives the mouse and keys through SendInput, and checks mouse capture and whether
 * the window still answers. The members after WaitForWindow work on the window it stored in
 * window_. Screen reads go through ScreenPixels, which copies a region into a 32-bit top-down DIB.
 */
#include "win32/support/launcher_support.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "win32/support/support.h"

namespace test {

// colourAt is given x from the left and y from the top, and rows are written from y = height - 1
// down to 0 because a positive height makes the file bottom-up.
void WriteBmp(const std::string& path, int width, int height, const std::function<COLORREF(int, int)>& colourAt)
{
    // Padding example: a width of 5 gives 15 bytes of pixels per row, stored as 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rowBytes * height);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    // Padding bytes stay zero, because only the first width * 3 bytes of the row are overwritten.
    std::string row(static_cast<size_t>(rowBytes), '\0');
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            COLORREF colour = colourAt(x, y);
            // A 24-bit BMP stores blue, green and red, the reverse of the order in COLORREF.
            row[static_cast<size_t>(x * 3)] = static_cast<char>(GetBValue(colour));
            row[static_cast<size_t>(x * 3 + 1)] = static_cast<char>(GetGValue(colour));
            row[static_cast<size_t>(x * 3 + 2)] = static_cast<char>(GetRValue(colour));
        }
        bytes += row;
    }
    WriteFileBytes(path, bytes);
}

void WriteSolidBmp(const std::string& path, int width, int height, COLORREF colour)
{
    WriteBmp(path, width, height, [colour](int, int) { return colour; });
}

std::string RunLengthBmp(int width, int height)
{
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 8;
    info.biCompression = BI_RLE8;
    // Two palette entries of four bytes each make up the eight palette bytes below.
    info.biClrUsed = 2;
    const unsigned char palette[8] = {0, 0, 200, 0, 255, 255, 255, 0};
    const unsigned char data[2] = {0, 1};  // end of bitmap
    info.biSizeImage = sizeof data;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // Pixel data follows the headers and the palette, and biSizeImage counts only the two data
    // bytes, whatever the width and height are.
    file.bfOffBits = sizeof file + sizeof info + sizeof palette;
    file.bfSize = file.bfOffBits + sizeof data;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(reinterpret_cast<const char*>(palette), sizeof palette);
    bytes.append(reinterpret_cast<const char*>(data), sizeof data);
    return bytes;
}

LauncherMedium::LauncherMedium() : folder_("launcher")
{
    // Each construction overwrites the launcher copy, and the copy's result is not checked.
    CopyFileA((BuildDir() + "\\setup.exe").c_str(), LauncherPath().c_str(), FALSE);
}

void LauncherMedium::WriteConfig(const std::string& text) const
{
    std::string withCrLf;
    // Each \n becomes \r\n, so a text that already has \r\n ends up with \r\r\n.
    for (char c : text) {
        if (c == '\n')
            withCrLf += '\r';
        withCrLf += c;
    }
    WriteFileBytes(folder_ / "setup.inf", withCrLf);
}

RunningLauncher::RunningLauncher(const LauncherMedium& medium, const std::string& currentFolder)
{
    ParkMouse();
    // An empty currentFolder runs the launcher in its own folder.
    process_ = ChildProcess("\"" + medium.LauncherPath() + "\"", currentFolder.empty() ? medium.Path() : currentFolder);
}

RunningLauncher::~RunningLauncher()
{
    // Closed as a person closes it where it still can be; ended otherwise.
    if (process_.Running() && window_ != nullptr && IsWindow(window_)) {
        // WM_CLOSE is posted rather than sent, so a launcher that does not answer cannot block the
        // destructor, and the wait gives it three seconds.
        PostMessageA(window_, WM_CLOSE, 0, 0);
        process_.Wait(3000);
    }
}

namespace {

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindLauncherWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    // The window must belong to this process, have the class PreSetup and be visible; if several
    // windows match, EnumWindows decides which one is found first.
    if (owner == search->processId && lstrcmpA(className, "PreSetup") == 0 && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND RunningLauncher::WaitForWindow(DWORD timeoutMs)
{
    // A launcher that has already gone returns null at once and leaves window_ as it was.
    if (!process_.Running())
        return nullptr;
    WaitUntil(
        [&] {
            WindowSearch search = {process_.Id(), nullptr};
            EnumWindows(FindLauncherWindow, reinterpret_cast<LPARAM>(&search));
            // Its first paint may still be on the way to the screen: what is
            // read from the screen is waited for (WaitForClientPixel).
            window_ = search.found;
            return window_ != nullptr || !process_.Running();
        },
        timeoutMs);
    // After a time-out, window_ holds the last search's result, which is null when nothing was
    // found.
    return window_;
}

bool RunningLauncher::WaitForExit(DWORD timeoutMs)
{
    return process_.Wait(timeoutMs);
}

bool XdoTool(const std::string& arguments)
{
    // The Linux program is reached by its Unix path through Wine's Z: drive.
    ChildProcess xdotool("Z:\\usr\\bin\\xdotool " + arguments);
    // Wine runs a Linux program outside its processes and hands back none
    // (see ChildProcess): this wait then ends at once, and the caller waits
    // for the effect instead.
    xdotool.Wait(10000);
    // True only means the start call succeeded; whether xdotool did anything is for the caller to
    // check.
    return xdotool.Started();
}

POINT RunningLauncher::ScreenPoint(int x, int y) const
{
    POINT point = {x, y};
    // Converts client coordinates of window_ to screen coordinates; every pixel and mouse helper
    // below goes through this.
    ClientToScreen(window_, &point);
    return point;
}

COLORREF RunningLauncher::ClientPixel(int x, int y) const
{
    POINT point = ScreenPoint(x, y);
    return ScreenPixel(point.x, point.y);
}

bool RunningLauncher::WaitForClientPixel(int x, int y, COLORREF colour, DWORD timeoutMs) const
{
    // The colour must match exactly, so a blended or dithered pixel never counts.
    return WaitUntil([&] { return ClientPixel(x, y) == colour; }, timeoutMs);
}

RECT RunningLauncher::ClientArea(int left, int top, int right, int bottom) const
{
    POINT topLeft = ScreenPoint(left, top);
    POINT bottomRight = ScreenPoint(right, bottom);
    // right and bottom are exclusive, because ScreenPixels takes their differences as the width
    // and the height.
    RECT area = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return area;
}

int RunningLauncher::CountClientPixels(int left, int top, int right, int bottom, COLORREF colour) const
{
    return CountScreenPixels(ClientArea(left, top, right, bottom), colour);
}

std::vector<DWORD> RunningLauncher::ClientPixels(int left, int top, int right, int bottom) const
{
    return ScreenPixels(ClientArea(left, top, right, bottom));
}

bool RunningLauncher::WaitForCapture(bool held, DWORD timeoutMs) const
{
    // The thread is read once; for a window that is already gone it is 0, and only the gone check
    // can then end the wait.
    const DWORD thread = GetWindowThreadProcessId(window_, nullptr);
    bool gone = false;
    const bool reached = WaitUntil(
        [&] {
            // A window that is gone holds nothing.
            gone = !IsWindow(window_);
            GUITHREADINFO info = {};
            info.cbSize = sizeof info;
            return gone ||
                   (thread != 0 && GetGUIThreadInfo(thread, &info) && (info.hwndCapture == window_) == held);
        },
        timeoutMs);
    // A vanished window counts as not capturing: the result is true when waiting for release and
    // false when waiting for capture.
    return gone ? !held : reached;
}

bool RunningLauncher::Responds() const
{
    // Not "abort if hung": the platform calls a window hung once its thread
    // has not looked at its messages for five seconds, which a launcher
    // still drawing a long list on a loaded machine has not either.
    DWORD_PTR result = 0;
    return window_ != nullptr &&
           SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, Stretched(15000), &result) != 0;
}

void RunningLauncher::MoveMouseTo(int x, int y) const
{
    POINT point = ScreenPoint(x, y);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute input spans 0 to 65535 across the screen: on a screen 1024 pixels wide, x = 511
    // maps to MulDiv(511, 65535, 1023) = 32736.
    input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

void RunningLauncher::LeftButton(bool down) const
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    // The button acts wherever the pointer is, so MoveMouseTo has to come first for a click inside
    // the window.
    SendInput(1, &input, sizeof input);
}

void RunningLauncher::TapKey(WORD virtualKey) const
{
    // Keys go to the foreground window, which another process's window
    // becomes only once its own thread has taken the activation: wait for
    // that, or a key sent at once reaches the window that had it before.
    SetForegroundWindow(window_);
    WaitUntil([&] { return GetForegroundWindow() == window_ || !IsWindow(window_); }, 5000);
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = virtualKey;
    // The second input repeats the key with KEYEVENTF_KEYUP, so a press and its release go in one
    // SendInput call, and other input cannot fall between them.
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

std::vector<DWORD> ScreenPixels(const RECT& area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return {};
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so the pixels come row by row from the area's
    // top-left corner.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP copy = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    std::vector<DWORD> pixels;
    if (bits != nullptr) {
        const DWORD* first = static_cast<const DWORD*>(bits);
        pixels.assign(first, first + static_cast<size_t>(width) * static_cast<size_t>(height));
        for (DWORD& pixel : pixels)
            pixel &= 0x00FFFFFFu;
    }
    SelectObject(memory, previous);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

int CountScreenPixels(const RECT& area, COLORREF colour)
{
    // COLORREF holds 0x00BBGGRR while DIB pixels read 0x00RRGGBB, so the bytes are swapped:
    // RGB(255, 0, 0), which is 0x000000FF, becomes 0x00FF0000.
    const DWORD wanted = (static_cast<DWORD>(GetRValue(colour)) << 16) | (static_cast<DWORD>(GetGValue(colour)) << 8) |
                         GetBValue(colour);
    int count = 0;
    for (DWORD pixel : ScreenPixels(area)) {
        if (pixel == wanted)
            ++count;
    }
    return count;
}

void ParkMouse()
{
    // Moves the pointer to the bottom-right pixel of the primary screen.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

std::vector<std::string> FileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFileBytes(path));
    std::string line;
    while (std::getline(in, line)) {
        // Drops the \r of CRLF line ends; a last line without a line end is still kept, and an
        // empty file gives no lines.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace test
