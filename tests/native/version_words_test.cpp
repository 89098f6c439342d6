// The words of the version information viewer.
#include <gtest/gtest.h>

#include "ui/version_words.h"

namespace {

using namespace quorvex;

TEST(VersionWords, FileFlags)
{
    EXPECT_EQ(FileFlagsWords(0).str(), "No flags");
    EXPECT_EQ(FileFlagsWords(0x03).str(), "Debug Pre-release ");
    EXPECT_EQ(FileFlagsWords(0x3F).str(), "Debug Pre-release Patched Private Info Special ");
    // Bits outside the known six add nothing.
    EXPECT_EQ(FileFlagsWords(0x40).str(), "No flags");
    EXPECT_EQ(FileFlagsWords(0x24).str(), "Patched Special ");
}

TEST(VersionWords, OperatingSystems)
{
    struct Case {
        uint32_t os;
        const char* word;
    };
    const Case cases[] = {{0x00040004, "Windows-32 under Windows-NT"},
                          {0x00040000, "Windows NT"},
                          {0x00030003, "OS/2-32 PM-32"},
                          {0x00030000, "OS/2-32"},
                          {0x00020002, "OS/2-16 PM-16"},
                          {0x00020000, "OS/2-16"},
                          {0x00010004, "Windows-32 under DOS"},
                          {0x00010001, "Windows 3.0 or later under DOS"},
                          {0x00010000, "DOS"},
                          {0x00000004, "Unknown"},
                          {0x00050000, "Unknown"}};
    for (const Case& c : cases)
        EXPECT_EQ(OperatingSystemWord(c.os).str(), c.word) << std::hex << c.os;
}

TEST(VersionWords, TypesAndSubtypes)
{
    struct Case {
        uint32_t type, subtype;
        const char* value;
    };
    const Case cases[] = {
        {1, 0, "Application"},
        {1, 7, "Application"},
        {2, 0, "Dynamic-link library"},
        {3, 2, "Device driver (Keyboard)"},
        {3, 10, "Device driver (Communication)"},
        {3, 11, "Device driver (Unknown)"},
        {3, 0, "Device driver (Unknown)"},
        {4, 3, "Font (TrueType)"},
        {4, 9, "Font (Unknown)"},
        {5, 1234, "Virtual device (1234)"},
        {7, 0, "Static-link library"},
        {6, 0, "Unknown"},
        {0, 0, "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeValue(FileTypeWordsOf(c.type, c.subtype)).str(), c.value) << c.type << " " << c.subtype;
}

TEST(VersionWords, VersionNumbers)
{
    EXPECT_EQ(VersionNumberText(0x00010002, 0x00030004).str(), "1.2.3.4");
    EXPECT_EQ(VersionNumberText(0xFFFF0000, 0x0000FFFF).str(), "65535.0.0.65535");
}

}  // namespace
