/*
 * Checks the offsets in a Windows bitmap file's headers against the buffer's length before the
 * picture loader sees the data.
 */
#include "picture_header.h"

#include <cstdint>

namespace launcher {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kSmallestInfoHeader = 12;  // the OS/2 core header

uint32_t ReadLittleEndian32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

bool BitmapHeadersFit(const unsigned char* bytes, size_t length)
{
    // Data shorter than two bytes, or not starting with "BM", is passed on unchecked.
    if (length < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return true;
    // Reading the information header's size at offset 14 needs 18 bytes.
    if (length < kFileHeaderSize + 4)
        return false;
    const uint32_t pixelOffset = ReadLittleEndian32(bytes + 10);
    const uint32_t infoSize = ReadLittleEndian32(bytes + kFileHeaderSize);
    if (infoSize < kSmallestInfoHeader || infoSize > length - kFileHeaderSize)
        return false;
    // With length 1000 and an information header of 40, the pixel offset must lie between 54 and
    // 1000.
    return pixelOffset >= kFileHeaderSize + infoSize && pixelOffset <= length;
}

}  // namespace launcher
