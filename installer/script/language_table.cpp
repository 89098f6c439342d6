#include "script/language_table.h"

#include "winapi/language_suffix.h"

namespace quorvex {

namespace {

// Searched in this order: the full Chinese identifiers come before anything
// that could match their primary language, and Brazilian Portuguese before
// Portuguese.
constexpr winapi::LanguageSuffixRow kLanguageRows[] = {
    {1, ".ara"},      {0x0404, ".cht"}, {0x0C04, ".cht"}, {0x1404, ".cht"}, {0x0804, ".chs"},
    {0x1004, ".chs"}, {5, ".czc"},      {19, ".nld"},     {9, ".enu"},      {37, ".est"},
    {8, ".ell"},      {11, ".fin"},     {12, ".fra"},     {7, ".deu"},      {14, ".hng"},
    {33, ".ind"},     {16, ".ita"},     {17, ".jpn"},     {18, ".kor"},     {63, ".kzk"},
    {39, ".lth"},     {62, ".msl"},     {20, ".nor"},     {21, ".plk"},     {0x0416, ".bra"},
    {22, ".ptg"},     {24, ".rom"},     {25, ".rus"},     {10, ".esp"},     {26, ".srb"},
    {29, ".sve"},     {30, ".tha"},     {31, ".trk"},     {34, ".urk"},
};

}  // namespace

std::string_view LanguageSuffixFor(uint16_t languageId)
{
    return winapi::LookUpLanguageSuffix(kLanguageRows, languageId);
}

}  // namespace quorvex
