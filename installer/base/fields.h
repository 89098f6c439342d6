#pragma once
// The one field rule for all script values (TakeField) and the readers of
// numbers, Y/N flags and colours. Portable: no Windows headers here.

#include <cstdint>
#include <string_view>

#include "base/text.h"

namespace quorvex {

// Takes the next field from `rest` up to `separator` and advances `rest`
// past what was consumed. A double-quoted field may contain the separator.
Text TakeField(std::string_view& rest, char separator);

// Appends `field` so that TakeField reads it back unchanged: in double
// quotes when it holds the separator or begins or ends with a blank. A field
// holding a double quote cannot be quoted by the rule and is appended as it
// is.
void AppendField(Text& line, const Text& field, char separator = ',');

// Writes a line field by field, the mirror of FieldReader: each field is
// followed by the separator that ends it (none after the last), and a text
// field is quoted as AppendField quotes it. Lines of any length. Every
// record line is written with it.
class FieldWriter {
public:
    // A text field that the reader takes up to `separator`.
    FieldWriter& Field(const Text& field, char separator = ',');
    // A fixed word (a name from a table), written as it is.
    FieldWriter& Word(std::string_view word, char separator = ',');
    // A signed decimal number (quoted where it holds its separator).
    FieldWriter& Number(int32_t value, char separator = ',');
    // "Y" or "N".
    FieldWriter& Flag(bool value, char separator = ',');
    // The rest of a line, as it is.
    FieldWriter& Rest(std::string_view rest);

    const Text& Line() const { return line_; }

private:
    void Separate(char separator);

    Text line_;
    char pending_ = '\0';
};

// Decimal number: leading blanks, an optional sign, digits up to the first
// non-digit; no digits give 0. Values beyond 32 bits saturate.
int32_t ParseNumber(std::string_view field);

// True exactly when the first character is "Y" or "y".
bool ParseFlag(std::string_view field);

// Colour value red + 256 x green + 65536 x blue.
using Colour = uint32_t;
constexpr Colour MakeColour(int red, int green, int blue)
{
    return static_cast<Colour>(red & 0xFF) | (static_cast<Colour>(green & 0xFF) << 8) |
           (static_cast<Colour>(blue & 0xFF) << 16);
}
constexpr int ColourRed(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int ColourGreen(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ColourBlue(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// Reads the fields of one value left to right.
class FieldReader {
public:
    explicit FieldReader(std::string_view value, char separator = ',') : rest_(value), separator_(separator) {}

    // Some value text remains (optional fields are taken only then).
    bool HasMore() const { return !rest_.empty(); }
    std::string_view Rest() const { return rest_; }

    Text Take() { return TakeField(rest_, separator_); }
    Text Take(char separator) { return TakeField(rest_, separator); }
    int32_t TakeNumber() { return ParseNumber(Take().view()); }
    int32_t TakeNumber(char separator) { return ParseNumber(Take(separator).view()); }
    bool TakeFlag() { return ParseFlag(Take().view()); }
    bool TakeFlag(char separator) { return ParseFlag(Take(separator).view()); }
    // Three number fields red, green, blue, each taken modulo 256.
    Colour TakeColour();

private:
    std::string_view rest_;
    char separator_;
};

// The shape of a key's value as its reader takes it: one letter a field, in
// order (a colour is three numbers), and kShapeIgnoredRest last where the
// reader ignores any text after those fields. Key tables carry the shape
// beside each reader, for those who check what a value holds.
constexpr char kShapeText = 'T';
constexpr char kShapeNumber = 'N';
constexpr char kShapeFlag = 'F';
constexpr char kShapeIgnoredRest = '*';

// Splits a key line at its first "=" into key and value by the field rule.
struct KeyLine {
    Text key;
    std::string_view value;
};
KeyLine SplitKeyLine(std::string_view line);

}  // namespace quorvex
