// The words of the version information viewer. The expected words are
// written out here, value by value, as the viewer must show them: a wrong
// word in the viewer's own tables has to fail here.
#include <gtest/gtest.h>

#include <string>

#include "ui/version_words.h"

namespace {

using namespace quorvex;

// Each of the six low bits alone gives one word, and every word ends in a space, so words of
// several bits can follow one another with no separator; the trailing space is part of the
// expected text.
TEST(VersionWords, EachFlagHasItsWord)
{
    struct Case {
        uint32_t flags;
        const char* words;
    };
    // The values 0x01 through 0x20 are the six single bits in rising order, each set alone, so a
    // wrong word points at one bit.
    const Case cases[] = {
        {0x01, "Debug "},
        {0x02, "Pre-release "},
        {0x04, "Patched "},
        {0x08, "Private "},
        {0x10, "Info "},
        {0x20, "Special "},
    };
    // The flags print in hex on a failure, so the message names the bit at once.
    for (const Case& c : cases)
        EXPECT_EQ(FileFlagsWords(c.flags).str(), c.words) << std::hex << c.flags;
}

// Several bits give their words lowest bit first: 0x24 is 0x04 plus 0x20, so "Patched " comes
// before "Special ", and 0x3F lists all six words in table order.
TEST(VersionWords, FlagWordsFollowTheBitOrder)
{
    struct Case {
        uint32_t flags;
        const char* words;
    };
    // "No flags", without a trailing space, comes only when none of the six bits 0x01 to 0x20 is
    // set; 0x80000001 still shows "Debug " because its low bit is set, and its high bit adds
    // nothing.
    const Case cases[] = {
        {0x00, "No flags"},
        {0x03, "Debug Pre-release "},
        {0x3F, "Debug Pre-release Patched Private Info Special "},
        {0x24, "Patched Special "},
        {0x18, "Private Info "},
        // Bits outside the known six add nothing.
        {0x40, "No flags"},
        {0xFFFFFFC0u, "No flags"},
        {0x80000001u, "Debug "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileFlagsWords(c.flags).str(), c.words) << std::hex << c.flags;
}

// The value is matched as a whole, not as a base in the upper half plus a part in the lower half:
// 0x00010004 has words of its own, while 0x00040001, built from two parts that are known
// elsewhere, is "Unknown", as are the parts alone.
TEST(VersionWords, OperatingSystems)
{
    struct Case {
        uint32_t os;
        const char* word;
    };
    // Grouped by the base system, the combined values beside their parts.
    const Case cases[] = {{0x00010000, "DOS"},
                          {0x00010001, "Windows 3.0 or later under DOS"},
                          {0x00010004, "Windows-32 under DOS"},
                          {0x00020000, "OS/2-16"},
                          {0x00020002, "OS/2-16 PM-16"},
                          {0x00030000, "OS/2-32"},
                          {0x00030003, "OS/2-32 PM-32"},
                          {0x00040000, "Windows NT"},
                          {0x00040004, "Windows-32 under Windows-NT"},
                          // Anything else, parts alone and other pairings too.
                          {0x00000000, "Unknown"},
                          {0x00000001, "Unknown"},
                          {0x00000004, "Unknown"},
                          {0x00010002, "Unknown"},
                          {0x00040001, "Unknown"},
                          {0x00050000, "Unknown"},
                          {0xFFFFFFFFu, "Unknown"}};
    for (const Case& c : cases)
        EXPECT_EQ(OperatingSystemWord(c.os).str(), c.word) << std::hex << c.os;
}

// Types 1, 2 and 7 have a type word but no subtype word; 0, 6, 8 and 0xFFFFFFFF lie next to or far
// from the named types and all fall to "Unknown".
TEST(VersionWords, TypesWithoutSubtypes)
{
    struct Case {
        uint32_t type;
        const char* value;
    };
    const Case cases[] = {
        {1, "Application"},   {2, "Dynamic-link library"}, {7, "Static-link library"},
        {0, "Unknown"},       {6, "Unknown"},              {8, "Unknown"},
        {0xFFFFFFFFu, "Unknown"},
    };
    // The subtype is not shown for these, whatever it holds.
    for (const Case& c : cases) {
        // The subtypes 2 and 7 repeat type numbers and 1234 lies past any table, so any use of the
        // subtype for these types would show up in at least one of them.
        for (uint32_t subtype : {0u, 2u, 7u, 1234u}) {
            FileTypeWords words = FileTypeWordsOf(c.type, subtype);
            EXPECT_EQ(words.type.str(), c.value) << c.type;
            // With an empty subtype word, FileTypeValue gives the type word alone, with no
            // parentheses.
            EXPECT_TRUE(words.subtype.IsEmpty()) << c.type << " " << subtype;
            EXPECT_EQ(FileTypeValue(words).str(), c.value) << c.type << " " << subtype;
        }
    }
}

// Type 3 looks its subtype up by index: 1 to 10 have words, and 0 and everything past 10 give
// "Unknown"; the table runs to 12 so the two entries after "Communication" check the upper edge.
TEST(VersionWords, DeviceDriverSubtypes)
{
    const char* const words[] = {"Unknown", "Printer", "Keyboard", "Language", "Display", "Mouse",
                                 "Network", "System",  "Installable", "Sound", "Communication", "Unknown",
                                 "Unknown"};
    for (uint32_t subtype = 0; subtype < sizeof words / sizeof words[0]; ++subtype) {
        const std::string word = words[subtype];
        FileTypeWords found = FileTypeWordsOf(3, subtype);
        EXPECT_EQ(found.type.str(), "Device driver") << subtype;
        EXPECT_EQ(found.subtype.str(), word) << subtype;
        // FileTypeValue joins the two words as "type (subtype)", so subtype 1 gives "Device driver
        // (Printer)".
        EXPECT_EQ(FileTypeValue(found).str(), "Device driver (" + word + ")") << subtype;
    }
    // The largest subtype must still give "Unknown", not reach past the table.
    EXPECT_EQ(FileTypeValue(FileTypeWordsOf(3, 0xFFFFFFFFu)).str(), "Device driver (Unknown)");
}

// Type 4 has subtype words only for 1 to 3; 0, 4, 5 and the far value 9 all give "Unknown".
TEST(VersionWords, FontSubtypes)
{
    const char* const words[] = {"Unknown", "Raster", "Vector", "TrueType", "Unknown", "Unknown"};
    for (uint32_t subtype = 0; subtype < sizeof words / sizeof words[0]; ++subtype) {
        const std::string word = words[subtype];
        FileTypeWords found = FileTypeWordsOf(4, subtype);
        EXPECT_EQ(found.type.str(), "Font") << subtype;
        EXPECT_EQ(found.subtype.str(), word) << subtype;
        EXPECT_EQ(FileTypeValue(found).str(), "Font (" + word + ")") << subtype;
    }
    EXPECT_EQ(FileTypeValue(FileTypeWordsOf(4, 9)).str(), "Font (Unknown)");
}

// Type 5 puts the subtype in the parentheses as a decimal number, not a word; 0x7FFFFFFF checks
// that the largest signed 32-bit value prints in full.
TEST(VersionWords, VirtualDeviceShowsTheSubtypeNumber)
{
    struct Case {
        uint32_t subtype;
        const char* value;
    };
    const Case cases[] = {{0, "Virtual device (0)"},
                          {7, "Virtual device (7)"},
                          {1234, "Virtual device (1234)"},
                          {0x7FFFFFFF, "Virtual device (2147483647)"}};
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeValue(FileTypeWordsOf(5, c.subtype)).str(), c.value) << c.subtype;
}

// Each 32-bit word holds two 16-bit parts, high half first: 0x00050001 gives 5 and 1, and
// 0x0A280007 gives 0x0A28 = 2600 and 7, all joined by dots.
TEST(VersionWords, VersionNumbers)
{
    EXPECT_EQ(VersionNumberText(0x00010002, 0x00030004).str(), "1.2.3.4");
    // 0xFFFF in either half prints as 65535, with no sign, and the zero halves still print as 0.
    EXPECT_EQ(VersionNumberText(0xFFFF0000, 0x0000FFFF).str(), "65535.0.0.65535");
    EXPECT_EQ(VersionNumberText(0, 0).str(), "0.0.0.0");
    EXPECT_EQ(VersionNumberText(0x00050001, 0x0A280007).str(), "5.1.2600.7");
}

TEST(VersionWords, TextFieldsInLineOrder)
{
    struct Field {
        const char* label;
        const char* key;
    };
    const Field expected[] = {
        {"Comments", "Comments"},
        {"Company", "CompanyName"},
        {"Description", "FileDescription"},
        {"File version", "FileVersion"},
        {"Internal name", "InternalName"},
        {"Copyright", "LegalCopyright"},
        {"Trademarks", "LegalTrademarks"},
        {"Original name", "OriginalFilename"},
        {"Private build", "PrivateBuild"},
        {"Product name", "ProductName"},
        {"Product version", "ProductVersion"},
        {"Special build", "SpecialBuild"},
    };
    // ASSERT rather than EXPECT, because the loop below indexes both tables by the same i, and a
    // shorter kVersionFields would be read past its end.
    ASSERT_EQ(sizeof kVersionFields / sizeof kVersionFields[0], sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i) {
        // EXPECT_STREQ compares the text itself, since the table's pointers and these literals
        // need not point to the same storage.
        EXPECT_STREQ(kVersionFields[i].label, expected[i].label) << i;
        EXPECT_STREQ(kVersionFields[i].key, expected[i].key) << i;
    }
}

}  // namespace
