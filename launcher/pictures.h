#pragma once
// Picture files of the menu: decoded once by the OLE picture loader into
// screen bitmaps (items) or a packed device-independent bitmap (background),
// transparency masks from a key colour, and drawing with or without a mask.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "winapi/gdi_owners.h"

namespace launcher {

using winapi::BitmapOwner;
using winapi::FontOwner;
using winapi::MemoryDc;
using winapi::SelectedObject;
using winapi::WindowDc;

// A picture held as one packed DIB (header, colour table, pixels) with the
// file it came from.
class CDibPicture {
public:
    // A blank 16 x 16, 8-bit picture with a grey-ramp colour table.
    CDibPicture();
    CDibPicture(std::vector<unsigned char> packedDib, std::string fileName);

    int Width() const;
    int Height() const;
    int BitsPerPixel() const;
    const std::string& FileName() const { return fileName_; }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(packed_.data()); }
    const unsigned char* Pixels() const;

    // Copies the picture pixel for pixel to (x, y).
    void Draw(HDC dc, int x, int y) const;

private:
    std::vector<unsigned char> packed_;
    std::string fileName_;
};

// Decodes a picture file (relative names against the current folder) into a
// bitmap compatible with the screen, flattened onto white. None when the file
// cannot be read or is no picture the loader accepts.
BitmapOwner LoadPictureBitmap(const std::string& file);

// The same picture as a packed DIB at the screen's colour depth.
std::unique_ptr<CDibPicture> LoadPictureDib(const std::string& file);

// A screen-compatible bitmap of the picture's size: white where the picture
// holds `colour` as the screen holds it, black elsewhere. On a 24- or 32-bit
// screen that is exactly `colour`; on a 16-bit or palette screen every
// picture colour the screen shows as the key colour counts.
BitmapOwner MakeMask(HBITMAP picture, COLORREF colour);

// Draws the picture at (x, y) in its own size; with a mask, the white parts of
// the mask leave the destination as it was. The picture's masked pixels are
// blackened in place for that, which later draws with the same mask expect.
void DrawPicture(HDC dc, int x, int y, HBITMAP picture, HBITMAP mask);

// The size of a bitmap in pixels; (0, 0) for none.
SIZE BitmapSize(HBITMAP bitmap);

}  // namespace launcher
