#include "base/fields.h"
#include "ops/ini_entry.h"

namespace quorvex {

IniEntry IniEntry::Parse(std::string_view line)
{
    IniEntry entry;
    FieldReader reader(line);
    entry.file = reader.Take();
    entry.section = reader.Take();
    entry.key = reader.Take();
    entry.directoryNumber = reader.TakeNumber(':');
    entry.value = reader.Take();
    if (reader.HasMore())
        entry.listWord = reader.TakeFlag();
    if (reader.HasMore())
        entry.repeatedKey = reader.TakeFlag();
    if (reader.HasMore())
        entry.removeFlag = reader.TakeFlag();
    if (reader.HasMore())
        entry.removeNow = reader.TakeFlag();
    return entry;
}

Text IniEntry::RecordLine() const
{
    return FieldWriter()
        .Field(file)
        .Field(section)
        .Field(key)
        .Number(directoryNumber, ':')
        .Field(value)
        .Flag(listWord)
        .Flag(repeatedKey)
        .Flag(removeFlag)
        .Flag(removeNow)
        .Line();
}

Text IniEntry::ComposedValue() const
{
    // A directory that resolved to no folder adds nothing.
    if (directory == nullptr || directory->path.IsEmpty())
        return value;
    return JoinPath(directory->path, value.view());
}

Text IniFilePath(const Text& file, const Text& windowsFolder)
{
    bool absolute = file[0] == '\\' || file[0] == '/' || file[1] == ':';
    return absolute || file.IsEmpty() ? file : JoinPath(windowsFolder, file.view());
}

}  // namespace quorvex
