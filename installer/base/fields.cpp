#include "base/fields.h"

#include <climits>
#include <string>

namespace quorvex {

Text TakeField(std::string_view& rest, char separator)
{
    size_t separatorAt = rest.find(separator);
    size_t openQuote = rest.find('"');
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
    if (needsQuotes && field.Find('"') < 0) {
        line.Append('"');
        line += field;
        line.Append('"');
    } else {
        line += field;
    }
}

void FieldWriter::Separate(char separator)
{
    if (pending_ != '\0')
        line_.Append(pending_);
    pending_ = separator;
}

FieldWriter& FieldWriter::Field(const Text& field, char separator)
{
    Separate(separator);
    AppendField(line_, field, separator);
    return *this;
}

FieldWriter& FieldWriter::Word(std::string_view word, char separator)
{
    Separate(separator);
    line_.Append(word);
    return *this;
}

FieldWriter& FieldWriter::Number(int32_t value, char separator)
{
    Separate(separator);
    // Quoted like text where it holds its separator: a negative number
    // before "-".
    AppendField(line_, Text(std::to_string(value)), separator);
    return *this;
}

FieldWriter& FieldWriter::Flag(bool value, char separator)
{
    Separate(separator);
    line_.Append(value ? 'Y' : 'N');
    return *this;
}

FieldWriter& FieldWriter::Rest(std::string_view rest)
{
    Separate('\0');
    line_.Append(rest);
    return *this;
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
    result.value = line;
    return result;
}

}  // namespace quorvex
