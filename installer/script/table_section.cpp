/*
 * Writes one table section; an empty list writes no header, yet the closing empty line is always
 * written.
 */
#include "script/table_section.h"

namespace quorvex {

void WriteTableSection(LineSink& sink, std::string_view name, std::string_view languageSuffix,
                       const std::vector<Text>& lines)
{
    if (!lines.empty())
        sink.Line((Text("[") + name + languageSuffix + "]").view());
    for (const Text& line : lines)
        sink.Line(line.view());
    sink.Line("");
}

}  // namespace quorvex
