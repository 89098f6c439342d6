// Double-byte code pages: the lead-byte tables and the name checks that step
// over double-byte characters whole. The byte sequences are those of the
// code pages' own tables: "ソ" 83 5C, "ポ" 83 7C, "フ" 83 74, "ト" 83 67 in
// 932; "功" A5 5C, "成" A6 A8 in 950.
#include <gtest/gtest.h>

#include <string_view>

#include "base/lead_bytes.h"
#include "base/text.h"
#include "ops/shortcut_entry.h"

using namespace quorvex;

namespace {

TEST(LeadBytes, TablesOfTheDoubleByteCodePages)
{
    struct Case {
        unsigned codePage;
        unsigned char byte;
        bool lead;
    } cases[] = {
        {932, 0x80, false}, {932, 0x81, true}, {932, 0x9F, true}, {932, 0xA0, false}, {932, 0xB1, false},
        {932, 0xDF, false}, {932, 0xE0, true}, {932, 0xFC, true},  {932, 0xFD, false}, {932, 0x5C, false},
        {936, 0x80, false}, {936, 0x81, true}, {936, 0xFE, true},  {936, 0xFF, false}, {949, 0x81, true},
        {949, 0xFE, true},  {950, 0xA5, true}, {950, 0x81, true},  {950, 0xFF, false}, {950, 0x7C, false},
        {1252, 0x83, false}, {1252, 0xA5, false}, {437, 0x81, false}, {0, 0x81, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadBytesOfCodePage(c.codePage).IsLead(static_cast<char>(c.byte)), c.lead)
            << c.codePage << " " << static_cast<unsigned>(c.byte);
    EXPECT_TRUE(LeadBytesOfCodePage(932).IsDoubleByte());
    EXPECT_FALSE(LeadBytesOfCodePage(1252).IsDoubleByte());
    EXPECT_FALSE(LeadBytes().IsDoubleByte());
}

TEST(LeadBytes, RangesAsThePlatformReportsThem)
{
    const unsigned char pairs[] = {0x81, 0x9F, 0xE0, 0xFC, 0, 0, 0x40, 0x40};
    LeadBytes table = LeadBytes::FromRanges(pairs, sizeof pairs);
    EXPECT_TRUE(table.IsLead('\x81'));
    EXPECT_TRUE(table.IsLead('\xFC'));
    EXPECT_FALSE(table.IsLead('\xA0'));
    EXPECT_FALSE(table.IsLead('\x40')) << "read past the pair of zeros that ends the list";
}

TEST(LeadBytes, CharactersAreSteppedWhole)
{
    const LeadBytes japanese = LeadBytesOfCodePage(932);
    const std::string_view text("a\x83\x5C\\\x83", 5);
    EXPECT_EQ(japanese.CharLength(text, 0), 1u);
    EXPECT_EQ(japanese.CharLength(text, 1), 2u);
    EXPECT_EQ(japanese.CharLength(text, 3), 1u);
    EXPECT_EQ(japanese.CharLength(text, 4), 1u) << "a lead byte at the end stands alone";
    EXPECT_EQ(japanese.CharLength(std::string_view("\x83\0", 2), 0), 1u) << "nor is a zero a second byte";
    EXPECT_EQ(FindLastCharacter(text, '\\', japanese), 3u);
    EXPECT_EQ(FindLastCharacter(std::string_view("\x83\x5C"), '\\', japanese), std::string_view::npos);
    EXPECT_EQ(FindLastCharacter(std::string_view("\x83\x5C"), '\\', LeadBytes()), 1u);
    EXPECT_TRUE(HasCharacter("\x83\x5C|", '|', japanese));
    EXPECT_FALSE(HasCharacter("\x83\x7C", '|', japanese));
    EXPECT_TRUE(HasCharacter("\x83\x7C", '|', LeadBytes()));
}

TEST(LeadBytes, CaseFoldingLeavesDoubleByteCharacters)
{
    const LeadBytes japanese = LeadBytesOfCodePage(932);
    EXPECT_TRUE(EqualsNoCase("Pen\x83\x41", "PEN\x83\x41", japanese));
    EXPECT_FALSE(EqualsNoCase("\x83\x41", "\x83\x61", japanese)) << "ア and ダ";
    EXPECT_TRUE(EqualsNoCase("\x83\x41", "\x83\x61", LeadBytes()));
    EXPECT_FALSE(EqualsNoCase("a", "ab", japanese));
}

// Shortcut titles and other plain names, in each code page: the second
// bytes of "ソ", "ポ" and "功" are no separators there, and are in a
// single-byte code page.
TEST(LeadBytes, PlainFileNamesInEachCodePage)
{
    struct Case {
        std::string_view name;
        unsigned codePage;
        bool plain;
    } cases[] = {
        {"\x83\x79\x83\x93 \x83\x5C\x83\x74\x83\x67", 932, true},  // ペン ソフト
        {"\x83\x5C\x83\x74\x83\x67", 1252, false},
        {"\x83\x7C\x81\x5B\x83\x67", 932, true},  // ポート
        {"\x83\x7C\x81\x5B\x83\x67", 1252, false},
        {"\xA6\xA8\xA5\x5C", 950, true},  // 成功
        {"\xA6\xA8\xA5\x5C", 936, true},
        {"\xA6\xA8\xA5\x5C", 1252, false},
        {"\xA6\xA8\xA5\x5C", 932, false},  // A6 is no lead byte in 932
        {"\x83\x5C\\x", 932, false},       // a separator of its own
        {"\x83\x5C:", 932, false},
        {"\x83\x5C\x83", 932, true},
        {"Pen Tablet", 932, true},
        {"a|b", 950, false},
        {"..", 932, false},
        {"", 932, false},
    };
    for (const Case& c : cases) {
        const LeadBytes leadBytes = LeadBytesOfCodePage(c.codePage);
        EXPECT_EQ(IsPlainFileName(c.name, leadBytes), c.plain) << c.name << " in " << c.codePage;
        ShortcutEntry entry = ShortcutEntry::Parse((Text("pen.exe,") + c.name + ",0").view());
        if (!c.name.empty())
            EXPECT_EQ(entry.HasPlainTitle(leadBytes), c.plain) << c.name << " in " << c.codePage;
    }
}

}  // namespace
