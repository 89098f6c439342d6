// The installer's plan of an uncompressed bitmap file: what is refused
// before anything is allocated or read, and the sizes of a sound file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ui/bitmap_header.h"

namespace {

using quorvex::PackedBitmapLayout;

// Fields of one test bitmap; the defaults make an 8 × 2 image at 8 bits with a 40-byte info header
// and an uncompressed "BM" start.
struct Header {
    int32_t width = 8;
    int32_t height = 2;
    uint16_t bitsPerPixel = 8;
    uint32_t compression = 0;
    uint32_t imageBytes = 0;
    uint32_t coloursUsed = 0;
    uint32_t infoBytes = 40;
    int64_t bitsOffset = -1;  // -1: right after the colour table
    const char* magic = "BM";
};

// The 54 header bytes followed by `tailBytes` zero bytes.
std::string BitmapFile(const Header& h, size_t tailBytes)
{
    std::string bytes(54 + tailBytes, '\0');
    // Writes count bytes of value lowest byte first, the little-endian order of every field in the
    // file.
    auto put = [&bytes](size_t at, uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = h.magic[0];
    bytes[1] = h.magic[1];
    put(2, bytes.size(), 4);
    // With no colours-used count, depths up to 8 get 2^bits table entries and deeper ones none, so
    // the default offset is 54 + 4 × 256 = 1078.
    const uint32_t entries = h.coloursUsed != 0 ? h.coloursUsed : (h.bitsPerPixel <= 8 ? 1u << h.bitsPerPixel : 0u);
    // A non-negative bitsOffset is written as given, letting a case point past the file or into
    // its data.
    put(10, h.bitsOffset >= 0 ? static_cast<uint64_t>(h.bitsOffset) : 54 + 4 * static_cast<uint64_t>(entries), 4);
    put(14, h.infoBytes, 4);
    put(18, static_cast<uint32_t>(h.width), 4);
    put(22, static_cast<uint32_t>(h.height), 4);
    put(26, 1, 2);
    put(28, h.bitsPerPixel, 2);
    put(30, h.compression, 4);
    put(34, h.imageBytes, 4);
    put(46, h.coloursUsed, 4);
    return bytes;
}

// Unless fileBytes is given, the claimed file length is the buffer's size; another value lets a
// test claim a length different from the bytes at hand.
bool Plan(const std::string& file, PackedBitmapLayout& layout, uint64_t fileBytes = UINT64_MAX)
{
    return quorvex::PlanPackedBitmap(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                                     fileBytes == UINT64_MAX ? file.size() : fileBytes, layout);
}

TEST(BitmapHeader, SoundFilesGiveTheirLayout)
{
    struct Case {
        const char* name;
        Header header;
        size_t tail;
        uint32_t entries, headerBytes, imageBytes;
        bool computed;
    };
    // Each tail is exactly table plus pixels. Rows pad to 4 bytes: 33 one-bit pixels need 5 bytes
    // → 8, three 4-bit pixels 2 → 4; a height of −2 gives 2 rows of 16 bytes = 32. A given image
    // size of 20 is kept over the 16 computed.
    const Case cases[] = {
        // 8 x 2 at 8 bits: 256 table entries, rows of 8 bytes.
        {"8 bits", Header{}, 1024 + 16, 256, 40 + 1024, 16, true},
        // 3 pixels of 24 bits need 9 bytes, padded to 12.
        {"24 bits padded", Header{3, 2, 24}, 24, 0, 40, 24, true},
        {"1 bit", Header{33, 1, 1}, 8 + 8, 2, 48, 8, true},
        {"4 bits", Header{3, 3, 4}, 64 + 12, 16, 104, 12, true},
        {"colours used", Header{8, 2, 8, 0, 0, 3}, 12 + 16, 3, 52, 16, true},
        {"given image size", Header{8, 2, 8, 0, 20}, 1024 + 20, 256, 1064, 20, false},
        {"top-down", Header{4, -2, 32}, 32, 0, 40, 32, true},
        {"24 bits with a table", Header{1, 1, 24, 0, 0, 2}, 8 + 4, 2, 48, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackedBitmapLayout layout;
        ASSERT_TRUE(Plan(BitmapFile(c.header, c.tail), layout));
        EXPECT_EQ(layout.colourEntries, c.entries);
        EXPECT_EQ(layout.headerBytes, c.headerBytes);
        EXPECT_EQ(layout.imageBytes, c.imageBytes);
        // Pixels sit directly after the 14-byte file header, the info header and the table: 14 +
        // 40 + 1024 = 1078 for the default.
        EXPECT_EQ(layout.bitsOffset, 14 + c.headerBytes);
        EXPECT_EQ(layout.imageSizeComputed, c.computed);
    }
}

TEST(BitmapHeader, RefusesFilesItCannotDrawOrWhoseSizesDoNotFit)
{
    struct Case {
        const char* name;
        Header header;
        size_t tail;
    };
    // Worked sizes: 0x7FFFFFFF × 4 row bytes and 16 × 0x7FFFFFFF image bytes overflow 32 bits, as
    // do 0xFFFFFFFF × 4 table bytes; 1024 + 15 is one byte short of table and rows; offset 60 in a
    // 62-byte file leaves 2 bytes for a row that needs 4.
    const Case cases[] = {
        {"not BM", Header{8, 2, 8, 0, 0, 0, 40, -1, "MB"}, 1024 + 16},
        {"core header", Header{8, 2, 8, 0, 0, 0, 12}, 1024 + 16},
        {"version 5 header", Header{8, 2, 8, 0, 0, 0, 124}, 2048},
        {"run-length", Header{8, 2, 8, 1, 16}, 1024 + 16},
        {"bit fields", Header{8, 2, 32, 3}, 64 + 12},
        {"depth 0", Header{8, 2, 0}, 64},
        {"depth 7", Header{8, 2, 7}, 1024},
        {"zero width", Header{0, 2, 24}, 64},
        {"negative width", Header{-8, 2, 24}, 64},
        {"zero height", Header{8, 0, 24}, 64},
        {"most negative height", Header{8, INT32_MIN, 24}, 64},
        {"image cut short", Header{8, 2, 8}, 1024 + 15},
        {"colour table cut short", Header{8, 2, 8}, 1000},
        {"colours used beyond the file", Header{1, 1, 24, 0, 0, 0x40000000}, 64},
        {"colours used overflowing 32 bits", Header{1, 1, 24, 0, 0, 0xFFFFFFFF}, 64},
        {"width overflowing the row", Header{0x7FFFFFFF, 1, 32}, 64},
        {"height overflowing the image", Header{4, 0x7FFFFFFF, 32}, 64},
        {"image size beyond the file", Header{1, 1, 24, 0, 0xFFFFFFF0}, 64},
        {"image size smaller than the rows", Header{8, 2, 8, 0, 8}, 1024 + 16},
        {"bits offset beyond the file", Header{1, 1, 24, 0, 0, 0, 40, 0xFFFFFFFF}, 4},
        {"bits offset leaving too little", Header{1, 1, 24, 0, 0, 0, 40, 60}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackedBitmapLayout layout;
        EXPECT_FALSE(Plan(BitmapFile(c.header, c.tail), layout));
    }
}

TEST(BitmapHeader, ShortStartsAreRefused)
{
    const std::string file = BitmapFile(Header{1, 1, 24}, 4);
    PackedBitmapLayout layout;
    // Every length is below the 54 header bytes, and the claimed file size matches the buffer.
    for (size_t length : {0u, 2u, 14u, 53u}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(quorvex::PlanPackedBitmap(reinterpret_cast<const unsigned char*>(file.data()), length, length,
                                               layout));
    }
    // The start may be whole while the file claims to be shorter.
    EXPECT_FALSE(Plan(file, layout, 53));
    // The same 58 bytes pass once the claimed size is their own: 54 header bytes and one 24-bit
    // pixel padded to 4.
    EXPECT_TRUE(Plan(file, layout));
}

TEST(BitmapHeader, ImageSizeIsStoredBackLittleEndian)
{
    std::string file = BitmapFile(Header{}, 1024 + 16);
    // The info header starts at file offset 14, so its image-size field at info offset 20 is file
    // offset 34, where BitmapFile wrote imageBytes.
    unsigned char* info = reinterpret_cast<unsigned char*>(&file[14]);
    quorvex::StoreImageSize(info, 0x01020304);
    EXPECT_EQ(info[20], 4);
    EXPECT_EQ(info[21], 3);
    EXPECT_EQ(info[22], 2);
    EXPECT_EQ(info[23], 1);
}

}  // namespace
