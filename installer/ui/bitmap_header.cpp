/*
 * Checks the first 54 bytes of a bitmap file against the file's size and computes its layout with
 * 64-bit arithmetic. That layout covers the colour table, the packed block and image sizes, and
 * the bits offset. Header fields are read as little-endian values at fixed offsets.
 * PlanPackedBitmap fills the layout only on success; StoreImageSize writes an image size back into
 * an information header.
 */
#include "ui/bitmap_header.h"

namespace quorvex {

namespace {

uint32_t Read32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Read16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Bytes of one row: rows are padded to 32 bits. Width and depth are bounded,
// so the product fits in 64 bits.
uint64_t RowBytes(uint32_t width, uint32_t bitsPerPixel)
{
    // Example: 3 pixels at 24 bits take (72 + 31) / 32 x 4 = 12 bytes, 9 of them pixels.
    return (static_cast<uint64_t>(bitsPerPixel) * width + 31) / 32 * 4;
}

}  // namespace

uint32_t ColourTableEntries(uint32_t bitsPerPixel, uint32_t coloursUsed)
{
    // A nonzero count from the header is used as given, whatever the depth.
    if (coloursUsed != 0)
        return coloursUsed;
    switch (bitsPerPixel) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

bool PlanPackedBitmap(const unsigned char* start, size_t startBytes, uint64_t fileBytes, PackedBitmapLayout& layout)
{
    // With at least 54 bytes present, every fixed-offset read below stays inside the buffer.
    if (start == nullptr || startBytes < kBitmapStartBytes || fileBytes < kBitmapStartBytes)
        return false;
    if (start[0] != 'B' || start[1] != 'M')
        return false;
    const unsigned char* info = start + kBitmapFileHeaderBytes;
    if (Read32(info) != kBitmapInfoHeaderBytes)
        return false;
    const int32_t width = static_cast<int32_t>(Read32(info + 4));
    const int32_t height = static_cast<int32_t>(Read32(info + 8));
    const uint32_t bitsPerPixel = Read16(info + 14);
    const uint32_t compression = Read32(info + 16);
    const uint32_t givenImageBytes = Read32(info + 20);
    const uint32_t coloursUsed = Read32(info + 32);
    if (compression != 0)
        return false;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
        bitsPerPixel != 32)
        return false;
    // A negative height is a top-down picture; the most negative value has no
    // magnitude in 32 bits.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    // The magnitude: -50 and 50 both give 50 rows.
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);

    const uint64_t entries = ColourTableEntries(bitsPerPixel, coloursUsed);
    const uint64_t headerBytes = kBitmapInfoHeaderBytes + 4 * entries;
    // fileBytes is at least 54 here, so the subtraction cannot wrap. Example: 8 bits with no count
    // give 256 entries and 40 + 1024 = 1064 bytes.
    if (headerBytes > fileBytes - kBitmapFileHeaderBytes)
        return false;

    // Compared by division first, so that no product can overflow.
    const uint64_t rowBytes = RowBytes(static_cast<uint32_t>(width), bitsPerPixel);
    // rowBytes is at least 4, since width and depth are positive, so the division is defined;
    // passing means rows x rowBytes fits in the file.
    if (rowBytes > fileBytes || rows > fileBytes / rowBytes)
        return false;
    const uint64_t neededImageBytes = rowBytes * rows;
    // A given size larger than needed is kept and must still fit in the file.
    const uint64_t imageBytes = givenImageBytes != 0 ? givenImageBytes : neededImageBytes;
    if (imageBytes < neededImageBytes)
        return false;

    // The 32-bit bits offset at byte 10 of the file header.
    const uint64_t bitsOffset = Read32(start + 10);
    if (bitsOffset > fileBytes || imageBytes > fileBytes - bitsOffset)
        return false;
    // One block holds both parts; it must be addressable in 32 bits.
    if (headerBytes + imageBytes > UINT32_MAX)
        return false;

    layout.colourEntries = static_cast<uint32_t>(entries);
    layout.headerBytes = static_cast<uint32_t>(headerBytes);
    layout.imageBytes = static_cast<uint32_t>(imageBytes);
    layout.bitsOffset = static_cast<uint32_t>(bitsOffset);
    // True when imageBytes was computed rather than read from the header.
    layout.imageSizeComputed = givenImageBytes == 0;
    return true;
}

void StoreImageSize(unsigned char* infoHeader, uint32_t imageBytes)
{
    // Byte 20 + i holds bits 8i to 8i+7; e.g. 5000 (0x1388) is stored as 88 13 00 00.
    for (int i = 0; i < 4; ++i)
        infoHeader[20 + i] = static_cast<unsigned char>(imageBytes >> (8 * i));
}

}  // namespace quorvex
