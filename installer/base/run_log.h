#pragma once
// The installation log that the "LOG:" switch asks for: one line per event
// (base/log_line.h), appended to the named file and handed to the system
// at once, so that a run that dies leaves what it did. Process-wide and
// open at most once; without an open log every call does nothing, so the
// layers log without asking first.

#include <string_view>

#include "base/text.h"

namespace quorvex {

// Opens the file for appending (creating it); false when it cannot be
// opened, or when it is a link, a second name of another file, or lies
// behind a folder link: the run then goes on without a log.
[[nodiscard]] bool OpenRunLog(const Text& path);
void CloseRunLog();
bool RunLogOpen();

// One event.
void LogEvent(std::string_view text);
inline void LogEvent(const char* text)
{
    LogEvent(std::string_view(text));
}
inline void LogEvent(const Text& text)
{
    LogEvent(text.view());
}
// The start of a phase of the run: "phase <name>".
void LogPhase(std::string_view name);

// The platform's text for a system error code, with its number; for the
// last error of the calling thread by default.
Text SystemErrorText(unsigned long code);
Text LastErrorText();

// "yes" or "no".
inline const char* YesNo(bool value)
{
    return value ? "yes" : "no";
}

}  // namespace quorvex
