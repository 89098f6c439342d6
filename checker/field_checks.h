#pragma once
// Checks of a value field by field, the way the installer's field rule
// reads it: a number that is no decimal, a flag that is no Y/N, text after
// the last field that nothing reads; and a ";" after a value, which starts
// no comment.

#include <cstddef>
#include <string_view>

#include "checker/findings.h"

namespace qvcheck {

enum class FieldKind { kText, kNumber, kFlag };

// One field of a line form: what it holds, the delimiter that ends it, and
// its name in findings.
struct FieldSpec {
    FieldKind kind;
    char separator;
    const char* name;
};

// Whether the text after the last field is read at all.
enum class TextAfterFields {
    kNeverRead,    // nothing reads it: a finding
    kTakenByLine,  // the line or key takes it itself: not checked here
};

// An optional sign and digits, nothing else.
bool IsDecimal(std::string_view field);

void CheckFields(std::string_view value, const FieldSpec* specs, size_t count, TextAfterFields after,
                 const Place& place, Report& report);

template <size_t N>
void CheckFields(std::string_view value, const FieldSpec (&specs)[N], const Place& place, Report& report,
                 TextAfterFields after = TextAfterFields::kNeverRead)
{
    CheckFields(value, specs, N, after, place, report);
}

// The value of a key by the shape its reader declares (base/fields.h).
void CheckKeyFields(std::string_view value, std::string_view shape, const Place& place, Report& report);

// A ";" after a value and a double quote without its pair.
void CheckInlineComment(std::string_view line, const Place& place, Report& report);

}  // namespace qvcheck
