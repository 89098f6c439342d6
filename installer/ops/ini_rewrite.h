#pragma once
// The text decisions of INI entries: words of space-separated list values
// and the repeated-key lines that the profile services cannot write.
// Portable: no Windows headers here.

#include <string>
#include <string_view>

#include "base/text.h"

namespace quorvex {

// Position of the first occurrence of `word` as a whole word of `list`
// (bounded by blanks or the ends of the value), compared without regard to
// case as the platform's upper-casing compares in the code page of the lead
// bytes (a double-byte character matches only itself, and a word never
// begins at its second byte); -1 when absent. A part of a longer word does
// not count.
int FindListWord(std::string_view list, std::string_view word, const LeadBytes& leadBytes);

// The list with the word appended after a blank; the list unchanged when
// the word is already there.
Text AddListWord(const Text& list, const Text& word, const LeadBytes& leadBytes);

// The list without the first occurrence of the word; the blank in front of
// it stays, the rest is kept as it was.
Text RemoveListWord(const Text& list, const Text& word, const LeadBytes& leadBytes);

enum class RepeatedLineChange { kAdd, kRemove };

// Adds the line `key=value` to `section` (after its last non-blank line)
// unless a line of that key with that value is there already, or removes
// the first such line. Keys, values and the section name are compared
// without regard to case and surrounding blanks. Every other byte of the
// content is kept, whatever the length of its lines. Returns false when
// nothing is to change (no such section, the line already there, or no
// line to remove) or when the content is UTF-16 text, which an 8-bit line
// would corrupt.
bool RewriteRepeatedKey(std::string_view content, std::string_view section, std::string_view key,
                        std::string_view value, RepeatedLineChange change, std::string& rewritten);

}  // namespace quorvex
