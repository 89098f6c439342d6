#pragma once
// The background window's drawing rules as data: gradient colours and band
// indexes, bevel shades, font heights and character sets, the pieces of the
// name line, the positions of the name and of the logo block. Portable.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/fields.h"

namespace quorvex {

// The gradient palette's colours: entry i of n goes from the top colour
// towards the bottom colour by i/n of the way, each channel truncated
// towards the top colour; the last entry stops one step short. No entries
// for n <= 0.
std::vector<Colour> GradientColours(Colour top, Colour bottom, int32_t steps);

// The palette index of the 4-pixel band starting at y: y x steps / height.
int32_t BandPaletteIndex(int32_t y, int32_t steps, int32_t height);
constexpr int32_t kBandHeight = 4;

// The three shades all bevels and the frame are drawn with.
struct BevelShades {
    Colour mid;
    Colour light;
    Colour dark;
};
BevelShades ShadesOf(Colour top, Colour bottom);

// A font height from the client height and a divisor: height / divisor for
// a positive divisor, else the divisor itself (a negative value asks the
// font mapper for that character height).
int32_t FontHeight(int32_t clientHeight, int32_t divisor);

// The character set of the default fonts for the system's default language:
// Shift-JIS for Japanese, Big5 for Chinese of Taiwan, Hong Kong and Macao,
// GB2312 for Chinese of the PRC and Singapore, else the default set.
constexpr uint8_t kDefaultCharacterSet = 1;
uint8_t NameCharacterSet(uint16_t languageId);

// The application name cut at every "@": each piece is drawn in the name
// font, and a piece ended by "@" is followed by the trade-mark mark.
struct NamePiece {
    std::string_view text;
    bool trademarkAfter = false;
};
std::vector<NamePiece> NamePieces(std::string_view name);

constexpr char kTrademarkMark[] = "TM  ";

// The left margin of the name and the logo block (5 % of the width), the
// top of the name and the logo block's distance from the bottom (6 % of the
// height), both truncated.
int32_t MarginX(int32_t clientWidth);
int32_t MarginY(int32_t clientHeight);

// Where the logo caption starts: after the picture and a quarter of its
// width again, or at the margin without a picture.
int32_t CaptionLeft(int32_t marginX, bool pictureShown, int32_t pictureWidth);

}  // namespace quorvex
