#pragma once
// The launcher's own table of language suffixes (shorter than the
// installer's: languages without a row get the empty suffix).

namespace launcher {

// The suffix (".deu", ...) for a language id, or "" when no row matches.
// A row matches the whole id or its primary language (low 10 bits); the
// first matching row wins, which is how the Chinese sublanguages are told
// apart before any primary-language row is reached.
const char* LanguageSuffixFor(unsigned languageId);

}  // namespace launcher
