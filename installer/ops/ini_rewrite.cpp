/*
 * Makes the text decisions for INI entries without touching any file: finding, adding and removing
 * words of a blank-separated list value, and building new file content with one repeated-key line
 * added to or taken out of a section. RewriteRepeatedKey splits the content into lines that keep
 * their own line ends, finds the section, its last non-blank line and the matching line, and then
 * rebuilds the content line by line, so every unchanged line keeps its exact bytes.
 */
#include "ops/ini_rewrite.h"

#include <vector>

namespace quorvex {

namespace {

// Only blank and tab separate words; a comma is part of a word.
bool IsListSeparator(char c)
{
    return c == ' ' || c == '\t';
}

// One line of the file: its text and the line end that followed it (empty
// for a last line without one).
struct Line {
    std::string_view text;
    std::string_view end;
};

// Each view points into content, so content must outlive the lines; "a\r\nb" gives {"a","\r\n"}
// and {"b",""}, and empty content gives no lines.
std::vector<Line> SplitLines(std::string_view content)
{
    std::vector<Line> lines;
    size_t at = 0;
    while (at < content.size()) {
        size_t newline = content.find('\n', at);
        if (newline == std::string_view::npos) {
            lines.push_back({content.substr(at), std::string_view()});
            break;
        }
        // A carriage return is taken off only right before a line feed; the newline > at test
        // keeps an empty "\n" line from looking before its own start.
        size_t textEnd = newline > at && content[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back({content.substr(at, textEnd - at), content.substr(textEnd, newline + 1 - textEnd)});
        at = newline + 1;
    }
    return lines;
}

// Any line beginning with '[' after trimming ends a section, even without a closing bracket.
bool IsSectionHeader(std::string_view text)
{
    text = TrimBlanks(text);
    return !text.empty() && text.front() == '[';
}

// Text after ']' is ignored, and names are compared trimmed and without case: "[ Fonts ] x"
// matches "fonts".
bool IsHeaderOf(std::string_view text, std::string_view section)
{
    text = TrimBlanks(text);
    if (text.empty() || text.front() != '[')
        return false;
    size_t close = text.find(']');
    if (close == std::string_view::npos)
        return false;
    return EqualsNoCase(TrimBlanks(text.substr(1, close - 1)), TrimBlanks(section));
}

// Both key and value must match, so a line of the same key with another value does not count and
// an add puts a further line beside it.
bool IsKeyLine(std::string_view text, std::string_view key, std::string_view value)
{
    size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return false;
    return EqualsNoCase(TrimBlanks(text.substr(0, equals)), TrimBlanks(key)) &&
           EqualsNoCase(TrimBlanks(text.substr(equals + 1)), TrimBlanks(value));
}

}  // namespace

// Stepping by CharLength lands only on character starts; for "abc def" and "def", start 4 has a
// blank before it and ends at the list's end, giving 4.
int FindListWord(std::string_view list, std::string_view word, const LeadBytes& leadBytes)
{
    if (word.empty())
        return -1;
    // Character by character: no second byte of a double-byte character is
    // a separator, nor the start of a word.
    for (size_t start = 0; start + word.size() <= list.size(); start += leadBytes.CharLength(list, start)) {
        if (start > 0 && !IsListSeparator(list[start - 1]))
            continue;
        size_t end = start + word.size();
        if (end < list.size() && !IsListSeparator(list[end]))
            continue;
        if (EqualsNoCase(list.substr(start, word.size()), word, leadBytes))
            return static_cast<int>(start);
    }
    return -1;
}

Text AddListWord(const Text& list, const Text& word, const LeadBytes& leadBytes)
{
    // An empty word is never added.
    if (word.IsEmpty() || FindListWord(list.view(), word.view(), leadBytes) >= 0)
        return list;
    // An empty list gets no blank in front of its first word.
    if (TrimBlanks(list.view()).empty())
        return word;
    // "a b" with "c" gives "a b c".
    return list + ' ' + word;
}

Text RemoveListWord(const Text& list, const Text& word, const LeadBytes& leadBytes)
{
    int at = FindListWord(list.view(), word.view(), leadBytes);
    if (at < 0)
        return list;
    // Removing "b" from "a b c": at is 2, giving "a " plus " c", so "a  c" keeps both blanks.
    return list.Left(static_cast<size_t>(at)) + list.view().substr(static_cast<size_t>(at) + word.Length());
}

bool RewriteRepeatedKey(std::string_view content, std::string_view section, std::string_view key,
                        std::string_view value, RepeatedLineChange change, std::string& rewritten)
{
    // Cleared first, so on any false return rewritten is empty.
    rewritten.clear();
    // A UTF-16 file would be corrupted by an 8-bit line.
    if (content.size() >= 2 && ((content[0] == '\xFF' && content[1] == '\xFE') ||
                                (content[0] == '\xFE' && content[1] == '\xFF')))
        return false;
    std::vector<Line> lines = SplitLines(content);
    size_t header = 0;
    // Only the first header of that name is used.
    while (header < lines.size() && !IsHeaderOf(lines[header].text, section))
        ++header;
    if (header == lines.size())
        return false;
    size_t sectionEnd = header + 1;
    // Starting at the header puts the new line straight after the header when the section has no
    // filled lines.
    size_t lastFilled = header;  // the line the added one follows
    // lines.size() stands for "no match"; only the first matching line is kept.
    size_t match = lines.size();
    for (; sectionEnd < lines.size() && !IsSectionHeader(lines[sectionEnd].text); ++sectionEnd) {
        if (!TrimBlanks(lines[sectionEnd].text).empty())
            lastFilled = sectionEnd;
        if (match == lines.size() && IsKeyLine(lines[sectionEnd].text, key, value))
            match = sectionEnd;
    }
    bool found = match < lines.size();
    // Adding a line already there, or removing one that is not, leaves nothing to change.
    if (found == (change == RepeatedLineChange::kAdd))
        return false;

    // Room for the added "key=value" and up to two line ends.
    rewritten.reserve(content.size() + key.size() + value.size() + 4);
    for (size_t index = 0; index < lines.size(); ++index) {
        if (change == RepeatedLineChange::kRemove && index == match)
            continue;
        rewritten.append(lines[index].text);
        // The new line follows the last filled line, so blank lines at the section's end stay
        // after it: "[S]\r\nk=1\r\n\r\n[T]" plus k=2 gives "[S]\r\nk=1\r\nk=2\r\n\r\n[T]".
        if (change == RepeatedLineChange::kAdd && index == lastFilled) {
            // A last line without line end gets one before the new line.
            rewritten.append(lines[index].end.empty() ? std::string_view("\r\n") : lines[index].end);
            rewritten.append(key);
            rewritten.append("=");
            rewritten.append(value);
            rewritten.append("\r\n");
        } else {
            rewritten.append(lines[index].end);
        }
    }
    return true;
}

}  // namespace quorvex
