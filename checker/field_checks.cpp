/*
 * Checks a line's fields against a list of field kinds. It warns where a number is not plain
 * decimal, where a flag does not start with Y or N, and where text after the last field is never
 * read. CheckKeyFields builds that list from a key's shape, and CheckInlineComment warns on a
 * semicolon read as data and on an unpaired double quote.
 */
#include "checker/field_checks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/fields.h"

namespace qvcheck {

// An optional sign must be followed by at least one digit, so "-12" and "+3" pass while "", "-"
// and "1x" fail.
bool IsDecimal(std::string_view field)
{
    size_t at = 0;
    if (at < field.size() && (field[at] == '+' || field[at] == '-'))
        ++at;
    if (at == field.size())
        return false;
    for (; at < field.size(); ++at) {
        if (field[at] < '0' || field[at] > '9')
            return false;
    }
    return true;
}

void CheckFields(std::string_view value, const FieldSpec* specs, size_t count, TextAfterFields after,
                 const Place& place, Report& report)
{
    quorvex::FieldReader reader(value);
    // The loop stops when the specs or the value run out, so a short line gets no finding, and an
    // empty field is never reported.
    for (size_t i = 0; i < count && reader.HasMore(); ++i) {
        quorvex::Text field = reader.Take(specs[i].separator);
        std::string_view raw = quorvex::TrimBlanks(field.view());
        if (specs[i].kind == FieldKind::kNumber && !raw.empty() && !IsDecimal(raw)) {
            report.Add(Severity::kWarning, place, "bad-number",
                       std::string("the ") + specs[i].name + " \"" + std::string(raw) +
                           "\" is not a decimal number: it reads as " + std::to_string(quorvex::ParseNumber(raw)));
        } else if (specs[i].kind == FieldKind::kFlag && !raw.empty() && raw[0] != 'Y' && raw[0] != 'y' &&
                   raw[0] != 'N' && raw[0] != 'n') {
            report.Add(Severity::kWarning, place, "bad-flag",
                       std::string("the ") + specs[i].name + " \"" + std::string(raw) +
                           "\" is no Y/N flag: it reads as N (only a first letter Y means yes)");
        }
    }
    if (reader.HasMore() && after == TextAfterFields::kNeverRead) {
        report.Add(Severity::kWarning, place, "extra-text",
                   "the text \"" + std::string(quorvex::TrimBlanks(reader.Rest())) +
                       "\" after the last field is never read (a field that holds a comma must be in double quotes)");
    }
}

void CheckKeyFields(std::string_view value, std::string_view shape, const Place& place, Report& report)
{
    std::vector<FieldSpec> specs;
    TextAfterFields after = TextAfterFields::kNeverRead;
    // Each shape letter adds one comma-ended field, while the ignored-rest letter adds none and
    // lets trailing text pass.
    for (char letter : shape) {
        if (letter == quorvex::kShapeIgnoredRest) {
            after = TextAfterFields::kTakenByLine;
            continue;
        }
        FieldKind kind = letter == quorvex::kShapeNumber ? FieldKind::kNumber
                         : letter == quorvex::kShapeFlag ? FieldKind::kFlag
                                                         : FieldKind::kText;
        specs.push_back(FieldSpec{kind, ',', "field"});
    }
    CheckFields(value, specs.data(), specs.size(), after, place, report);
}

void CheckInlineComment(std::string_view line, const Place& place, Report& report)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ';' && !quoted && i > 0 && quorvex::IsBlank(line[i - 1])) {
            report.Add(Severity::kWarning, place, "inline-comment",
                       "\";\" after a value starts no comment: \"" + std::string(line.substr(i)) +
                           "\" is read as part of the line");
            return;
        }
    }
    size_t quotes = static_cast<size_t>(std::count(line.begin(), line.end(), '"'));
    if (quotes % 2 != 0)
        report.Add(Severity::kWarning, place, "unpaired-quote",
                   "a double quote without its pair is read as an ordinary character");
}

}  // namespace qvcheck
