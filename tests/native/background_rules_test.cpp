// The background window's drawing rules as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/background_rules.h"

namespace {

using namespace quorvex;

// Each expected colour fits first + (last − first) × i / steps with truncation: index 64 gives 128
// − 64 = 64 red and 255 − 100 = 155 blue, and the last colour is never reached.
TEST(BackgroundRules, GradientRunsFromTheTopColourAndStopsOneStepShort)
{
    const std::vector<Colour> colours = GradientColours(MakeColour(128, 128, 255), MakeColour(0, 0, 55), 128);
    ASSERT_EQ(colours.size(), 128u);
    EXPECT_EQ(colours[0], MakeColour(128, 128, 255));
    EXPECT_EQ(colours[64], MakeColour(64, 64, 155));
    // Truncated towards the first colour: 128 x 127 / 128 = 127, 200 x 127 / 128 = 198.
    EXPECT_EQ(colours[127], MakeColour(1, 1, 57));
}

// The change is truncated, not the sum: falling blue at step 1 is 10 − 3 = 7, where rounding the
// result down would give 6.
TEST(BackgroundRules, GradientTruncatesTowardsTheFirstColourInBothDirections)
{
    // Rising red 0 -> 10 and falling blue 10 -> 0 over 3 steps.
    const std::vector<Colour> colours = GradientColours(MakeColour(0, 5, 10), MakeColour(10, 5, 0), 3);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[1], MakeColour(3, 5, 7));
    EXPECT_EQ(colours[2], MakeColour(6, 5, 4));
}

// Zero or negative steps give no colours; one step gives only the first colour.
TEST(BackgroundRules, NoStepsNoGradient)
{
    EXPECT_TRUE(GradientColours(MakeColour(1, 2, 3), MakeColour(4, 5, 6), 0).empty());
    EXPECT_TRUE(GradientColours(MakeColour(1, 2, 3), MakeColour(4, 5, 6), -5).empty());
    EXPECT_EQ(GradientColours(MakeColour(1, 2, 3), MakeColour(4, 5, 6), 1), std::vector<Colour>({MakeColour(1, 2, 3)}));
}

// Each expected index fits y × steps / height truncated, e.g. 764 × 128 / 768 = 127.33 → 127 and
// 12 × 3 / 16 = 2.25 → 2; zero steps or zero height give 0.
TEST(BackgroundRules, BandIndexes)
{
    struct Case {
        int32_t y, steps, height, index;
    };
    const Case cases[] = {{0, 128, 768, 0},   {4, 128, 768, 0},  {764, 128, 768, 127}, {384, 128, 768, 64},
                          {100, 0, 768, 0},   {12, 3, 16, 2},    {0, 128, 0, 0},       {760, 1000000, 768, 989583}};
    for (const Case& c : cases)
        EXPECT_EQ(BandPaletteIndex(c.y, c.steps, c.height), c.index) << c.y << " " << c.steps << " " << c.height;
}

// mid averages the channels, (255 + 55) / 2 = 155; dark halves mid, 155 / 2 = 77; light adds the
// channels and holds each at 255. Halving truncates: (3 + 0) / 2 = 1 and 255 / 2 = 127.
TEST(BackgroundRules, Shades)
{
    const BevelShades defaults = ShadesOf(MakeColour(128, 128, 255), MakeColour(0, 0, 55));
    EXPECT_EQ(defaults.mid, MakeColour(64, 64, 155));
    EXPECT_EQ(defaults.light, MakeColour(128, 128, 255));  // 310 is held at 255
    EXPECT_EQ(defaults.dark, MakeColour(32, 32, 77));
    const BevelShades odd = ShadesOf(MakeColour(3, 0, 255), MakeColour(0, 1, 255));
    EXPECT_EQ(odd.mid, MakeColour(1, 0, 255));
    EXPECT_EQ(odd.dark, MakeColour(0, 0, 127));
}

// A positive divisor gives height / divisor truncated, 768 / 18 = 42.67 → 42; zero and negative
// values come back unchanged.
TEST(BackgroundRules, FontHeights)
{
    EXPECT_EQ(FontHeight(768, 10), 76);
    EXPECT_EQ(FontHeight(768, 18), 42);
    EXPECT_EQ(FontHeight(768, 30), 25);
    EXPECT_EQ(FontHeight(768, -20), -20);
    EXPECT_EQ(FontHeight(768, 0), 0);
}

// 0x0004 and 0x1804 share the low byte 0x04 with the mapped values yet give 1, so more than that
// byte decides the set.
TEST(BackgroundRules, CharacterSetsOfTheSystemLanguage)
{
    struct Case {
        uint16_t language;
        uint8_t set;
    };
    const Case cases[] = {{0x0411, 128}, {0x0404, 136}, {0x0C04, 136}, {0x1404, 136}, {0x0804, 134},
                          {0x1004, 134}, {0x0004, 1},   {0x1804, 1},   {0x0409, 1},   {0x0412, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(NameCharacterSet(c.language), c.set) << std::hex << c.language;
}

std::string Describe(const std::vector<NamePiece>& pieces)
{
    std::string text;
    for (const NamePiece& piece : pieces) {
        text += "[" + std::string(piece.text) + "]";
        if (piece.trademarkAfter)
            text += "TM";
    }
    return text;
}

// Each '@' closes a marked piece; trailing text becomes a piece only when it is non-empty, and
// "@@" leaves an empty marked piece between the two signs.
TEST(BackgroundRules, NamePiecesAtTheTradeMarkSigns)
{
    EXPECT_EQ(Describe(NamePieces("")), "");
    EXPECT_EQ(Describe(NamePieces("Tablet")), "[Tablet]");
    EXPECT_EQ(Describe(NamePieces("Pen@ Tablet")), "[Pen]TM[ Tablet]");
    EXPECT_EQ(Describe(NamePieces("Tablet@")), "[Tablet]TM");
    EXPECT_EQ(Describe(NamePieces("A@@B")), "[A]TM[]TM[B]");
    EXPECT_EQ(Describe(NamePieces("@")), "[]TM");
}

// Each X margin fits width / 20 truncated (1024 → 51, 19 → 0); with the flag set the caption
// starts at margin + width + 20, so 51 + 80 + 20 = 151, and without it at the margin.
TEST(BackgroundRules, MarginsAndCaptionStart)
{
    EXPECT_EQ(MarginX(1024), 51);
    EXPECT_EQ(MarginY(768), 46);
    EXPECT_EQ(MarginX(19), 0);
    EXPECT_EQ(CaptionLeft(51, true, 80), 151);
    EXPECT_EQ(CaptionLeft(51, true, 83), 154);
    EXPECT_EQ(CaptionLeft(51, false, 80), 51);
}

}  // namespace
