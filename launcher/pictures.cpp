#include "pictures.h"

#include "picture_header.h"

#include <ole2.h>
#include <olectl.h>

#include <cstring>

#include "winapi/com_pointer.h"
#include "winapi/handles.h"

namespace launcher {

namespace {

// Larger pictures are refused: decoding, the packed copy and the mask each
// need the whole picture in memory, and a menu picture never comes near this
// (a header may claim any size).
constexpr long long kMaxPicturePixels = 4096LL * 4096LL;

size_t ColourCount(int bitsPerPixel)
{
    return bitsPerPixel <= 8 ? (size_t{1} << bitsPerPixel) : 0;
}

size_t RowBytes(int width, int bitsPerPixel)
{
    return ((static_cast<size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

std::vector<unsigned char> BlankPackedDib()
{
    const int size = 16;
    const size_t header = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    std::vector<unsigned char> packed(header + RowBytes(size, 8) * size, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(packed.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = size;
    info->bmiHeader.biHeight = size;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 8;
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) {
        info->bmiColors[i].rgbRed = static_cast<BYTE>(i);
        info->bmiColors[i].rgbGreen = static_cast<BYTE>(i);
        info->bmiColors[i].rgbBlue = static_cast<BYTE>(i);
    }
    return packed;
}

// Decodes the file with the OLE picture loader; null when it cannot.
bool LoadPictureObject(const std::string& file, winapi::ComPointer<IPicture>& picture)
{
    winapi::UniqueHandle handle(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.IsValid())
        return false;
    // GetFileSize, not GetFileSizeEx: the Windows 95 family and NT 4.0 lack
    // the latter. A size of 4 GB or more has a non-zero high part; a failed
    // query (INVALID_FILE_SIZE) is above the limit as well.
    DWORD high = 0;
    const DWORD length = GetFileSize(handle.Get(), &high);
    if (high != 0 || length == 0 || length > 0x7FFFFFFF)
        return false;
    winapi::GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, length));
    if (block.Get() == nullptr)
        return false;
    void* bytes = GlobalLock(block.Get());
    if (bytes == nullptr)
        return false;
    DWORD read = 0;
    BOOL ok = ReadFile(handle.Get(), bytes, length, &read, nullptr);
    const bool headersFit = ok && read == length && BitmapHeadersFit(static_cast<const unsigned char*>(bytes), length);
    GlobalUnlock(block.Get());
    if (!headersFit)
        return false;
    winapi::ComPointer<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(block.Get(), TRUE, stream.Receive())))
        return false;
    block.Release();  // the stream frees it now
    if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(length), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(picture.Receive()))) ||
        !picture)
        return false;
    return true;
}

BitmapOwner RenderOntoWhite(IPicture* picture)
{
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    if (FAILED(picture->get_Width(&width)) || FAILED(picture->get_Height(&height)))
        return BitmapOwner();
    WindowDc screen(nullptr);
    if (!screen)
        return BitmapOwner();
    const int pixelsWide = MulDiv(width, GetDeviceCaps(screen.Get(), LOGPIXELSX), 2540);
    const int pixelsHigh = MulDiv(height, GetDeviceCaps(screen.Get(), LOGPIXELSY), 2540);
    if (pixelsWide <= 0 || pixelsHigh <= 0 ||
        static_cast<long long>(pixelsWide) * pixelsHigh > kMaxPicturePixels)
        return BitmapOwner();
    BitmapOwner bitmap(CreateCompatibleBitmap(screen.Get(), pixelsWide, pixelsHigh));
    MemoryDc memory(screen.Get());
    if (!bitmap || !memory)
        return BitmapOwner();
    {
        SelectedObject selected(memory.Get(), bitmap.Get());
        PatBlt(memory.Get(), 0, 0, pixelsWide, pixelsHigh, WHITENESS);
        // Source from the top edge with a negative height draws upright.
        if (FAILED(picture->Render(memory.Get(), 0, 0, pixelsWide, pixelsHigh, 0, height, width, -height, nullptr)))
            return BitmapOwner();
    }
    return bitmap;
}

// The colour bits of a 32-bit DIB pixel: blue, green, red from the low byte
// up (COLORREF is red first); the high byte may hold alpha.
constexpr DWORD kColourBits = 0x00FFFFFFu;

BITMAPINFO TopDownFormat(int width, int height)
{
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // top-down rows
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

// The key colour as a picture's pixel of that colour reads back from a
// screen bitmap. A 16-bit screen keeps 5 or 6 bits of each channel and a
// palette screen only its palette's colours, so the picture's key pixels
// come back changed (white may come back as 248, 252, 248, a colour as its
// nearest palette entry); written into a one-pixel screen bitmap the same
// way, DIB into screen format, the key comes back changed alike. On a 24-
// or 32-bit screen it comes back as it is.
bool KeyAsTheScreenHoldsIt(HDC screen, COLORREF colour, DWORD& key)
{
    BitmapOwner pixel(CreateCompatibleBitmap(screen, 1, 1));
    BITMAPINFO format = TopDownFormat(1, 1);
    DWORD value = (static_cast<DWORD>(GetRValue(colour)) << 16) | (static_cast<DWORD>(GetGValue(colour)) << 8) |
                  GetBValue(colour);
    if (!pixel || SetDIBits(screen, pixel.Get(), 0, 1, &value, &format, DIB_RGB_COLORS) != 1 ||
        GetDIBits(screen, pixel.Get(), 0, 1, &value, &format, DIB_RGB_COLORS) != 1)
        return false;
    key = value & kColourBits;
    return true;
}

int ScreenDibDepth(HDC screen)
{
    const int depth = GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL);
    if (depth <= 1)
        return 1;
    if (depth <= 4)
        return 4;
    if (depth <= 8)
        return 8;
    return 24;
}

}  // namespace

CDibPicture::CDibPicture() : packed_(BlankPackedDib()) {}

CDibPicture::CDibPicture(std::vector<unsigned char> packedDib, std::string fileName)
    : packed_(std::move(packedDib)), fileName_(std::move(fileName))
{
}

int CDibPicture::Width() const
{
    return Info()->bmiHeader.biWidth;
}

int CDibPicture::Height() const
{
    const LONG height = Info()->bmiHeader.biHeight;
    return height < 0 ? -height : height;
}

int CDibPicture::BitsPerPixel() const
{
    return Info()->bmiHeader.biBitCount;
}

const unsigned char* CDibPicture::Pixels() const
{
    return packed_.data() + Info()->bmiHeader.biSize + ColourCount(BitsPerPixel()) * sizeof(RGBQUAD);
}

void CDibPicture::Draw(HDC dc, int x, int y) const
{
    StretchDIBits(dc, x, y, Width(), Height(), 0, 0, Width(), Height(), Pixels(), Info(), DIB_RGB_COLORS, SRCCOPY);
}

BitmapOwner LoadPictureBitmap(const std::string& file)
{
    winapi::ComPointer<IPicture> picture;
    if (!LoadPictureObject(file, picture))
        return BitmapOwner();
    return RenderOntoWhite(picture.Get());
}

std::unique_ptr<CDibPicture> LoadPictureDib(const std::string& file)
{
    BitmapOwner bitmap = LoadPictureBitmap(file);
    if (!bitmap)
        return nullptr;
    const SIZE size = BitmapSize(bitmap.Get());
    WindowDc screen(nullptr);
    if (!screen)
        return nullptr;
    const int bits = ScreenDibDepth(screen.Get());
    const size_t colours = ColourCount(bits);
    const size_t header = sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD);
    std::vector<unsigned char> packed(header + RowBytes(size.cx, bits) * static_cast<size_t>(size.cy), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(packed.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = size.cx;
    info->bmiHeader.biHeight = size.cy;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bits);
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biClrUsed = static_cast<DWORD>(colours);
    if (colours > 0) {
        std::vector<PALETTEENTRY> palette(colours);
        UINT got = GetSystemPaletteEntries(screen.Get(), 0, static_cast<UINT>(colours), palette.data());
        for (UINT i = 0; i < got && i < colours; ++i) {
            info->bmiColors[i].rgbRed = palette[i].peRed;
            info->bmiColors[i].rgbGreen = palette[i].peGreen;
            info->bmiColors[i].rgbBlue = palette[i].peBlue;
        }
    }
    if (GetDIBits(screen.Get(), bitmap.Get(), 0, static_cast<UINT>(size.cy), packed.data() + header, info,
                  DIB_RGB_COLORS) != size.cy)
        return nullptr;
    return std::make_unique<CDibPicture>(std::move(packed), file);
}

BitmapOwner MakeMask(HBITMAP picture, COLORREF colour)
{
    const SIZE size = BitmapSize(picture);
    if (size.cx <= 0 || size.cy <= 0)
        return BitmapOwner();
    // The pixels are compared as data rather than by a colour-to-monochrome
    // block copy: pictures the OLE loader renders with alpha blending carry
    // an alpha byte that such a copy counts as part of the colour, so their
    // white would never match.
    BITMAPINFO format = TopDownFormat(size.cx, size.cy);
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    WindowDc screen(nullptr);
    DWORD key = 0;
    if (!screen || !KeyAsTheScreenHoldsIt(screen.Get(), colour, key) ||
        GetDIBits(screen.Get(), picture, 0, static_cast<UINT>(size.cy), pixels.data(), &format, DIB_RGB_COLORS) !=
            size.cy)
        return BitmapOwner();
    for (DWORD& pixel : pixels)
        pixel = (pixel & kColourBits) == key ? kColourBits : 0;
    BitmapOwner mask(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    if (!mask || SetDIBits(screen.Get(), mask.Get(), 0, static_cast<UINT>(size.cy), pixels.data(), &format,
                           DIB_RGB_COLORS) != size.cy)
        return BitmapOwner();
    return mask;
}

void DrawPicture(HDC dc, int x, int y, HBITMAP picture, HBITMAP mask)
{
    const SIZE size = BitmapSize(picture);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    MemoryDc source(dc);
    if (!source)
        return;
    SelectedObject pictureIn(source.Get(), picture);
    if (mask == nullptr) {
        BitBlt(dc, x, y, size.cx, size.cy, source.Get(), 0, 0, SRCCOPY);
        return;
    }
    MemoryDc masking(dc);
    if (!masking)
        return;
    SelectedObject maskIn(masking.Get(), mask);
    BitBlt(dc, x, y, size.cx, size.cy, masking.Get(), 0, 0, SRCAND);
    PatBlt(masking.Get(), 0, 0, size.cx, size.cy, DSTINVERT);
    BitBlt(source.Get(), 0, 0, size.cx, size.cy, masking.Get(), 0, 0, SRCAND);
    PatBlt(masking.Get(), 0, 0, size.cx, size.cy, DSTINVERT);
    BitBlt(dc, x, y, size.cx, size.cy, source.Get(), 0, 0, SRCPAINT);
}

SIZE BitmapSize(HBITMAP bitmap)
{
    SIZE size = {0, 0};
    BITMAP description;
    if (bitmap != nullptr && GetObjectA(bitmap, sizeof(description), &description) == sizeof(description)) {
        size.cx = description.bmWidth;
        size.cy = description.bmHeight;
    }
    return size;
}

}  // namespace launcher
