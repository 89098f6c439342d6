/*
 * Checks a loaded script's bytes as a whole, outside any reading. It looks for byte order marks,
 * UTF-16, a zero byte followed by real text, a bare line feed and byte pairs that look like UTF-8.
 * It then goes line by line for lines after [End] and lines that begin with "[" but are no header.
 * Each finding names the file and the editor line of its offset.
 */
#include "checker/text_checks.h"

#include "script/script_text.h"

namespace qvcheck {

namespace {

// Character by character in the script's code page: a double-byte
// character of an East Asian code page is no UTF-8, whatever its bytes.
bool LooksLikeUtf8(std::string_view bytes, const quorvex::LeadBytes& leadBytes, size_t& at)
{
    // The loop steps by whole characters so that a trail byte of a double-byte character is never
    // tested, and it stops one byte early because a pair is needed.
    for (size_t i = 0; i + 1 < bytes.size(); i += leadBytes.CharLength(bytes, i)) {
        if (leadBytes.IsLead(bytes[i]))
            continue;
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        unsigned char next = static_cast<unsigned char>(bytes[i + 1]);
        // A byte from C2 to F4 followed by one from 80 to BF begins a UTF-8 sequence; one such
        // pair is enough, for example C3 A9.
        if (c >= 0xC2 && c <= 0xF4 && next >= 0x80 && next <= 0xBF) {
            at = i;
            return true;
        }
    }
    return false;
}

}  // namespace

void CheckWholeFile(const TextFile& file, const quorvex::LeadBytes& leadBytes, Report& report)
{
    const std::string& bytes = file.bytes;
    auto add = [&](Severity severity, size_t offset, const char* code, const std::string& message) {
        report.Add(severity, file.name, file.LineAt(offset), code, message);
    };
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        add(Severity::kError, 0, "byte-order-mark",
            "the file begins with a UTF-8 byte order mark: its first line is not read as written (save the script "
            "as 8-bit text without a mark)");
    if (bytes.size() >= 2 && (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0))
        add(Severity::kError, 0, "utf16",
            "the file is UTF-16 text: the installer reads 8-bit text and stops at its first zero byte");
    size_t nul = bytes.find('\0');
    // Only a zero byte with something other than zero bytes after it, once the blanks are trimmed,
    // is reported.
    if (nul != std::string::npos && quorvex::TrimBlanks(std::string_view(bytes).substr(nul)).find_first_not_of(
                                        std::string_view("\0", 1)) != std::string_view::npos)
        add(Severity::kError, nul, "nul-byte", "a zero byte ends the text here: nothing after it is read");
    std::string_view text = quorvex::ScriptTextOf(bytes);
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the first bare line feed is reported, and the line it begins is the one named.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            add(Severity::kError, i + 1, "line-feed-only",
                "this line follows a line feed without a carriage return: the installer reads it as part of the "
                "line before (save the script with CR LF line ends)");
            break;
        }
    }
    size_t utf8 = 0;
    if (LooksLikeUtf8(text, leadBytes, utf8))
        add(Severity::kWarning, utf8, "utf8",
            "UTF-8 characters: the installer reads the script in the system code page, where they show as other "
            "characters");
    quorvex::ScriptCursor cursor(text);
    bool ended = false;
    bool reportedAfterEnd = false;
    while (!cursor.IsNone()) {
        std::string_view raw = quorvex::ReadScriptLine(cursor);
        std::string_view line = quorvex::MeaningfulLine(raw);
        if (line.empty())
            continue;
        // The offset is taken from the start of the whole file's bytes, which is what LineAt
        // counts from.
        size_t offset = static_cast<size_t>(line.data() - bytes.data());
        std::string_view name;
        bool header = quorvex::ParseSectionHeader(line, name);
        if (ended) {
            // After [End], only the first header or "=" line is reported, and later lines are
            // skipped without any check.
            if (!reportedAfterEnd && (header || line.find('=') != std::string_view::npos)) {
                add(Severity::kWarning, offset, "after-end",
                    "this line stands after [End]: the installer never reads it");
                reportedAfterEnd = true;
            }
            continue;
        }
        if (header && quorvex::IsEndSectionName(name)) {
            ended = true;
            continue;
        }
        // A "[" line that fails to parse as a header is flagged only before [End].
        if (!header && line.front() == '[')
            add(Severity::kWarning, offset, "not-a-header",
                "this line begins with \"[\" but is no section header (it must end with \"]\"): it is read as a "
                "line of the section above");
    }
}

}  // namespace qvcheck
