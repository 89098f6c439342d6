#pragma once
// The lead bytes of a double-byte code page (Japanese 932, Chinese 936 and
// 950, Korean 949): a lead byte and the byte after it are one character,
// and that second byte may be any of "\", "|", "@", "[" or a letter ("ソ" is
// 83 5C in code page 932, "ポ" 83 7C, "功" A5 5C in 950). Text inspected
// byte by byte for path characters or compared without regard to case steps
// over such characters whole, as the platform's character stepping does.
// Portable: no Windows headers here; the Windows side fills the table from
// the platform's own answer for the system code page.

#include <bitset>
#include <cstddef>
#include <string_view>

namespace quorvex {

class LeadBytes {
public:
    // A single-byte code page: no lead bytes.
    LeadBytes() = default;

    // The table of a code page, from pairs of first and last lead byte as
    // the platform reports them (ended by a pair of zeros or by `count`).
    static LeadBytes FromRanges(const unsigned char* pairs, size_t count);

    bool IsLead(char c) const { return lead_[static_cast<unsigned char>(c)]; }
    bool IsDoubleByte() const { return lead_.any(); }

    // The number of bytes of the character that begins at `at`: 2 for a lead
    // byte with a byte after it, else 1 (a lead byte at the end of the text
    // stands alone, as the platform steps over it).
    size_t CharLength(std::string_view text, size_t at) const
    {
        return IsLead(text[at]) && at + 1 < text.size() && text[at + 1] != '\0' ? 2 : 1;
    }

private:
    std::bitset<256> lead_;
};

// The table of a code page by its number: the double-byte code pages a
// medium for East Asian systems is written in (932, 936, 949, 950) have
// their lead-byte ranges; every other code page is single-byte.
LeadBytes LeadBytesOfCodePage(unsigned codePage);

// The position of the last character `c` (a single-byte character: never
// the second byte of a double-byte one), or npos.
size_t FindLastCharacter(std::string_view text, char c, const LeadBytes& leadBytes);

// True when `c` occurs as a character of its own in the text.
bool HasCharacter(std::string_view text, char c, const LeadBytes& leadBytes);

// Compares without regard to case the way the platform's upper-casing does
// in a double-byte code page: the ASCII letters of single-byte characters
// are folded, a double-byte character must match byte for byte.
bool EqualsNoCase(std::string_view a, std::string_view b, const LeadBytes& leadBytes);

}  // namespace quorvex
