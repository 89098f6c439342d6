/*
 * Implements the Text value and its free helpers: blank trimming, ASCII-only case-insensitive
 * comparison and search, slicing, printf-style formatting and backslash paths. Members wrap one
 * std::string, turn npos into -1 and clamp positions, so out-of-range parts come back empty or
 * whole. The path helpers build on FindLast and EqualsNoCase, and IsPlainFileName steps through
 * multibyte text by LeadBytes.
 */
#include "base/text.h"

#include <cstdio>

namespace quorvex {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

static char UpperAscii(char c)
{
    // Only a to z change, so bytes above 127 of the code page compare as they are.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    }
    return true;
}

std::string LowerCaseKey(std::string_view text)
{
    std::string key(text);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

int FindNoCase(std::string_view text, std::string_view part)
{
    if (part.size() > text.size())
        return -1;
    // An empty part matches at 0; text "abc" with part "BC" tries starts 0 and 1 and returns 1.
    for (size_t start = 0; start + part.size() <= text.size(); ++start) {
        if (EqualsNoCase(text.substr(start, part.size()), part))
            return static_cast<int>(start);
    }
    return -1;
}

Text Text::Left(size_t count) const
{
    return Text(value_.substr(0, count));
}

Text Text::Right(size_t count) const
{
    // Without this, a count past the length would make the start position wrap around; Right(10)
    // on "abc" gives "abc".
    if (count >= value_.size())
        return *this;
    return Text(value_.substr(value_.size() - count));
}

Text Text::Mid(size_t start, size_t count) const
{
    if (start >= value_.size())
        return Text();
    return Text(value_.substr(start, count));
}

int Text::Find(char c, size_t from) const
{
    size_t at = value_.find(c, from);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int Text::FindLast(char c) const
{
    size_t at = value_.rfind(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int Text::Find(std::string_view part, size_t from) const
{
    size_t at = value_.find(part, from);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool Text::ContainsNoCase(std::string_view part) const
{
    return FindNoCase(value_, part) >= 0;
}

Text& Text::Trim()
{
    // The end is found first, so an all-blank text gives start == end and an empty result.
    size_t end = value_.size();
    while (end > 0 && IsBlank(value_[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && IsBlank(value_[start]))
        ++start;
    value_ = value_.substr(start, end - start);
    return *this;
}

Text Text::TakePrefix(size_t count)
{
    Text prefix = Left(count);
    // Erases the prefix's real length, so a count beyond the text empties it without error.
    value_.erase(0, prefix.Length());
    return prefix;
}

bool Text::StartsWith(std::string_view prefix) const
{
    return value_.compare(0, prefix.size(), prefix) == 0 && value_.size() >= prefix.size();
}

bool Text::StartsWithNoCase(std::string_view prefix) const
{
    return value_.size() >= prefix.size() && quorvex::EqualsNoCase(std::string_view(value_).substr(0, prefix.size()), prefix);
}

bool Text::EqualsNoCase(std::string_view other) const
{
    return quorvex::EqualsNoCase(value_, other);
}

Text Text::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Text result = FormatList(format, arguments);
    va_end(arguments);
    return result;
}

Text Text::FormatList(const char* format, va_list arguments)
{
    char buffer[kFormatLimit + 1];
    // vsnprintf returns the full length the output would have had; 700 characters give 700, cut
    // below to 511, what the buffer holds before its zero. A negative return yields an empty Text.
    int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (written < 0)
        return Text();
    size_t length = static_cast<size_t>(written) < kFormatLimit ? static_cast<size_t>(written) : kFormatLimit;
    return Text(buffer, length);
}

Text JoinPath(const Text& folder, std::string_view name)
{
    Text joined(folder);
    // Last() gives a zero character on an empty folder, so JoinPath("", "a") is "\a".
    if (joined.Last() != '\\')
        joined.Append('\\');
    joined.Append(name);
    return joined;
}

Text FolderOf(const Text& path)
{
    int slash = path.FindLast('\\');
    // FolderOf("C:\A\b.txt") is "C:\A" and NameOf gives "b.txt"; a path without a backslash is all
    // name and no folder.
    return slash < 0 ? Text() : path.Left(static_cast<size_t>(slash));
}

Text NameOf(const Text& path)
{
    int slash = path.FindLast('\\');
    return slash < 0 ? path : path.Mid(static_cast<size_t>(slash) + 1);
}

bool IsPathInFolder(std::string_view path, std::string_view folder)
{
    while (!folder.empty() && folder.back() == '\\')
        folder.remove_suffix(1);
    if (folder.empty() || path.size() < folder.size() || !EqualsNoCase(path.substr(0, folder.size()), folder))
        return false;
    // Trailing backslashes were dropped, so "C:\A\" equals "C:\A"; the byte after the match must
    // be a backslash, so "C:\AB\x" is not in "C:\A".
    return path.size() == folder.size() || path[folder.size()] == '\\';
}

bool IsPlainFileName(std::string_view name, const LeadBytes& leadBytes)
{
    std::string_view trimmed = TrimBlanks(name);
    // Dot names are judged after trimming, so " .. " is rejected too.
    if (trimmed.empty() || trimmed == "." || trimmed == "..")
        return false;
    // Steps by whole characters, so a trail byte equal to a separator or wildcard is never tested.
    for (size_t at = 0; at < name.size(); at += leadBytes.CharLength(name, at)) {
        const char c = name[at];
        if (static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

}  // namespace quorvex
