/*
 * Holds the launcher's suffix rows and answers lookups through the shared winapi table search.
 */
#include "language_table.h"

#include "winapi/language_suffix.h"

namespace launcher {

namespace {

// Order matters: the Chinese rows are whole ids and come first.
constexpr winapi::LanguageSuffixRow kSuffixRows[] = {
    {0x0404, ".cht"}, {0x0C04, ".cht"}, {0x1404, ".cht"}, {0x0804, ".chs"}, {0x1004, ".chs"},
    {0x0007, ".deu"}, {0x000A, ".esp"}, {0x000C, ".fra"}, {0x0010, ".ita"}, {0x0011, ".jpn"},
    {0x0012, ".kor"}, {0x0015, ".plk"}, {0x0001, ".ara"}, {0x000B, ".fin"}, {0x0008, ".ell"},
    {0x0021, ".ind"}, {0x0018, ".rom"}, {0x0019, ".rus"}, {0x001D, ".sve"}, {0x001E, ".tha"},
    {0x001F, ".trk"}, {0x003E, ".msl"}, {0x0013, ".nld"}, {0x0014, ".nor"}, {0x0009, ".enu"},
    {0x0016, ".ptg"},
};

}  // namespace

const char* LanguageSuffixFor(unsigned languageId)
{
    // For example, 0x0407 matches no whole id in the table, but its low 10 bits, 0x0007, match the
    // ".deu" row.
    return winapi::LookUpLanguageSuffix(kSuffixRows, languageId);
}

}  // namespace launcher
