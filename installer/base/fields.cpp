/*
 * Splits and builds the separated fields of script lines. TakeField consumes one field from the
 * front of a view, and AppendField writes one back with quotes when needed. ParseNumber and
 * ParseFlag read field values.
 */
#include "base/fields.h"

#include <climits>

namespace quorvex {

Text TakeField(std::string_view& rest, char separator)
{
    size_t separatorAt = rest.find(separator);
    size_t openQuote = rest.find('"');
    // A quote counts only before the next separator. Text before it is dropped, and text after the
    // closing quote is appended untrimmed: `"a b"c ,x` with ',' gives `a bc ` and leaves `x`.
    if (openQuote != std::string_view::npos && (separatorAt == std::string_view::npos || openQuote < separatorAt)) {
        size_t closeQuote = rest.find('"', openQuote + 1);
        if (closeQuote != std::string_view::npos) {
            Text field(rest.substr(openQuote + 1, closeQuote - openQuote - 1));
            size_t nextSeparator = rest.find(separator, closeQuote + 1);
            if (nextSeparator != std::string_view::npos) {
                field.Append(rest.substr(closeQuote + 1, nextSeparator - closeQuote - 1));
                rest.remove_prefix(nextSeparator + 1);
            } else {
                rest = std::string_view();
            }
            return field;
        }
        // An unclosed quote is an ordinary character.
    }
    if (separatorAt == std::string_view::npos) {
        Text field(TrimBlanks(rest));
        rest = std::string_view();
        return field;
    }
    Text field(TrimBlanks(rest.substr(0, separatorAt)));
    rest.remove_prefix(separatorAt + 1);
    return field;
}

void AppendField(Text& line, const Text& field, char separator)
{
    bool needsQuotes = field.Find(separator) >= 0 || IsBlank(field[0]) || IsBlank(field.Last());
    // A field that holds a double quote is never quoted.
    if (needsQuotes && field.Find('"') < 0) {
        line.Append('"');
        line += field;
        line.Append('"');
    } else {
        line += field;
    }
}

int32_t ParseNumber(std::string_view field)
{
    size_t at = 0;
    while (at < field.size() && IsBlank(field[at]))
        ++at;
    bool negative = false;
    if (at < field.size() && (field[at] == '+' || field[at] == '-')) {
        negative = field[at] == '-';
        ++at;
    }
    int64_t value = 0;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
        value = value * 10 + (field[at] - '0');
        // Saturating at INT32_MAX + 1 lets "-2147483648" parse exactly, while "2147483648" and
        // longer clamp to INT32_MAX. A field with no digits gives 0.
        if (value > static_cast<int64_t>(INT32_MAX) + 1)
            value = static_cast<int64_t>(INT32_MAX) + 1;  // keep saturating
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool ParseFlag(std::string_view field)
{
    // Only the first character decides: "Yes" and "y" are true, and an empty field is false.
    return !field.empty() && (field.front() == 'Y' || field.front() == 'y');
}

Colour FieldReader::TakeColour()
{
    int red = TakeNumber();
    int green = TakeNumber();
    int blue = TakeNumber();
    return MakeColour(red, green, blue);
}

KeyLine SplitKeyLine(std::string_view line)
{
    KeyLine result;
    result.key = TakeField(line, '=');
    // The value is everything after the first "=", untrimmed. It is empty when the line has no
    // "=".
    result.value = line;
    return result;
}

}  // namespace quorvex
