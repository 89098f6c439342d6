/*
 * Turns an uncompressed bitmap file into a screen-compatible device bitmap plus a palette from its
 * colour table. The code reads the file's start and has PlanPackedBitmap check the sizes against
 * the file length. It then reads the header, colour table and pixel bits into one contiguous
 * packed block, with the bits placed right after the header. While the device bitmap is created,
 * the palette is selected into the screen DC. Every failure returns whatever the picture holds so
 * far, and WaitCursor restores the arrow on every path.
 */
#include "ui/picture_file.h"

#include <cstring>
#include <memory>

#include "base/handles.h"
#include "ui/bitmap_header.h"

namespace quorvex {

namespace {

bool ReadExactly(HANDLE file, void* into, DWORD bytes)
{
    DWORD read = 0;
    // A short read counts as failure, so a truncated file never leaves part of the buffer unread.
    return ReadFile(file, into, bytes, &read, nullptr) && read == bytes;
}

// SetFilePointer and GetFileSize, not their "Ex" forms: the Windows 95
// family and NT 4.0 lack those. Offsets of a bitmap fit in 32 bits.
bool SeekTo(HANDLE file, uint32_t offset)
{
    LONG high = 0;
    const DWORD low = SetFilePointer(file, static_cast<LONG>(offset), &high, FILE_BEGIN);
    // An all-ones low word is also a real position, so only a set last error marks failure; the
    // position must also land exactly on the offset, with a zero high part.
    return !(low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) && low == offset && high == 0;
}

// The size of the file; false when it cannot be read.
bool FileByteCount(HANDLE file, uint64_t& bytes)
{
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return false;
    // For example, high 1 and low 0x10 give 0x100000010 bytes.
    bytes = (static_cast<uint64_t>(high) << 32) | low;
    return true;
}

// Shows the wait cursor for the time of a load, then the arrow.
class WaitCursor {
public:
    WaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }
    // Runs on every return from LoadPictureFile, the early ones included.
    ~WaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

HPALETTE PaletteOfTable(const unsigned char* table, uint32_t entries)
{
    std::vector<Colour> colours;
    colours.reserve(entries);
    // Table entries are blue, green, red, reserved.
    for (uint32_t i = 0; i < entries; ++i)
        colours.push_back(MakeColour(table[4 * i + 2], table[4 * i + 1], table[4 * i]));
    return CreatePaletteOfColours(colours);
}

}  // namespace

HPALETTE CreatePaletteOfColours(const std::vector<Colour>& colours)
{
    // The entry count is a WORD, so more than 0xFFFF colours cannot be described.
    if (colours.empty() || colours.size() > 0xFFFF)
        return nullptr;
    // The entries follow the LOGPALETTE header in the same block, so the whole palette is one
    // allocation.
    const size_t bytes = sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY);
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[bytes]);
    if (!block)
        return nullptr;
    std::memset(block.get(), 0, bytes);
    LOGPALETTE* palette = reinterpret_cast<LOGPALETTE*>(block.get());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        palette->palPalEntry[i].peRed = static_cast<BYTE>(ColourRed(colours[i]));
        palette->palPalEntry[i].peGreen = static_cast<BYTE>(ColourGreen(colours[i]));
        palette->palPalEntry[i].peBlue = static_cast<BYTE>(ColourBlue(colours[i]));
        palette->palPalEntry[i].peFlags = 0;
    }
    return CreatePalette(palette);
}

LoadedPicture LoadPictureFile(const Text& path)
{
    LoadedPicture picture;
    WaitCursor waiting;
    // Share mode 0: nobody else can write the file while it is read.
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return picture;
    uint64_t fileBytes = 0;
    if (!FileByteCount(file.Get(), fileBytes))
        return picture;

    unsigned char start[kBitmapStartBytes];
    if (!ReadExactly(file.Get(), start, sizeof start))
        return picture;
    PackedBitmapLayout layout;
    if (!PlanPackedBitmap(start, sizeof start, fileBytes, layout))
        return picture;

    // The header and colour table, followed by the image bits, form the packed layout that
    // BITMAPINFO and CreateDIBitmap read.
    const size_t blockBytes = static_cast<size_t>(layout.headerBytes) + layout.imageBytes;
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[blockBytes]);
    if (!block)
        return picture;
    unsigned char* bits = block.get() + layout.headerBytes;
    // The block starts at the info header, past the file header. The bits are read from bitsOffset
    // because they need not follow the colour table directly.
    if (!SeekTo(file.Get(), kBitmapFileHeaderBytes) || !ReadExactly(file.Get(), block.get(), layout.headerBytes) ||
        !SeekTo(file.Get(), layout.bitsOffset) || !ReadExactly(file.Get(), bits, layout.imageBytes))
        return picture;
    // When the plan had to compute the image size, it is written into the block's header so that
    // the header matches the bits read.
    if (layout.imageSizeComputed)
        StoreImageSize(block.get(), layout.imageBytes);
    file.Reset();

    if (layout.colourEntries > 0)
        picture.palette.Reset(PaletteOfTable(block.get() + kBitmapInfoHeaderBytes, layout.colourEntries));
    WindowDc screen(nullptr);
    if (!screen)
        return picture;
    // The file's palette is realized in the screen DC so the device bitmap's colours are mapped
    // through it. The previous palette is put back afterwards, so the DC does not keep a palette
    // that the picture owns.
    HPALETTE previous = nullptr;
    if (picture.palette) {
        previous = SelectPalette(screen.Get(), picture.palette.Get(), FALSE);
        RealizePalette(screen.Get());
    }
    const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(block.get());
    picture.bitmap.Reset(CreateDIBitmap(screen.Get(), &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS));
    if (previous != nullptr) {
        SelectPalette(screen.Get(), previous, FALSE);
        RealizePalette(screen.Get());
    }
    // When no screen DC could be had, the picture keeps its palette but has no bitmap.
    return picture;
}

}  // namespace quorvex
