/*
 * Builds one log line from a time stamp and the event text.
 */
#include "base/log_line.h"

#include <cstdio>

namespace quorvex {

std::string FormatLogLine(const LogTime& time, std::string_view text)
{
    char stamp[40];
    // Each field is taken modulo its width, so the stamp stays 25 characters and fits the buffer.
    // A year of 12345 prints as 2345.
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u  ", time.year % 10000, time.month % 100,
                  time.day % 100, time.hour % 100, time.minute % 100, time.second % 100, time.milliseconds % 1000);
    std::string line(stamp);
    size_t textAt = line.size();
    for (char c : text)
        line.push_back(c == '\r' || c == '\n' ? ' ' : c);
    // Only the text's own trailing blanks go. textAt keeps the two blanks after the stamp.
    while (line.size() > textAt && line.back() == ' ')
        line.pop_back();
    line.append("\r\n");
    return line;
}

}  // namespace quorvex
