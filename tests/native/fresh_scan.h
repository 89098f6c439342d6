#pragma once
// A section reading straight from the rules, scanning the whole text from
// the beginning for every read: the reference that the section index must
// match (native tests and the scanner fuzzer).
#include <string>
#include <string_view>
#include <vector>

#include "script/script_text.h"

namespace quorvex {

inline std::vector<std::string> FreshScan(std::string_view text, std::string_view name)
{
    std::vector<std::string> lines;
    ScriptCursor cursor(ScriptTextOf(text));
    bool inside = false;
    while (!cursor.IsNone()) {
        std::string_view line = MeaningfulLine(ReadScriptLine(cursor));
        if (line.empty())
            continue;
        std::string_view header;
        if (ParseSectionHeader(line, header)) {
            if (IsEndSectionName(header))
                break;
            inside = EqualsNoCase(header, name);
        } else if (inside) {
            lines.emplace_back(line);
        }
    }
    return lines;
}

}  // namespace quorvex
