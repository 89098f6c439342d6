#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "picture_header.h"

using namespace launcher;

namespace {

// A bitmap file of the given length whose headers claim the given info
// header size and pixel data offset.
std::string Bitmap(size_t length, uint32_t infoSize, uint32_t pixelOffset)
{
    std::string bytes(length, '\0');
    auto put = [&bytes](size_t at, uint32_t value) {
        for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    if (length >= 2) {
        bytes[0] = 'B';
        bytes[1] = 'M';
    }
    put(2, static_cast<uint32_t>(length));
    put(10, pixelOffset);
    put(14, infoSize);
    return bytes;
}

bool Fits(const std::string& bytes)
{
    return BitmapHeadersFit(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(PictureHeader, BitmapsMustHoldTheirHeaders)
{
    struct Case {
        size_t length;
        uint32_t infoSize, pixelOffset;
        bool fits;
    };
    const Case cases[] = {
        {14 + 40 + 64, 40, 54, true},      // a whole header and some pixels
        {14 + 40, 40, 54, true},           // pixels cut away: the loader copes
        {14 + 12 + 6, 12, 32, true},       // the old core header
        {20, 40, 54, false},               // cut inside the info header
        {14 + 40, 41, 55, false},          // info header claims more than there is
        {14 + 40 + 8, 40, 0xFFFFFFF0, false},  // pixels said to start past the end
        {14 + 40 + 8, 40, 20, false},      // pixels said to start inside the header
        {14 + 40 + 8, 4, 54, false},       // no header is that small
        {14 + 40 + 8, 0xFFFFFFFF, 54, false},
        {17, 40, 54, false},               // not even the header size is there
        {2, 40, 54, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fits(Bitmap(c.length, c.infoSize, c.pixelOffset)), c.fits)
            << c.length << " " << c.infoSize << " " << c.pixelOffset;
}

TEST(PictureHeader, OtherFormatsAreLeftToTheLoader)
{
    EXPECT_TRUE(Fits(""));
    EXPECT_TRUE(Fits("B"));
    EXPECT_TRUE(Fits("GIF89a"));
    EXPECT_TRUE(Fits(std::string("\xFF\xD8\xFF\xE0", 4)));
}

}  // namespace
