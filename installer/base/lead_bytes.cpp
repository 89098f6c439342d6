/*
 * Finds single-byte characters and compares text without regard to case while stepping over
 * double-byte characters whole. LeadBytes::CharLength sets each step, so the second byte of a
 * double-byte character is never taken for a path character or an ASCII letter. A table is built
 * either from range pairs or from a known code page number.
 */
#include "base/lead_bytes.h"

namespace quorvex {

LeadBytes LeadBytes::FromRanges(const unsigned char* pairs, size_t count)
{
    LeadBytes table;
    // Each pair is a first and last lead byte. A pair of zeros ends the list early, and a lone
    // last byte when count is odd is ignored.
    for (size_t i = 0; i + 1 < count && (pairs[i] != 0 || pairs[i + 1] != 0); i += 2) {
        for (unsigned byte = pairs[i]; byte <= pairs[i + 1] && byte < 256; ++byte)
            table.lead_.set(byte);
    }
    return table;
}

LeadBytes LeadBytesOfCodePage(unsigned codePage)
{
    // The ranges the platform reports for these code pages (GetCPInfo).
    static const unsigned char kJapanese[] = {0x81, 0x9F, 0xE0, 0xFC};
    static const unsigned char kWholeUpperHalf[] = {0x81, 0xFE};
    switch (codePage) {
    case 932:
        return LeadBytes::FromRanges(kJapanese, sizeof kJapanese);
    case 936:
    case 949:
    case 950:
        return LeadBytes::FromRanges(kWholeUpperHalf, sizeof kWholeUpperHalf);
    default:
        return LeadBytes();
    }
}

// A single pass keeps the last match. For the bytes 'a' 83 5C '\' in code page 932, 83 starts a
// two-byte step, so 5C is passed over and the result is 3.
size_t FindLastCharacter(std::string_view text, char c, const LeadBytes& leadBytes)
{
    size_t found = std::string_view::npos;
    for (size_t at = 0; at < text.size(); at += leadBytes.CharLength(text, at)) {
        if (text[at] == c)
            found = at;
    }
    return found;
}

bool HasCharacter(std::string_view text, char c, const LeadBytes& leadBytes)
{
    for (size_t at = 0; at < text.size(); at += leadBytes.CharLength(text, at)) {
        if (text[at] == c)
            return true;
    }
    return false;
}

namespace {

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Equal byte counts are required first, so once `a` says a character takes two bytes, `b` also has
// those two bytes to compare.
bool EqualsNoCase(std::string_view a, std::string_view b, const LeadBytes& leadBytes)
{
    if (a.size() != b.size())
        return false;
    for (size_t at = 0; at < a.size();) {
        // The step length is judged on `a` alone. Where the bytes differ, the comparison fails
        // before the two texts could fall out of step.
        const size_t length = leadBytes.CharLength(a, at);
        if (length == 2) {
            // A double-byte character has no case: its second byte may be
            // an ASCII letter ("ア" 83 41, "ダ" 83 61) and is not folded.
            if (a.substr(at, 2) != b.substr(at, 2))
                return false;
        } else if (UpperAscii(a[at]) != UpperAscii(b[at])) {
            return false;
        }
        at += length;
    }
    return true;
}

}  // namespace quorvex
