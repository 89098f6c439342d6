#include "ops/ini_entry.h"

#include <windows.h>

#include <string>

#include "base/files.h"
#include "base/profile_values.h"
#include "base/system_lead_bytes.h"
#include "ops/change_journal.h"
#include "ops/ini_rewrite.h"

namespace quorvex {

namespace {

// The scratch file of a rewrite, in the Windows folder.
constexpr char kScratchName[] = "TEMP0000.TMP";

bool WriteProfileValue(const Text& path, const Text& section, const Text& key, const char* value,
                       ChangeJournal& journal)
{
    if (!journal.NoteIniValue(path, section, key))
        return false;
    return WriteProfileText(path, section, key, value);
}

// Rewrites the file with the repeated-key line added or removed. The new
// content goes to the scratch file first, and only a complete scratch file
// replaces the original, so that a failure leaves the original as it was.
bool RewriteIniFile(const Text& path, const IniEntry& entry, RepeatedLineChange change, ChangeJournal& journal)
{
    FlushProfile(path);
    std::string content;
    if (!ReadFileContent(path, content))
        return false;
    std::string rewritten;
    if (!RewriteRepeatedKey(content, entry.section.view(), entry.key.view(), entry.ComposedValue().view(), change,
                            rewritten))
        return true;
    Text scratch = JoinPath(WindowsFolder(), kScratchName);
    // Repeated keys are lines of their own that no single value holds: the
    // whole file is kept.
    if (!journal.KeepBackupOf(path, FileChange::kEditedInPlace))
        return false;
    if (!WriteFileContent(scratch, rewritten) || !ReplaceFileWhole(path, scratch)) {
        DeleteFileForced(scratch);
        return false;
    }
    FlushProfile(path);
    return true;
}

}  // namespace

bool ApplyIniEntry(IniEntry& entry, ChangeJournal& journal)
{
    if (entry.removeNow) {
        entry.removeFlag = true;
        return RevertIniEntry(entry, journal);
    }
    if (!entry.NamesKey())
        return true;
    Text path = IniFilePath(entry.file, WindowsFolder());
    Text composed = entry.ComposedValue();
    if (entry.repeatedKey) {
        if (ProfileValue(path, entry.section, entry.key).IsEmpty())
            return WriteProfileValue(path, entry.section, entry.key, composed.c_str(), journal);
        return RewriteIniFile(path, entry, RepeatedLineChange::kAdd, journal);
    }
    if (entry.listWord) {
        Text current = ProfileValue(path, entry.section, entry.key);
        Text added = AddListWord(current, composed, SystemLeadBytes());
        if (added == current)
            return true;
        return WriteProfileValue(path, entry.section, entry.key, added.c_str(), journal);
    }
    return WriteProfileValue(path, entry.section, entry.key, composed.c_str(), journal);
}

bool RevertIniEntry(const IniEntry& entry, ChangeJournal& journal)
{
    if (!entry.removeFlag || !entry.NamesKey())
        return true;
    Text path = IniFilePath(entry.file, WindowsFolder());
    if (entry.repeatedKey)
        return RewriteIniFile(path, entry, RepeatedLineChange::kRemove, journal);
    if (entry.listWord) {
        Text current = ProfileValue(path, entry.section, entry.key);
        Text removed = RemoveListWord(current, entry.ComposedValue(), SystemLeadBytes());
        if (removed == current)
            return true;
        return WriteProfileValue(path, entry.section, entry.key, removed.c_str(), journal);
    }
    return WriteProfileValue(path, entry.section, entry.key, nullptr, journal);
}

}  // namespace quorvex
