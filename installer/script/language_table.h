#pragma once
// The language table that maps the system's default language to the suffix
// of the language forms of script sections (".enu", ".deu", ...), and the
// language the installer's thread takes from it.
// Portable: the caller supplies the language identifier.

#include <cstdint>
#include <string_view>

namespace quorvex {

// The suffix for a language identifier; empty when the table has no row for
// it. A row matches the full identifier or its primary language; the first
// matching row wins.
std::string_view LanguageSuffixFor(uint16_t languageId);

// The language of the installer's thread (its locale, and so the language
// its resources are taken in) on a system whose default language is
// `systemLanguage`: the primary language with the default sublanguage, except
// that Chinese systems of the PRC and Singapore get Chinese (PRC), whose
// simplified characters their users read, rather than Chinese (Taiwan).
uint16_t ThreadLanguageFor(uint16_t systemLanguage);

}  // namespace quorvex
