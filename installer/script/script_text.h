#pragma once
// The setup script's text format: lines, comments, section headers, "[End]",
// and an index of section occurrences so that every section read costs only
// the size of that section. Portable: no Windows headers here.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text.h"

namespace quorvex {

// A position in a script text. A cursor that has passed the last line is
// "none".
class ScriptCursor {
public:
    ScriptCursor() = default;
    explicit ScriptCursor(std::string_view text) : at_(text.data()), end_(text.data() + text.size()), none_(false) {}
    bool IsNone() const { return none_; }

private:
    friend std::string_view ReadScriptLine(ScriptCursor& cursor);
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    bool none_ = true;
};

// The next raw line (not trimmed): the text up to the next carriage return or
// the end. The cursor moves past that carriage return and one line feed
// directly after it; after the last line it becomes none. A line feed alone
// does not end a line.
std::string_view ReadScriptLine(ScriptCursor& cursor);

// A script text ends at the end of the file or at the first NUL byte.
std::string_view ScriptTextOf(std::string_view bytes);

// The trimmed line, or an empty view for lines the reader skips (empty lines
// and ";" comments).
std::string_view MeaningfulLine(std::string_view rawLine);

// For a meaningful (trimmed) line: true when it is a section header, with its
// name. Everything from the first ";" on is cut before the brackets are
// checked; the name between the brackets is trimmed.
bool ParseSectionHeader(std::string_view line, std::string_view& name);

// The header that ends every scan of a text.
bool IsEndSectionName(std::string_view name);

// True when a header with that name (without regard to case) stands before
// the first "[End]". Scans the text from the beginning.
bool SectionExists(std::string_view text, std::string_view name);

// One script text (not owned) with the index of its sections, built in one
// pass. A section's occurrences are the bodies between its headers and the
// next header, in file order; nothing after the first "[End]" is indexed, so
// reading from the index is the same as scanning the text from the
// beginning.
class ScriptText {
public:
    explicit ScriptText(std::string_view bytes);
    // The text is not owned: a temporary would leave the index dangling.
    explicit ScriptText(std::string&&) = delete;
    explicit ScriptText(const char* bytes) : ScriptText(std::string_view(bytes)) {}
    ScriptText(const ScriptText&) = delete;
    ScriptText& operator=(const ScriptText&) = delete;

    std::string_view Content() const { return text_; }
    bool HasSection(std::string_view name) const { return Occurrences(name) != nullptr; }
    // The bodies of every occurrence of the section, in file order; null when
    // the section does not occur.
    const std::vector<std::string_view>* Occurrences(std::string_view name) const;

private:
    std::string_view text_;
    std::unordered_map<std::string, std::vector<std::string_view>> sections_;
};

// Calls `handle(line)` for every meaningful line of a section body.
template <typename Handler>
void ForEachSectionLine(std::string_view body, Handler&& handle)
{
    ScriptCursor cursor(body);
    while (!cursor.IsNone()) {
        std::string_view line = MeaningfulLine(ReadScriptLine(cursor));
        if (!line.empty())
            handle(line);
    }
}

}  // namespace quorvex
