/*
 * Computes the background window's colours and layout: gradient band colours and the band a row
 * falls in, bevel shades, font height, the character set for a name, its "@"-separated pieces,
 * margins and the caption's left edge.
 */
#include "ui/background_rules.h"

#include <algorithm>
#include <cstdlib>

namespace quorvex {

namespace {

int Step(int from, int to, int32_t index, int32_t steps)
{
    // Truncated towards the first colour: the magnitude is divided.
    const int64_t magnitude = static_cast<int64_t>(std::abs(to - from)) * index / steps;
    return to >= from ? from + static_cast<int>(magnitude) : from - static_cast<int>(magnitude);
}

}  // namespace

std::vector<Colour> GradientColours(Colour top, Colour bottom, int32_t steps)
{
    std::vector<Colour> colours;
    if (steps <= 0)
        return colours;
    colours.reserve(static_cast<size_t>(steps));
    // The first colour is top exactly and bottom itself is never reached, e.g. 0 to 255 in 2 steps
    // gives 0 and 127.
    for (int32_t i = 0; i < steps; ++i) {
        colours.push_back(MakeColour(Step(ColourRed(top), ColourRed(bottom), i, steps),
                                     Step(ColourGreen(top), ColourGreen(bottom), i, steps),
                                     Step(ColourBlue(top), ColourBlue(bottom), i, steps)));
    }
    return colours;
}

int32_t BandPaletteIndex(int32_t y, int32_t steps, int32_t height)
{
    if (height <= 0)
        return 0;
    // E.g. height 300 with 64 steps: row 150 falls in band 32.
    return static_cast<int32_t>(static_cast<int64_t>(y) * steps / height);
}

BevelShades ShadesOf(Colour top, Colour bottom)
{
    auto mid = [&](int (*channel)(Colour)) { return (channel(top) + channel(bottom)) / 2; };
    const int r = mid(ColourRed);
    const int g = mid(ColourGreen);
    const int b = mid(ColourBlue);
    // The shades are the channel mean, that mean doubled and capped at 255, and that mean halved,
    // in that order.
    return BevelShades{MakeColour(r, g, b), MakeColour(std::min(255, 2 * r), std::min(255, 2 * g), std::min(255, 2 * b)),
                       MakeColour(r / 2, g / 2, b / 2)};
}

int32_t FontHeight(int32_t clientHeight, int32_t divisor)
{
    return divisor > 0 ? clientHeight / divisor : divisor;
}

uint8_t NameCharacterSet(uint16_t languageId)
{
    // The primary language is the LANGID's low 10 bits, the sublanguage its high 6 bits.
    const int primary = languageId & 0x3FF;
    const int sub = languageId >> 10;
    if (primary == 0x11)
        return 128;  // Shift-JIS
    if (primary == 0x04) {
        if (sub == 1 || sub == 3 || sub == 5)
            return 136;  // Big5
        if (sub == 2 || sub == 4)
            return 134;  // GB2312
    }
    return kDefaultCharacterSet;
}

std::vector<NamePiece> NamePieces(std::string_view name)
{
    std::vector<NamePiece> pieces;
    while (!name.empty()) {
        const size_t mark = name.find('@');
        if (mark == std::string_view::npos) {
            pieces.push_back(NamePiece{name, false});
            break;
        }
        pieces.push_back(NamePiece{name.substr(0, mark), true});
        // A piece followed by "@" is marked true; "a@b" gives ("a", true), ("b", false), and a
        // trailing "@" adds no empty piece.
        name.remove_prefix(mark + 1);
    }
    return pieces;
}

int32_t MarginX(int32_t clientWidth)
{
    return static_cast<int32_t>(0.05 * clientWidth);
}

int32_t MarginY(int32_t clientHeight)
{
    return static_cast<int32_t>(0.06 * clientHeight);
}

int32_t CaptionLeft(int32_t marginX, bool pictureShown, int32_t pictureWidth)
{
    // E.g. margin 32 and a picture 100 wide: 32 + 100 + 25 = 157.
    return pictureShown ? marginX + pictureWidth + pictureWidth / 4 : marginX;
}

}  // namespace quorvex
