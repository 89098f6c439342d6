// The screen as Wine's own graphics read it back, written as a binary PPM:
//   screen_picture <file>
// On a palette screen the X server's colour map need not show Wine's palette
// (several entries may look alike there); what the platform's programs see
// of the screen is what this reads: a block copy from the screen into a
// 32-bit bitmap, as a program reading the screen gets it.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, copy);
    const bool copied = bits != nullptr && BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    if (copied) {
        const DWORD* pixels = static_cast<const DWORD*>(bits);
        for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
            ppm += static_cast<char>((pixels[i] >> 16) & 0xFF);
            ppm += static_cast<char>((pixels[i] >> 8) & 0xFF);
            ppm += static_cast<char>(pixels[i] & 0xFF);
        }
    }
    SelectObject(memory, previous);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!copied)
        return 1;
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr)
        return 1;
    const bool written = std::fwrite(ppm.data(), 1, ppm.size(), out) == ppm.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
