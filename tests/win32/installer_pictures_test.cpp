// The installer's bitmap file loader and its built-in pictures, in process:
// sound files become device bitmaps with their palettes; malformed,
// truncated and oversized files give no picture and no crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/language_resources.h"
#include "ui/picture_file.h"
#include "ui/resource_ids.h"
#include "ui/wizard_resources.h"
#include "win32/support/launcher_support.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

using quorvex::LoadedPicture;
using quorvex::LoadPictureFile;

// GDI lets a bitmap be selected into only one device context at a time, so the bitmap passed here
// must not be selected anywhere else while its pixel is read.
COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    quorvex::MemoryDc dc(nullptr);
    quorvex::SelectedObject in(dc.Get(), bitmap);
    return GetPixel(dc.Get(), x, y);
}

SIZE SizeOf(HBITMAP bitmap)
{
    BITMAP description{};
    GetObjectA(bitmap, sizeof description, &description);
    return SIZE{description.bmWidth, description.bmHeight};
}

// Writes the value little-endian, lowest byte first, so Put32(bytes, 2, 74) stores 74, 0, 0, 0 at
// offsets 2 to 5; std::string's operator[] does no bounds check, so at + 3 must lie inside the
// string.
void Put32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A 4 x 2 picture of 8 bits with a colour table of three entries.
std::string EightBitPicture()
{
    // A 14-byte file header, a 40-byte information header, three 4-byte colour entries and two
    // rows of four 1-byte pixels; four bytes per row is already a multiple of four, so the rows
    // carry no padding and the total is 74.
    std::string bytes(14 + 40 + 12 + 8, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    // Pixel data starts at 66, straight after the colour table.
    Put32(bytes, 10, 14 + 40 + 12);
    // The header size goes at 14, then width 4 at 18 and height 2 at 22; a positive height makes
    // the rows bottom-up.
    Put32(bytes, 14, 40);
    Put32(bytes, 18, 4);
    Put32(bytes, 22, 2);
    // Planes at 26 and bit count at 28 need only their low byte because every other byte is
    // already zero; compression at 30 stays 0, uncompressed.
    bytes[26] = 1;
    bytes[28] = 8;
    Put32(bytes, 46, 3);  // colours used; the image size is left 0
    // Each entry is stored blue, green, red, reserved, so the first entry, with 255 in its third
    // byte, is red.
    const unsigned char table[12] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};  // red, green, blue
    bytes.replace(54, 12, reinterpret_cast<const char*>(table), 12);
    const char rows[8] = {0, 1, 2, 0, 2, 2, 1, 1};  // bottom row first
    bytes.replace(66, 8, rows, 8);
    return bytes;
}

TEST(InstallerPictures, SoundFilesBecomeBitmapsWithTheirPalettes)
{
    test::ScratchFolder folder("pictures");
    // The left fifteen columns get one colour and the rest another, so the two pixel checks below
    // cover both halves and both ends of the rows.
    test::WriteBmp(folder / "true.bmp", 30, 7, [](int x, int) { return x < 15 ? RGB(10, 200, 30) : RGB(250, 0, 90); });
    LoadedPicture picture = LoadPictureFile(Text(folder / "true.bmp"));
    ASSERT_TRUE(picture.bitmap);
    EXPECT_FALSE(picture.palette) << "a file without a colour table has no palette";
    EXPECT_EQ(SizeOf(picture.bitmap.Get()).cx, 30);
    EXPECT_EQ(SizeOf(picture.bitmap.Get()).cy, 7);
    EXPECT_EQ(PixelOf(picture.bitmap.Get(), 0, 6), RGB(10, 200, 30));
    EXPECT_EQ(PixelOf(picture.bitmap.Get(), 29, 0), RGB(250, 0, 90));

    test::WriteFileBytes(folder / "eight.bmp", EightBitPicture());
    LoadedPicture indexed = LoadPictureFile(Text(folder / "eight.bmp"));
    ASSERT_TRUE(indexed.bitmap);
    ASSERT_TRUE(indexed.palette);
    PALETTEENTRY entries[4] = {};
    // GetPaletteEntries returns how many entries it copied: asking for four and getting three
    // shows the palette holds exactly the colours-used count.
    EXPECT_EQ(GetPaletteEntries(indexed.palette.Get(), 0, 4, entries), 3u);
    EXPECT_EQ(RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue), RGB(0, 255, 0));
    // Top row (stored last): index 2 (blue), 2, 1 (green), 1.
    EXPECT_EQ(PixelOf(indexed.bitmap.Get(), 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(indexed.bitmap.Get(), 3, 0), RGB(0, 255, 0));
    // Pixel (0, 1) is on the bottom row, stored first, whose first index 0 is red.
    EXPECT_EQ(PixelOf(indexed.bitmap.Get(), 0, 1), RGB(255, 0, 0));
}

TEST(InstallerPictures, MalformedTruncatedAndOversizedFilesGiveNoPicture)
{
    test::ScratchFolder folder("pictures");
    const std::string good = EightBitPicture();
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string notBitmap = good;
    notBitmap[0] = 'P';
    std::string wideClaim = good;
    // Each claim below sets one header field far beyond what the 74-byte file can hold, and the
    // loader must give no bitmap for it.
    Put32(wideClaim, 18, 0x7FFFFFFF);
    std::string tallClaim = good;
    Put32(tallClaim, 22, 0x40000000);
    std::string coloursClaim = good;
    Put32(coloursClaim, 46, 0x3FFFFFFF);
    std::string imageClaim = good;
    // Offset 34 is the image size, left 0 in the good file.
    Put32(imageClaim, 34, 0xFFFFFF00);
    std::string offsetClaim = good;
    Put32(offsetClaim, 10, 0xFFFFFFF0);
    std::string compressed = good;
    // Compression 1 is 8-bit run-length encoding, which the loader is expected to refuse.
    Put32(compressed, 30, 1);
    // The cuts land inside the 14-byte file header (10), one byte short of the information
    // header's end at 54 (53), inside the colour table that spans 54 to 66 (60), and one byte
    // short of the last pixel.
    const Case cases[] = {
        {"empty", ""},
        {"text", "this is no picture at all\r\n"},
        {"cut in the file header", good.substr(0, 10)},
        {"cut in the information header", good.substr(0, 53)},
        {"cut in the colour table", good.substr(0, 60)},
        {"cut in the image", good.substr(0, good.size() - 1)},
        {"not BM", notBitmap},
        {"width beyond the file", wideClaim},
        {"height beyond the file", tallClaim},
        {"colour count beyond the file", coloursClaim},
        {"image size beyond the file", imageClaim},
        {"bits offset beyond the file", offsetClaim},
        {"run-length", compressed},
    };
    // The same file name is rewritten on each round, and SCOPED_TRACE names the case in any
    // failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFileBytes(folder / "bad.bmp", c.bytes);
        LoadedPicture picture = LoadPictureFile(Text(folder / "bad.bmp"));
        EXPECT_FALSE(picture.bitmap);
    }
    EXPECT_FALSE(LoadPictureFile(Text(folder / "missing.bmp")).bitmap);
}

TEST(InstallerPictures, BuiltInLogoMaskAndIcon)
{
    HMODULE module = GetModuleHandleA(nullptr);
    struct Case {
        int id;
        int bits;
    };
    for (const Case& c : {Case{IDB_LOGO, 8}, Case{IDB_LOGO_MASK, 4}}) {
        SCOPED_TRACE(c.id);
        HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(c.id), MAKEINTRESOURCEA(2));  // bitmap
        ASSERT_NE(found, nullptr);
        // A bitmap resource holds no file header: its data starts with the information header, and
        // resource data from LoadResource needs no unlocking or freeing.
        const BITMAPINFOHEADER* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, found)));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->biWidth, 80);
        EXPECT_EQ(header->biHeight, 80);
        EXPECT_EQ(header->biBitCount, c.bits);
    }
    quorvex::BitmapOwner mask(LoadBitmapA(module, MAKEINTRESOURCEA(IDB_LOGO_MASK)));
    ASSERT_TRUE(mask);
    // The mask is black in the logo's corner and white on the tablet.
    EXPECT_EQ(PixelOf(mask.Get(), 0, 0), RGB(0, 0, 0));
    // The point (40, 60) lies inside the 80 x 80 mask, away from the corner.
    EXPECT_EQ(PixelOf(mask.Get(), 40, 60), RGB(255, 255, 255));
    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(IDI_INSTALLER));
    EXPECT_NE(icon, nullptr);
}

// Every pixel of a bitmap, as 32-bit colours.
std::vector<DWORD> PixelsOf(HBITMAP bitmap)
{
    const SIZE size = SizeOf(bitmap);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits per pixel no row needs padding, so width times height DWORDs is exactly what
    // GetDIBits fills; converting both bitmaps to this one format lets them be compared whatever
    // their own depths.
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    quorvex::MemoryDc dc(nullptr);
    GetDIBits(dc.Get(), bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

// The bitmaps exist in one language each (English, the check marks Chinese
// of Taiwan) and are found under every language.
TEST(InstallerPictures, BitmapsLoadedByLanguageAreThePlatformsBitmaps)
{
    HMODULE module = GetModuleHandleA(nullptr);
    for (int id : {IDB_LOGO, IDB_LOGO_MASK, IDB_WIZARD_SIDE, IDB_CHECK_UNCHECKED, IDB_CHECK_CHECKED, IDB_CHECK_LOCKED}) {
        SCOPED_TRACE(id);
        // The thread locale is changed for this round only, and both loads happen under it.
        test::ThreadLocaleScope german(0x0407);
        quorvex::BitmapOwner ours(quorvex::LoadBitmapInLanguage(module, id));
        quorvex::BitmapOwner platforms(LoadBitmapA(module, MAKEINTRESOURCEA(id)));
        ASSERT_TRUE(ours);
        ASSERT_TRUE(platforms);
        EXPECT_EQ(SizeOf(ours.Get()).cx, SizeOf(platforms.Get()).cx);
        EXPECT_EQ(SizeOf(ours.Get()).cy, SizeOf(platforms.Get()).cy);
        EXPECT_TRUE(PixelsOf(ours.Get()) == PixelsOf(platforms.Get()));
    }
    // An id with no bitmap resource gives a null handle.
    EXPECT_EQ(quorvex::LoadBitmapInLanguage(module, 9999), nullptr);
}

}  // namespace
