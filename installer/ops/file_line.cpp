#include "ops/file_entry.h"

#include <string>

#include "base/fields.h"

namespace quorvex {

FileEntry ParseFileLine(std::string_view line)
{
    FileEntry entry;
    FieldReader reader(line);
    // Each field is taken only while text remains, so the defaults of the
    // trailing fields survive a short line.
    if (reader.HasMore())
        entry.displayText = reader.Take(',');
    if (reader.HasMore())
        entry.diskNumber = reader.TakeNumber('-');
    if (reader.HasMore())
        entry.sourceDirectoryNumber = reader.TakeNumber(':');
    if (reader.HasMore())
        entry.sourceName = reader.Take(',');
    if (reader.HasMore())
        entry.destinationDirectoryNumber = reader.TakeNumber(':');
    if (reader.HasMore())
        entry.destinationName = reader.Take(',');
    if (reader.HasMore())
        entry.reserved = reader.TakeFlag(',');
    if (reader.HasMore())
        entry.removeFlag = reader.TakeFlag(',');
    if (reader.HasMore())
        entry.copyMode = reader.TakeNumber(',');
    return entry;
}

// The fields up to the destination name. Joined, not formatted: a long
// name must come back whole. Fields that hold their separator are quoted so
// that they read back as written.
static Text NamedFields(const Text& displayText, int32_t diskNumber, int32_t sourceDirectoryNumber,
                        const Text& sourceName, int32_t destinationDirectoryNumber, const Text& destinationName)
{
    Text line;
    AppendField(line, displayText, ',');
    line += Text::Format(",%d-%d:", diskNumber, sourceDirectoryNumber);
    AppendField(line, sourceName, ',');
    line += Text::Format(",%d:", destinationDirectoryNumber);
    AppendField(line, destinationName, ',');
    return line;
}

Text FormatFileLine(const FileEntry& entry)
{
    return NamedFields(entry.displayText, entry.diskNumber, entry.sourceDirectoryNumber, entry.sourceName,
                       entry.destinationDirectoryNumber, entry.destinationName) +
           Text::Format(",%c,%c,%d", entry.reserved ? 'Y' : 'N', entry.removeFlag ? 'Y' : 'N', entry.copyMode);
}

Text CopyFolderFileLine(std::string_view fileName, int32_t diskNumber, int32_t sourceDirectoryNumber,
                        int32_t destinationDirectoryNumber, std::string_view rest)
{
    Text name(fileName);
    // The flag fields of the CopyFolder line follow as they were written.
    return NamedFields(name, diskNumber, sourceDirectoryNumber, name, destinationDirectoryNumber, name) + "," + rest;
}

}  // namespace quorvex
