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
    return Text::Format("%s,%d-%d:%s,%d:%s,%c,%c,%d", entry.displayText.c_str(), entry.diskNumber,
                        entry.sourceDirectoryNumber, entry.sourceName.c_str(), entry.destinationDirectoryNumber,
                        entry.destinationName.c_str(), entry.reserved ? 'Y' : 'N', entry.removeFlag ? 'Y' : 'N',
                        entry.copyMode);
}

Text CopyFolderFileLine(std::string_view fileName, int32_t diskNumber, int32_t sourceDirectoryNumber,
                        int32_t destinationDirectoryNumber, std::string_view rest)
{
    std::string name(fileName);
    std::string tail(rest);
    return Text::Format("%s,%d-%d:%s,%d:%s,%s", name.c_str(), diskNumber, sourceDirectoryNumber, name.c_str(),
                        destinationDirectoryNumber, name.c_str(), tail.c_str());
}

}  // namespace quorvex
