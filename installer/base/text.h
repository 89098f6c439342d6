#pragma once
// The installer's string value: 8-bit characters in the system code page.
// Portable: no Windows headers here.

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/lead_bytes.h"

namespace quorvex {

class Text {
public:
    // Formatted results are cut to this many characters (the terminating
    // zero of the historical 512-character buffer excluded).
    static constexpr size_t kFormatLimit = 511;

    Text() = default;
    Text(const char* text) : value_(text ? text : "") {}
    Text(const char* text, size_t length) : value_(text, length) {}
    Text(std::string_view text) : value_(text) {}
    Text(std::string text) : value_(std::move(text)) {}

    const char* c_str() const { return value_.c_str(); }
    const std::string& str() const { return value_; }
    std::string_view view() const { return value_; }
    size_t Length() const { return value_.size(); }
    bool IsEmpty() const { return value_.empty(); }
    char operator[](size_t index) const { return index < value_.size() ? value_[index] : '\0'; }
    char Last() const { return value_.empty() ? '\0' : value_.back(); }

    Text& Assign(std::string_view text) { value_.assign(text); return *this; }
    Text& Append(std::string_view text) { value_.append(text); return *this; }
    Text& Append(char c) { value_.push_back(c); return *this; }
    Text& operator+=(std::string_view text) { return Append(text); }
    Text& operator+=(const Text& text) { return Append(text.view()); }
    Text& operator+=(char c) { return Append(c); }
    void Clear() { value_.clear(); value_.shrink_to_fit(); }

    // Parts; counts and positions are clamped to the text.
    Text Left(size_t count) const;
    Text Right(size_t count) const;
    Text Mid(size_t start, size_t count = std::string::npos) const;

    // Positions, or -1 when not found.
    int Find(char c, size_t from = 0) const;
    int FindLast(char c) const;
    int Find(std::string_view part, size_t from = 0) const;
    bool Contains(std::string_view part) const { return Find(part) >= 0; }
    bool ContainsNoCase(std::string_view part) const;

    // Removes blanks (space, tab, line feed, vertical tab, form feed,
    // carriage return) at both ends.
    Text& Trim();
    Text Trimmed() const { Text copy(*this); copy.Trim(); return copy; }

    // Removes the first `count` characters and returns them.
    Text TakePrefix(size_t count);

    bool StartsWith(std::string_view prefix) const;
    bool StartsWithNoCase(std::string_view prefix) const;
    bool EqualsNoCase(std::string_view other) const;

    // printf-style formatting, cut to kFormatLimit characters.
    static Text Format(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;
    static Text FormatList(const char* format, va_list arguments);

    friend bool operator==(const Text& a, const Text& b) { return a.value_ == b.value_; }
    friend bool operator!=(const Text& a, const Text& b) { return a.value_ != b.value_; }
    friend Text operator+(const Text& a, std::string_view b) { Text r(a); r.Append(b); return r; }
    friend Text operator+(const Text& a, const Text& b) { Text r(a); r.Append(b.view()); return r; }
    friend Text operator+(const Text& a, char b) { Text r(a); r.Append(b); return r; }
    friend Text operator+(const Text& a, const char* b) { Text r(a); r.Append(std::string_view(b ? b : "")); return r; }

private:
    std::string value_;
};

// True for the six blank characters of the script format.
bool IsBlank(char c);

// The view without blanks at both ends.
std::string_view TrimBlanks(std::string_view text);

// Compares without regard to case (ASCII letters), as names in scripts and in
// the registry are compared.
bool EqualsNoCase(std::string_view a, std::string_view b);
// The text with ASCII capitals made small: a key under which names that
// compare equal without regard to case meet.
std::string LowerCaseKey(std::string_view text);
int FindNoCase(std::string_view text, std::string_view part);

// True for a name that stays in the folder it is joined to: not empty, not
// "." or "..", no path separator, drive or stream colon, wildcard, quote or
// control character. The characters are those of the code page whose lead
// bytes are given: the second byte of a double-byte character is none of
// them, whatever its value.
bool IsPlainFileName(std::string_view name, const LeadBytes& leadBytes);

// Appends one backslash to the folder unless it already ends in one, then
// the name.
Text JoinPath(const Text& folder, std::string_view name);

// Cuts a path at its last backslash: the folder part (without the
// backslash) and the name part.
Text FolderOf(const Text& path);
Text NameOf(const Text& path);

// True when the path is the folder itself or lies below it, compared
// without regard to case; backslashes at the folder's end do not count. An
// empty folder (or a bare root backslash) holds nothing.
bool IsPathInFolder(std::string_view path, std::string_view folder);

}  // namespace quorvex
