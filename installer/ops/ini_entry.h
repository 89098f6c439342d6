#pragma once
// One INI line of an install item: a value put into an INI-format file at
// installation and taken out again at removal, as a plain key, as a word of
// a space-separated list, or as a further line of a repeated key.
// The line form is portable (ini_line.cpp); applying and reverting are
// Windows code (ini_entry.cpp).

#include <cstdint>
#include <string_view>

#include "base/text.h"
#include "base/directory_entry.h"

namespace quorvex {

// Notes each change before it is made (ops/change_journal.h); a removal
// passes a closed one.
class ChangeJournal;

struct IniEntry {
    Text file;  // a name without folder refers to the Windows folder
    Text section;
    Text key;
    int32_t directoryNumber = 0;
    Text value;
    bool listWord = false;     // add the value as a word of a space-separated list
    bool repeatedKey = false;  // add a further line with the same key
    bool removeFlag = true;    // take the value out again at removal
    bool removeNow = false;    // at installation, take the value out instead
    // Linked after reading to the directory of that number, if any; its
    // resolved path is put in front of the value.
    const DirectoryEntry* directory = nullptr;

    // Parses "file,section,key,number:value,list,repeat,remove,remove-now".
    // Never fails: missing fields keep their defaults.
    static IniEntry Parse(std::string_view line);

    // The line written into the uninstall record.
    Text RecordLine() const;

    // The linked directory's path joined with the value, or the value.
    Text ComposedValue() const;

    bool NamesKey() const { return !file.IsEmpty() && !section.IsEmpty() && !key.IsEmpty(); }
};

// The file an entry names: a relative name is taken in the Windows folder,
// as the profile services take it.
Text IniFilePath(const Text& file, const Text& windowsFolder);

// Installation: sets the key, adds the list word or the repeated line, or
// with the remove-now flag sets the remove flag and reverts instead. False
// only when a file could not be read or written; the INI phase goes on
// regardless.
bool ApplyIniEntry(IniEntry& entry, ChangeJournal& journal);

// Removal (when the remove flag is set): deletes the key, takes the list
// word out, or takes the repeated line out.
bool RevertIniEntry(const IniEntry& entry, ChangeJournal& journal);

}  // namespace quorvex
