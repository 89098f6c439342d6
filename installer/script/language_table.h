#pragma once
// The language table that maps the system's default language to the suffix
// of the language forms of script sections (".enu", ".deu", ...). The
// language of the installer's thread is base/resource_language.h's.
// Portable: the caller supplies the language identifier.

#include <cstdint>
#include <string_view>

namespace quorvex {

// The suffix for a language identifier; empty when the table has no row for
// it. A row matches the full identifier or its primary language; the first
// matching row wins.
std::string_view LanguageSuffixFor(uint16_t languageId);

}  // namespace quorvex
