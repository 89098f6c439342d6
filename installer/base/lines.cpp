/*
 * Appends each written text to one string, adding CR LF wherever a line ends.
 */
#include "base/lines.h"

namespace quorvex {

void StringLineSink::Write(std::string_view text, bool lineEnd)
{
    content_.append(text);
    if (lineEnd)
        content_.append("\r\n");
}

}  // namespace quorvex
