/*
 * Writes and reads the change journal one line at a time. FormatJournalLine turns a JournalRecord
 * into its kind word followed by tab-separated fields, each escaped by AppendField. ParseJournal
 * checks the header, cuts the rest at each CR LF and hands each line to ParseLine. ParseLine
 * splits the line on tabs, decodes each field with DecodeField and checks the field count and
 * markers for its kind. Both directions share kKindNames and kRootNames, so changing a name there
 * changes what is written and what is accepted together. JournalFileName builds the journal's file
 * name from a product name.
 */
#include "ops/change_journal_line.h"

#include <cstdio>

namespace quorvex {

namespace {

// Ties each kind to its kind word and to the fewest fields ParseLine accepts after that word; a
// line with fewer parts is rejected before any field is decoded.
struct KindName {
    JournalKind kind;
    const char* name;
    size_t fields;  // after the kind word; a value line's own count is decided by its marker
};

constexpr KindName kKindNames[] = {
    {JournalKind::kFolder, "folder", 1},       {JournalKind::kFile, "file", 1},
    {JournalKind::kKept, "kept", 1},           {JournalKind::kBackup, "backup", 2},
    {JournalKind::kRestart, "restart", 2},     {JournalKind::kIni, "ini", 4},
    {JournalKind::kIniSection, "inisection", 2},
    {JournalKind::kRegistryKey, "regkey", 2},  {JournalKind::kRegistryValue, "regvalue", 4},
    {JournalKind::kLink, "link", 1},           {JournalKind::kGroup, "group", 1},
    {JournalKind::kLibrary, "library", 1},
};

// Indexed by JournalRoot's value: ParseRoot casts the index it finds to the enum, and
// FormatJournalLine indexes by the enum, so this order must follow the enum's order.
constexpr const char* kRootNames[] = {"HKCR", "HKCU", "HKLM", "HKU"};

constexpr std::string_view kHeader = "quorvex-journal 1\r\n";

// Appends a tab, then the field with each control byte, DEL and '%' written as '%' and two
// upper-case hex digits. For example, a tab (0x09) becomes %09 and '%' becomes %25, so a written
// field never holds a tab or line break. Bytes from 0x80 up pass unchanged.
void AppendField(std::string& line, std::string_view field)
{
    static const char kHex[] = "0123456789ABCDEF";
    line.push_back('\t');
    for (char c : field) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            line.push_back('%');
            line.push_back(kHex[byte >> 4]);
            line.push_back(kHex[byte & 15]);
        } else {
            line.push_back(c);
        }
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// False for a field with a stray '%' or a raw control byte: the line was
// not written by FormatJournalLine.
bool DecodeField(std::string_view field, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(field[i]);
        if (byte < 0x20 || byte == 0x7F)
            return false;
        if (field[i] != '%') {
            out.push_back(field[i]);
            continue;
        }
        // A '%' needs two characters after it: "%41" (size 3, i 0) decodes to 'A', while "%4"
        // fails here.
        if (i + 2 >= field.size())
            return false;
        // Lower-case hex digits are accepted as well, though AppendField writes only upper case.
        const int high = HexDigit(field[i + 1]);
        const int low = HexDigit(field[i + 2]);
        if (high < 0 || low < 0)
            return false;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

// Gives at least one part, so parts[0] always exists: n tabs give n+1 parts, empty ones included,
// and "file\t" gives "file" and "".
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            parts.push_back(line.substr(start));
            return parts;
        }
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// A decimal number of at most ten digits that fits 32 bits.
bool ParseType(std::string_view text, uint32_t& type)
{
    // At most ten digits keeps the value below 10^10, so the uint64_t cannot overflow.
    // "4294967296" has ten digits and is then rejected by the 32-bit check below.
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu)
        return false;
    type = static_cast<uint32_t>(value);
    return true;
}

bool ParseRoot(std::string_view text, JournalRoot& root)
{
    for (size_t i = 0; i < sizeof kRootNames / sizeof kRootNames[0]; ++i) {
        if (text == kRootNames[i]) {
            root = static_cast<JournalRoot>(i);
            return true;
        }
    }
    return false;
}

bool ParseLine(std::string_view line, JournalRecord& record)
{
    std::vector<std::string_view> parts = SplitTabs(line);
    const KindName* kind = nullptr;
    for (const KindName& entry : kKindNames) {
        if (parts[0] == entry.name)
            kind = &entry;
    }
    if (kind == nullptr || parts.size() < kind->fields + 1)
        return false;
    // Reset so that fields a kind does not use keep their defaults, which operator== compares as
    // well.
    record = JournalRecord();
    record.kind = kind->kind;
    std::string text;
    std::vector<std::string> fields;
    // Because every kind needs at least one field, fields[0] exists once the count check above has
    // passed.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (!DecodeField(parts[i], text))
            return false;
        fields.push_back(text);
    }
    // Every path names something: an empty one would be the current folder.
    if (record.kind != JournalKind::kRegistryKey && record.kind != JournalKind::kRegistryValue && fields[0].empty())
        return false;
    switch (record.kind) {
    case JournalKind::kBackup:
    case JournalKind::kRestart:
    case JournalKind::kIniSection:
        if (fields.size() != 2 || fields[1].empty())
            return false;
        record.path = fields[0];
        record.second = fields[1];
        return true;
    case JournalKind::kIni:
        // "-" alone means the key had no value; "=TEXT" keeps TEXT, and a bare "=" means the value
        // was empty text.
        if (fields.size() != 4 || fields[3].empty() || (fields[3][0] != '-' && fields[3][0] != '='))
            return false;
        if (fields[3][0] == '-' && fields[3].size() != 1)
            return false;
        record.path = fields[0];
        record.second = fields[1];
        record.third = fields[2];
        record.hadBefore = fields[3][0] == '=';
        if (record.hadBefore)
            record.before = fields[3].substr(1);
        return true;
    case JournalKind::kRegistryKey:
        if (fields.size() != 2 || !ParseRoot(fields[0], record.root) || fields[1].empty())
            return false;
        record.path = fields[1];
        return true;
    // kKindNames guarantees at least four fields here. Exactly four ending in "-" means the value
    // was absent. Otherwise there must be five fields, with "=TYPE" in decimal and the data,
    // possibly empty, in the fifth.
    case JournalKind::kRegistryValue: {
        if (!ParseRoot(fields[0], record.root) || fields[1].empty())
            return false;
        record.path = fields[1];
        record.second = fields[2];
        if (fields.size() == 4 && fields[3] == "-")
            return true;
        if (fields.size() != 5 || fields[3].size() < 2 || fields[3][0] != '=' ||
            !ParseType(std::string_view(fields[3]).substr(1), record.type))
            return false;
        record.hadBefore = true;
        record.before = fields[4];
        return true;
    }
    case JournalKind::kFolder:
    case JournalKind::kFile:
    case JournalKind::kKept:
    case JournalKind::kLink:
    case JournalKind::kGroup:
    case JournalKind::kLibrary: break;
    }
    // Each single-path kind takes exactly one field; an extra tab makes the line unreadable.
    if (fields.size() != 1)
        return false;
    record.path = fields[0];
    return true;
}

}  // namespace

// Compares every member, including those the record's kind does not use.
bool operator==(const JournalRecord& a, const JournalRecord& b)
{
    return a.kind == b.kind && a.path == b.path && a.second == b.second && a.third == b.third && a.root == b.root &&
           a.hadBefore == b.hadBefore && a.type == b.type && a.before == b.before;
}

std::string_view JournalHeader()
{
    return kHeader;
}

// Field order and markers per kind match what ParseLine checks. The root name is taken by indexing
// kRootNames with the enum's value.
std::string FormatJournalLine(const JournalRecord& record)
{
    std::string line;
    for (const KindName& entry : kKindNames) {
        if (entry.kind == record.kind)
            line = entry.name;
    }
    switch (record.kind) {
    case JournalKind::kBackup:
    case JournalKind::kRestart:
    case JournalKind::kIniSection:
        AppendField(line, record.path);
        AppendField(line, record.second);
        break;
    case JournalKind::kIni:
        AppendField(line, record.path);
        AppendField(line, record.second);
        AppendField(line, record.third);
        // An empty `before` is written as "=", which reads back as a value that was there with
        // empty text.
        AppendField(line, record.hadBefore ? "=" + record.before : std::string("-"));
        break;
    case JournalKind::kRegistryKey:
        AppendField(line, kRootNames[static_cast<int>(record.root)]);
        AppendField(line, record.path);
        break;
    case JournalKind::kRegistryValue:
        AppendField(line, kRootNames[static_cast<int>(record.root)]);
        AppendField(line, record.path);
        AppendField(line, record.second);
        if (record.hadBefore) {
            // Written in decimal so that ParseType can read it back; for example, type 4 becomes
            // "=4".
            AppendField(line, "=" + std::to_string(record.type));
            AppendField(line, record.before);
        } else {
            AppendField(line, "-");
        }
        break;
    case JournalKind::kFolder:
    case JournalKind::kFile:
    case JournalKind::kKept:
    case JournalKind::kLink:
    case JournalKind::kGroup:
    case JournalKind::kLibrary: AppendField(line, record.path); break;
    }
    line.append("\r\n");
    return line;
}

JournalReading ParseJournal(std::string_view content)
{
    JournalReading reading;
    // Without the exact header, nothing is read and `complete` stays false.
    if (content.substr(0, kHeader.size()) != kHeader)
        return reading;
    size_t at = kHeader.size();
    while (at < content.size()) {
        const size_t end = content.find('\n', at);
        // A line without its end was being written when the run died: the
        // change it announces was never begun.
        if (end == std::string_view::npos)
            return reading;
        std::string_view line = content.substr(at, end - at);
        // Each line must end in CR LF; a bare LF, or an empty line with nothing but LF, stops the
        // reading at that point.
        if (line.empty() || line.back() != '\r')
            return reading;
        line.remove_suffix(1);
        JournalRecord record;
        if (!ParseLine(line, record))
            return reading;
        reading.records.push_back(std::move(record));
        at = end + 1;
    }
    // Reached only when every byte after the header was read. A journal holding only its header is
    // complete with no records.
    reading.complete = true;
    return reading;
}

// Replaces each control byte and each reserved character with '_'. For example, "A/B. " becomes
// "A_B. ", then the trailing blank and dot become '_', giving "A_B__.qvj". An empty name gives
// "_.qvj".
std::string JournalFileName(std::string_view productName)
{
    std::string name;
    for (char c : productName) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool forbidden = byte < 0x20 || c == '<' || c == '>' || c == ':' || c == '"' || c == '/' ||
                               c == '\\' || c == '|' || c == '?' || c == '*';
        name.push_back(forbidden ? '_' : c);
    }
    // The platform drops blanks and dots at the end of a name.
    for (size_t i = name.size(); i > 0 && (name[i - 1] == ' ' || name[i - 1] == '.'); --i)
        name[i - 1] = '_';
    if (name.empty())
        name = "_";
    return name + ".qvj";
}

}  // namespace quorvex
