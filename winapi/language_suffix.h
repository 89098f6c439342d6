#pragma once
// The lookup of a language suffix (".enu", ".deu", ...) for a language
// identifier in a program's own table: the installer's and the launcher's
// tables differ on purpose, the rule of reading them does not. Portable.

#include <cstddef>

namespace winapi {

struct LanguageSuffixRow {
    unsigned id;  // a full identifier, or a primary language alone
    const char* suffix;
};

// The suffix of the first row whose identifier is the whole language
// identifier or its primary language (the low 10 bits); "" when none is.
// Rows of full identifiers therefore match only their own sublanguage and
// come before a row of their primary language.
template <std::size_t Count>
const char* LookUpLanguageSuffix(const LanguageSuffixRow (&rows)[Count], unsigned languageId)
{
    const unsigned language = languageId & 0xFFFFu;
    const unsigned primary = language & 0x3FFu;
    for (const LanguageSuffixRow& row : rows) {
        if (row.id == primary || row.id == language)
            return row.suffix;
    }
    return "";
}

}  // namespace winapi
