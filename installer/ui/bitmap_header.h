#pragma once
// The layout of an uncompressed bitmap file, decided from its first 54 bytes
// (file header and information header) and the file's size, before anything
// is allocated or read. Portable.

#include <cstddef>
#include <cstdint>

namespace quorvex {

constexpr size_t kBitmapFileHeaderBytes = 14;
constexpr size_t kBitmapInfoHeaderBytes = 40;
constexpr size_t kBitmapStartBytes = kBitmapFileHeaderBytes + kBitmapInfoHeaderBytes;

// Where the parts of the file are and how large the packed block (the
// information header, the colour table and the image bits) must be.
struct PackedBitmapLayout {
    uint32_t colourEntries = 0;  // entries of the colour table
    uint32_t headerBytes = 0;    // information header + colour table
    uint32_t imageBytes = 0;     // image bits, stored back into the header
    uint32_t bitsOffset = 0;     // file offset of the image bits
    bool imageSizeComputed = false;  // the header gave no image size
};

// The entries of a bitmap's colour table: the count its header gives, or
// else the full palette of a depth of 8 bits or less; none above.
uint32_t ColourTableEntries(uint32_t bitsPerPixel, uint32_t coloursUsed);

// Decides the layout. False for a file that is not one this program draws:
// shorter than 54 bytes, not "BM", another information header than the
// 40-byte one, compressed, a depth other than 1, 4, 8, 16, 24 or 32 bits,
// an empty width or height, or sizes (colour count, width, height, image
// size, bits offset) whose parts would overflow or lie beyond the file's end.
// An image size smaller than the width and height need is refused too: the
// conversion would read rows past the block.
[[nodiscard]] bool PlanPackedBitmap(const unsigned char* start, size_t startBytes, uint64_t fileBytes,
                                    PackedBitmapLayout& layout);

// Stores the image size into an information header (little-endian).
void StoreImageSize(unsigned char* infoHeader, uint32_t imageBytes);

}  // namespace quorvex
