/*
 * Turns a file's fixed version data into words. Most fields are looked up in small value-to-word
 * tables, and a value missing from its table reads "Unknown". Flags are tested bit by bit, the
 * subtype is read only for the types that have one, and version numbers are split into 16-bit
 * halves.
 */
#include "ui/version_words.h"

namespace quorvex {

namespace {

struct Word {
    uint32_t value;
    const char* text;
};

// A linear search that returns the first exact match.
const char* WordOf(const Word* words, size_t count, uint32_t value)
{
    for (size_t i = 0; i < count; ++i) {
        if (words[i].value == value)
            return words[i].text;
    }
    return "Unknown";
}

// Each word carries its trailing blank, so that set flags join up: 0x03 gives "Debug Pre-release
// ".
const Word kFlagWords[] = {{0x01, "Debug "}, {0x02, "Pre-release "}, {0x04, "Patched "},
                           {0x08, "Private "}, {0x10, "Info "}, {0x20, "Special "}};

// Matched as a whole value, so a combination not listed here reads "Unknown".
const Word kOsWords[] = {{0x00040004, "Windows-32 under Windows-NT"},
                         {0x00040000, "Windows NT"},
                         {0x00030003, "OS/2-32 PM-32"},
                         {0x00030000, "OS/2-32"},
                         {0x00020002, "OS/2-16 PM-16"},
                         {0x00020000, "OS/2-16"},
                         {0x00010004, "Windows-32 under DOS"},
                         {0x00010001, "Windows 3.0 or later under DOS"},
                         {0x00010000, "DOS"}};

const Word kTypeWords[] = {{1, "Application"}, {2, "Dynamic-link library"}, {3, "Device driver"},
                           {4, "Font"},        {5, "Virtual device"},       {7, "Static-link library"}};

const Word kDriverWords[] = {{1, "Printer"}, {2, "Keyboard"}, {3, "Language"}, {4, "Display"},
                             {5, "Mouse"},   {6, "Network"},  {7, "System"},   {8, "Installable"},
                             {9, "Sound"},   {10, "Communication"}};

const Word kFontWords[] = {{1, "Raster"}, {2, "Vector"}, {3, "TrueType"}};

// Takes the count from the array's own size.
template <size_t N>
const char* WordOf(const Word (&words)[N], uint32_t value)
{
    return WordOf(words, N, value);
}

}  // namespace

Text FileFlagsWords(uint32_t flags)
{
    Text words;
    for (const Word& word : kFlagWords) {
        // Bits outside the table are ignored: flags of 0x40 alone give "No flags".
        if ((flags & word.value) != 0)
            words.Append(word.text);
    }
    return words.IsEmpty() ? Text("No flags") : words;
}

Text OperatingSystemWord(uint32_t fileOs)
{
    return WordOf(kOsWords, fileOs);
}

FileTypeWords FileTypeWordsOf(uint32_t fileType, uint32_t fileSubtype)
{
    FileTypeWords words{WordOf(kTypeWords, fileType), Text()};
    // Types 3 and 4 name their subtype from a table, and type 5 shows it as a decimal number
    // (subtype 0x2A gives "42"). Every other type leaves the subtype empty.
    switch (fileType) {
    case 3:
        words.subtype = WordOf(kDriverWords, fileSubtype);
        break;
    case 4:
        words.subtype = WordOf(kFontWords, fileSubtype);
        break;
    case 5:
        words.subtype = Text::Format("%ld", static_cast<long>(fileSubtype));
        break;
    default:
        break;
    }
    return words;
}

Text FileTypeValue(const FileTypeWords& words)
{
    if (words.subtype.IsEmpty())
        return words.type;
    // Type "Device driver" with subtype "Printer" gives "Device driver (Printer)".
    return Text::Format("%s%s%s%s", words.type.c_str(), " (", words.subtype.c_str(), ")");
}

Text VersionNumberText(uint32_t mostSignificant, uint32_t leastSignificant)
{
    return Text::Format("%d.%d.%d.%d", static_cast<int>(mostSignificant >> 16), static_cast<int>(mostSignificant & 0xFFFF),
                        static_cast<int>(leastSignificant >> 16), static_cast<int>(leastSignificant & 0xFFFF));
}

}  // namespace quorvex
