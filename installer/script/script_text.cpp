/*
 * Splits a script text into carriage-return lines, recognises comments and section headers, and
 * indexes each section's bodies so readers look a section up instead of rescanning. Every scan,
 * indexed or linear, ends at the first NUL byte and at the first "[End]" header; a header's body
 * runs from after its own line end to the start of the next header line.
 */
#include "script/script_text.h"

#include <algorithm>
#include <cstring>

namespace quorvex {

std::string_view ReadScriptLine(ScriptCursor& cursor)
{
    // A default-constructed or exhausted cursor only ever yields empty views.
    if (cursor.none_)
        return std::string_view();
    const char* start = cursor.at_;
    const void* carriageReturn = std::memchr(start, '\r', static_cast<size_t>(cursor.end_ - start));
    // With no further carriage return the rest is the last line, so an empty rest (an empty text,
    // or one ending in "\r" or "\r\n") still gives one empty line before the cursor becomes none.
    if (carriageReturn == nullptr) {
        cursor.none_ = true;
        cursor.at_ = cursor.end_;
        return std::string_view(start, static_cast<size_t>(cursor.end_ - start));
    }
    const char* lineEnd = static_cast<const char*>(carriageReturn);
    const char* next = lineEnd + 1;
    if (next < cursor.end_ && *next == '\n')
        ++next;
    cursor.at_ = next;
    return std::string_view(start, static_cast<size_t>(lineEnd - start));
}

std::string_view ScriptTextOf(std::string_view bytes)
{
    size_t nul = bytes.find('\0');
    return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

std::string_view MeaningfulLine(std::string_view rawLine)
{
    std::string_view line = TrimBlanks(rawLine);
    // Lines of blanks alone trim to empty, so they are skipped like comments.
    if (!line.empty() && line.front() == ';')
        return std::string_view();
    return line;
}

bool ParseSectionHeader(std::string_view line, std::string_view& name)
{
    // The cut happens even inside brackets, so "[a;b]" is no header, while "[]" is one with an
    // empty name.
    size_t comment = line.find(';');
    if (comment != std::string_view::npos)
        line = TrimBlanks(line.substr(0, comment));
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    name = TrimBlanks(line.substr(1, line.size() - 2));
    return true;
}

bool IsEndSectionName(std::string_view name)
{
    return EqualsNoCase(name, "End");
}

bool SectionExists(std::string_view text, std::string_view name)
{
    ScriptCursor cursor(ScriptTextOf(text));
    while (!cursor.IsNone()) {
        std::string_view line = MeaningfulLine(ReadScriptLine(cursor));
        std::string_view header;
        if (line.empty() || !ParseSectionHeader(line, header))
            continue;
        if (IsEndSectionName(header))
            return false;
        if (EqualsNoCase(header, name))
            return true;
    }
    return false;
}

ScriptText::ScriptText(std::string_view bytes) : text_(ScriptTextOf(bytes))
{
    // Large scripts have tens of thousands of sections: size the index once
    // instead of rehashing it again and again while it grows.
    sections_.reserve(static_cast<size_t>(std::count(text_.begin(), text_.end(), '[')));
    ScriptCursor cursor(text_);
    std::vector<std::string_view>* open = nullptr;  // the occurrence list of the current section
    const char* bodyStart = nullptr;
    auto closeBody = [&](const char* bodyEnd) {
        if (open != nullptr)
            open->emplace_back(bodyStart, static_cast<size_t>(bodyEnd - bodyStart));
        open = nullptr;
    };
    while (!cursor.IsNone()) {
        std::string_view raw = ReadScriptLine(cursor);
        std::string_view line = MeaningfulLine(raw);
        std::string_view name;
        if (line.empty() || !ParseSectionHeader(line, name))
            continue;
        // The previous body ends where this header's raw line starts, so it keeps its final line
        // end and any comment lines in it.
        closeBody(raw.data());
        // The body before "[End]" was closed just above; nothing after it is indexed.
        if (IsEndSectionName(name))
            return;
        // Headers whose names give the same LowerCaseKey share one list, so each repeat adds one
        // occurrence.
        open = &sections_[LowerCaseKey(name)];
        // The body starts after this header line and its line end.
        bodyStart = cursor.IsNone() ? text_.data() + text_.size() : raw.data() + raw.size();
        if (!cursor.IsNone()) {
            // Skip the carriage return (and a line feed after it).
            bodyStart = raw.data() + raw.size() + 1;
            if (bodyStart < text_.data() + text_.size() && *bodyStart == '\n')
                ++bodyStart;
        }
    }
    // The last open section runs to the end of the text; e.g. "[A]\r\nx\r\n[B]\r\ny" gives A the
    // body "x\r\n" and B the body "y".
    closeBody(text_.data() + text_.size());
}

const std::vector<std::string_view>* ScriptText::Occurrences(std::string_view name) const
{
    // Looked up with the same key function the constructor used, so a name matches however it was
    // stored.
    auto found = sections_.find(LowerCaseKey(name));
    return found == sections_.end() ? nullptr : &found->second;
}

}  // namespace quorvex
