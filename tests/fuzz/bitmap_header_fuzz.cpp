// Fuzzes the installer's bitmap file plan with arbitrary files: whatever it
// accepts must lie inside the file, and the packed block it asks for is
// filled from the file exactly as the loader fills it (the sanitizer sees
// any read past either).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/bitmap_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quorvex::PackedBitmapLayout layout;
    if (!quorvex::PlanPackedBitmap(data, size, size, layout))
        return 0;
    if (layout.headerBytes < quorvex::kBitmapInfoHeaderBytes ||
        layout.headerBytes != quorvex::kBitmapInfoHeaderBytes + 4ull * layout.colourEntries ||
        quorvex::kBitmapFileHeaderBytes + static_cast<uint64_t>(layout.headerBytes) > size ||
        static_cast<uint64_t>(layout.bitsOffset) + layout.imageBytes > size)
        __builtin_trap();
    // The rows that the width and height describe fit in the image bytes.
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bits = 0;
    std::memcpy(&width, data + 18, 4);
    std::memcpy(&height, data + 22, 4);
    std::memcpy(&bits, data + 28, 2);
    const uint64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    const uint64_t rowBytes = (static_cast<uint64_t>(bits) * static_cast<uint32_t>(width) + 31) / 32 * 4;
    if (rows * rowBytes > layout.imageBytes)
        __builtin_trap();

    std::vector<uint8_t> block(static_cast<size_t>(layout.headerBytes) + layout.imageBytes);
    std::memcpy(block.data(), data + quorvex::kBitmapFileHeaderBytes, layout.headerBytes);
    std::memcpy(block.data() + layout.headerBytes, data + layout.bitsOffset, layout.imageBytes);
    if (layout.imageSizeComputed)
        quorvex::StoreImageSize(block.data(), layout.imageBytes);
    return 0;
}
