/*
 * Reads an INI entry from its comma-separated script line, writes it back as the uninstall
 * record's line, and works out the value to write and the file it goes into. Parse and RecordLine
 * use the same field order, so a record line reads back into the same entry.
 */
#include "base/fields.h"
#include "ops/ini_entry.h"

namespace quorvex {

// Each flag is read only while fields remain, so a line of five fields keeps every flag's default,
// removeFlag staying true.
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
    // Built by appending: a record line must not be cut at the formatting
    // limit.
    Text line;
    AppendField(line, file);
    line.Append(',');
    AppendField(line, section);
    line.Append(',');
    AppendField(line, key);
    // The number is written with the colon that Parse's TakeNumber(':') stops at; a directory
    // number of 3 gives ",3:".
    line += Text::Format(",%d:", directoryNumber);
    AppendField(line, value);
    // The flags follow Parse's order as Y or N; the defaults give ",N,N,Y,N".
    for (bool flag : {listWord, repeatedKey, removeFlag, removeNow}) {
        line.Append(',');
        line.Append(flag ? 'Y' : 'N');
    }
    return line;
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
    // A leading slash or backslash, or a drive colon as second character, keeps the name as given
    // ("C:\x.ini"); "win.ini" is joined to the Windows folder.
    bool absolute = file[0] == '\\' || file[0] == '/' || file[1] == ':';
    return absolute || file.IsEmpty() ? file : JoinPath(windowsFolder, file.view());
}

}  // namespace quorvex
