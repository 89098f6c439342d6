/*
 * FormatLogLine turns a LogTime and a text into one log line: "YYYY-MM-DD hh:mm:ss.mmm", two
 * blanks, the text with its line breaks flattened, then CR LF.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/log_line.h"

using namespace quorvex;

namespace {

// The time fields are given in the order year, month, day, hour, minute, second, millisecond, as
// the expected lines show.
struct LogLineCase {
    LogTime time;
    const char* text;
    const char* line;
};

class LogLineTable : public testing::TestWithParam<LogLineCase> {};

TEST_P(LogLineTable, StampTwoBlanksTextAndCrLf)
{
    const LogLineCase& c = GetParam();
    EXPECT_EQ(FormatLogLine(c.time, c.text), c.line);
}

// A trailing CR LF is dropped, and each CR or LF inside the text becomes a blank: "two\r\nlines"
// gives "two  lines". Fields too wide keep their low digits: 123456 gives "3456", 100 seconds
// gives "00", and 12345 ms gives "345".
INSTANTIATE_TEST_SUITE_P(
    Lines, LogLineTable,
    testing::Values(
        LogLineCase{{2026, 12, 13, 5, 7, 9, 42}, "phase start-up", "2026-12-13 05:07:09.042  phase start-up\r\n"},
        LogLineCase{{1999, 1, 2, 23, 59, 59, 999}, "exit code 4", "1999-01-02 23:59:59.999  exit code 4\r\n"},
        LogLineCase{{2026, 1, 1, 0, 0, 0, 0}, "", "2026-01-01 00:00:00.000  \r\n"},
        // The platform's error texts end with a line break; one inside
        // would split the event.
        LogLineCase{{2026, 3, 4, 10, 11, 12, 5}, "error 5: Access denied.\r\n",
                    "2026-03-04 10:11:12.005  error 5: Access denied.\r\n"},
        LogLineCase{{2026, 3, 4, 10, 11, 12, 5}, "two\r\nlines\nhere", "2026-03-04 10:11:12.005  two  lines here\r\n"},
        // Out-of-range fields keep their width.
        LogLineCase{{123456, 123, 456, 789, 99, 100, 12345}, "x", "3456-23-56 89:99:00.345  x\r\n"}));

}  // namespace
