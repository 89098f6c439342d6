#pragma once
// The line form of the installation log: a local time stamp, two blanks and
// the event text, ended by CR LF. Portable.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

struct LogTime {
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    unsigned milliseconds = 0;
};

// "YYYY-MM-DD HH:MM:SS.mmm  text\r\n". A line break inside the text (the
// platform's error texts end with one) becomes a blank and blanks at its
// end go, so that every event stays one line.
std::string FormatLogLine(const LogTime& time, std::string_view text);

}  // namespace quorvex
