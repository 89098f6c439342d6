#pragma once
// Pictures of the installer's windows: uncompressed bitmap files turned
// into device bitmaps with the palette of their colour table.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "base/fields.h"
#include "base/text.h"
#include "base/handles.h"

namespace quorvex {

// A logical palette (version 0x300, flags 0) of the colours; none for no colours.
HPALETTE CreatePaletteOfColours(const std::vector<Colour>& colours);

struct LoadedPicture {
    BitmapOwner bitmap;    // none when the file could not be used
    PaletteOwner palette;  // from the file's colour table, or none
};

// Loads the bitmap file at `path` (opened without sharing) into a device
// bitmap compatible with the screen, with the wait cursor shown meanwhile.
// A file that is missing, short, not a bitmap, or whose header sizes do not
// fit the file gives no picture.
LoadedPicture LoadPictureFile(const Text& path);

}  // namespace quorvex
