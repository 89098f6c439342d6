/*
 * Reads and writes one numbered table line: the number before "=", then only the first comma field
 * after it, kept both as text and as the path.
 */
#include "base/directory_entry.h"

#include "base/fields.h"

namespace quorvex {

DirectoryEntry ParseDirectoryEntry(std::string_view line)
{
    DirectoryEntry entry;
    FieldReader reader(line, '=');
    entry.number = reader.TakeNumber();
    std::string_view value = reader.Rest();
    entry.text = TakeField(value, ',');
    entry.path = entry.text;
    return entry;
}

Text FormatDirectoryEntry(const DirectoryEntry& entry)
{
    return Text::Format("%d=%s", entry.number, entry.text.c_str());
}

}  // namespace quorvex
