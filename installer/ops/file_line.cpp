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

Text FormatFileLine(const FileEntry& entry)
{
    return FieldWriter()
        .Field(entry.displayText)
        .Number(entry.diskNumber, '-')
        .Number(entry.sourceDirectoryNumber, ':')
        .Field(entry.sourceName)
        .Number(entry.destinationDirectoryNumber, ':')
        .Field(entry.destinationName)
        .Flag(entry.reserved)
        .Flag(entry.removeFlag)
        .Number(entry.copyMode)
        .Line();
}

Text CopyFolderFileLine(std::string_view fileName, int32_t diskNumber, int32_t sourceDirectoryNumber,
                        int32_t destinationDirectoryNumber, std::string_view rest)
{
    Text name(fileName);
    return FieldWriter()
        .Field(name)
        .Number(diskNumber, '-')
        .Number(sourceDirectoryNumber, ':')
        .Field(name)
        .Number(destinationDirectoryNumber, ':')
        .Field(name)
        .Rest(rest)
        .Line();
}

}  // namespace quorvex
