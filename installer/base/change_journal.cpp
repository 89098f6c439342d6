#include "base/change_journal.h"

#include <string>

#include "base/files.h"
#include "base/handles.h"
#include "base/profile_values.h"
#include "base/registry.h"

namespace quorvex {

namespace {

struct Journal {
    UniqueHandle file;
    Text path;
    unsigned backups = 0;
};

Journal& TheJournal()
{
    static Journal journal;
    return journal;
}

// Unbuffered, as the run log: a run that dies has handed over every line
// it wrote, and the line is written before the change it announces.
void WriteJournalText(std::string_view text)
{
    DWORD written = 0;
    WriteFile(TheJournal().file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

Text ChangeJournalPath(const Text& productName)
{
    return JoinPath(WindowsFolder(), JournalFileName(productName.view()));
}

bool OpenChangeJournal(const Text& path)
{
    CloseChangeJournal();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    TheJournal().file = UniqueHandle(file);
    TheJournal().path = path;
    WriteJournalText(JournalHeader());
    return true;
}

void CloseChangeJournal()
{
    TheJournal().file = UniqueHandle();
    TheJournal().path = Text();
}

bool ChangeJournalOpen()
{
    return TheJournal().file.IsValid();
}

const Text& ChangeJournalFile()
{
    return TheJournal().path;
}

void JournalChange(const JournalRecord& record)
{
    if (!ChangeJournalOpen())
        return;
    WriteJournalText(FormatJournalLine(record));
}

void JournalPath(JournalKind kind, const Text& path)
{
    if (!ChangeJournalOpen())
        return;
    JournalRecord record;
    record.kind = kind;
    record.path = path.str();
    JournalChange(record);
}

namespace {

// A line that names a path and the file that goes with it.
void JournalPathPair(JournalKind kind, const Text& path, const Text& second)
{
    if (!ChangeJournalOpen())
        return;
    JournalRecord record;
    record.kind = kind;
    record.path = path.str();
    record.second = second.str();
    JournalChange(record);
}

}  // namespace

void JournalBackup(const Text& path, const Text& backup)
{
    JournalPathPair(JournalKind::kBackup, path, backup);
}

void JournalRestart(const Text& target, const Text& temporary)
{
    JournalPathPair(JournalKind::kRestart, target, temporary);
}

void JournalIniValue(const Text& file, const Text& section, const Text& key)
{
    if (!ChangeJournalOpen())
        return;
    JournalRecord record;
    record.kind = JournalKind::kIni;
    record.path = file.str();
    record.second = section.str();
    record.third = key.str();
    Text before;
    record.hadBefore = ReadProfileValue(file, section, key, before);
    if (record.hadBefore)
        record.before = before.str();
    JournalChange(record);
}

void JournalRegistryKeys(HKEY root, const Text& path)
{
    JournalRecord record;
    record.kind = JournalKind::kRegistryKey;
    if (!ChangeJournalOpen() || !JournalRootOf(root, record.root))
        return;
    // The keys from the outermost in; the first one missing and every one
    // inside it are about to be made.
    std::string keyPath = path.str();
    while (!keyPath.empty() && keyPath.back() == '\\')
        keyPath.pop_back();
    bool missing = false;
    size_t at = 0;
    while (at <= keyPath.size()) {
        size_t slash = keyPath.find('\\', at);
        if (slash == std::string::npos)
            slash = keyPath.size();
        std::string prefix = keyPath.substr(0, slash);
        if (!prefix.empty() && !missing)
            missing = !OpenRegistryKey(root, Text(prefix), false);
        if (!prefix.empty() && missing) {
            record.path = prefix;
            JournalChange(record);
        }
        at = slash + 1;
    }
}

void JournalRegistryValue(HKEY root, const Text& keyPath, const char* valueName)
{
    JournalRecord record;
    record.kind = JournalKind::kRegistryValue;
    if (!ChangeJournalOpen() || !JournalRootOf(root, record.root))
        return;
    record.path = keyPath.str();
    record.second = valueName == nullptr ? std::string() : std::string(valueName);
    if (RegistryKey key = OpenRegistryKey(root, keyPath, false)) {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExA(key.Get(), valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            std::string data(size, '\0');
            if (RegQueryValueExA(key.Get(), valueName, nullptr, &type,
                                 reinterpret_cast<BYTE*>(data.empty() ? nullptr : &data[0]), &size) == ERROR_SUCCESS) {
                data.resize(size);
                record.hadBefore = true;
                record.type = type;
                record.before = data;
            }
        }
    }
    JournalChange(record);
}

bool KeepBackupOf(const Text& path)
{
    if (!ChangeJournalOpen() || !FilePresent(path))
        return true;
    // A name of this run's own beside the file: putting it back is then a
    // rename within the folder.
    Text backup;
    for (;;) {
        backup = path + Text::Format(".qv%u~", ++TheJournal().backups);
        if (!FilePresent(backup))
            break;
    }
    // Complete before it is noted: a backup cut short by a run that dies
    // is never put back over the file.
    if (!CopyFileA(path.c_str(), backup.c_str(), TRUE))
        return false;
    JournalBackup(path, backup);
    return true;
}

HKEY JournalRootKey(JournalRoot root)
{
    switch (root) {
    case JournalRoot::kClassesRoot: return HKEY_CLASSES_ROOT;
    case JournalRoot::kCurrentUser: return HKEY_CURRENT_USER;
    case JournalRoot::kUsers: return HKEY_USERS;
    case JournalRoot::kLocalMachine: break;
    }
    return HKEY_LOCAL_MACHINE;
}

bool JournalRootOf(HKEY key, JournalRoot& root)
{
    static const JournalRoot kRoots[] = {JournalRoot::kClassesRoot, JournalRoot::kCurrentUser,
                                         JournalRoot::kLocalMachine, JournalRoot::kUsers};
    for (JournalRoot each : kRoots) {
        if (JournalRootKey(each) == key) {
            root = each;
            return true;
        }
    }
    return false;
}

}  // namespace quorvex
