#include "base/change_journal.h"

#include <string>

#include "base/files.h"
#include "base/handles.h"
#include "base/profile_values.h"
#include "base/registry.h"
#include "base/system_functions.h"

namespace quorvex {

namespace {

struct Journal {
    UniqueHandle file;
    Text path;
    unsigned backups = 0;
    DWORD lastFlush = 0;  // tick count
};

// Lines of new files and folders are taken to the disk with the first line
// written this long after the last flush.
constexpr DWORD kFlushIntervalMs = 100;

Journal& TheJournal()
{
    static Journal journal;
    return journal;
}

// Unbuffered: a run that is killed has handed every line it wrote to the
// system, and the line is written before the change it announces.
void WriteJournalText(std::string_view text)
{
    DWORD written = 0;
    WriteFile(TheJournal().file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Whether the line announces something new on the disk (a folder, a file, a
// shortcut, a group) rather than a change to what was there before. Lost
// with the power, such a line can only leave the new thing behind; a lost
// line of the other kinds would leave the system changed.
bool AnnouncesNewThing(JournalKind kind)
{
    return kind == JournalKind::kFolder || kind == JournalKind::kFile || kind == JournalKind::kKept ||
           kind == JournalKind::kLink || kind == JournalKind::kGroup;
}

// Hands the journal to the disk: every line of a change to what was there
// is on it before the change is made (even if the machine goes down), the
// lines of new things with the next line written a tenth of a second or
// more after the last flush. Waiting for the disk after every new file
// would cost more than the copy of a small file.
void FlushJournal(JournalKind kind)
{
    Journal& journal = TheJournal();
    const DWORD now = GetTickCount();
    if (AnnouncesNewThing(kind) && now - journal.lastFlush < kFlushIntervalMs)
        return;
    FlushFileBuffers(journal.file.Get());
    journal.lastFlush = now;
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
    FlushFileBuffers(file);
    TheJournal().lastFlush = GetTickCount();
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
    FlushJournal(record.kind);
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
    // A file or a section the write makes goes with the value when it is
    // taken back. (Without a file name there is no path to note: a line
    // without one would end the reading of the journal.)
    if (!file.IsEmpty() && !FilePresent(file))
        JournalPath(JournalKind::kFile, file);
    else if (!file.IsEmpty() && !ProfileSectionPresent(file, section))
        JournalPathPair(JournalKind::kIniSection, file, section);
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

namespace {

// The value as it is now (none when absent), as its journal line's record.
JournalRecord RegistryValueRecord(JournalRoot root, HKEY rootKey, const Text& keyPath, const char* valueName)
{
    JournalRecord record;
    record.kind = JournalKind::kRegistryValue;
    record.root = root;
    record.path = keyPath.str();
    record.second = valueName == nullptr ? std::string() : std::string(valueName);
    if (RegistryKey key = OpenRegistryKey(rootKey, keyPath, false)) {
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
    return record;
}

}  // namespace

void JournalRegistryValue(HKEY root, const Text& keyPath, const char* valueName)
{
    JournalRoot journalRoot = JournalRoot::kLocalMachine;
    if (!ChangeJournalOpen() || !JournalRootOf(root, journalRoot))
        return;
    JournalChange(RegistryValueRecord(journalRoot, root, keyPath, valueName));
}

namespace {

// Whether another program holds the file open so that it cannot be deleted
// now (the last error then tells so). Such a file is not replaced now
// either, only at the next restart; a second name of it could not be
// deleted while it is held.
bool HeldOpenByAnother(const Text& path)
{
    HANDLE file = CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    return HeldOpenError(GetLastError());
}

// A second name of the file (a hard link). False where the system or the
// file system has none (the Windows 95 family and NT 4.0, FAT): the caller
// copies then.
bool MakeSecondName(const Text& name, const Text& existing)
{
    using HardLinkFunction = BOOL(WINAPI*)(LPCSTR, LPCSTR, LPSECURITY_ATTRIBUTES);
    static const auto makeLink = FindSystemFunction<HardLinkFunction>("kernel32", "CreateHardLinkA");
    if (makeLink == nullptr) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return false;
    }
    return makeLink(name.c_str(), existing.c_str(), nullptr) != FALSE;
}

bool NameTaken(DWORD error)
{
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

// The backup under a name that is not there yet: a second name where the
// change allows one, else a copy. Complete when it returns true.
bool MakeBackup(const Text& backup, const Text& path, FileChange change)
{
    if (change == FileChange::kReplacedWhole) {
        if (MakeSecondName(backup, path))
            return true;
        if (NameTaken(GetLastError()))
            return false;
    }
    return CopyFileA(path.c_str(), backup.c_str(), TRUE) != FALSE;
}

}  // namespace

bool KeepBackupOf(const Text& path, FileChange change)
{
    if (!ChangeJournalOpen() || !FilePresent(path))
        return true;
    if (change == FileChange::kReplacedWhole && HeldOpenByAnother(path))
        return false;
    // A name of this run's own beside the file: putting it back is then a
    // rename within the folder. Each name is tried by making the backup
    // (asking first whether it is there would cost another search of the
    // folder); one that was there after all is noted as not ours.
    for (;;) {
        Text backup = path + Text::Format(".qv%u~", ++TheJournal().backups);
        JournalPath(JournalKind::kFile, backup);
        if (MakeBackup(backup, path, change)) {
            // Complete before it is noted as the backup: one cut short by a
            // run that dies is never put back over the file.
            JournalBackup(path, backup);
            return true;
        }
        const DWORD error = GetLastError();
        JournalPath(JournalKind::kKept, backup);
        if (!NameTaken(error)) {
            SetLastError(error);
            return false;
        }
    }
}

bool JournalFileWrite(const Text& path, JournalKind madeKind)
{
    if (!ChangeJournalOpen())
        return true;
    if (FilePresent(path))
        return KeepBackupOf(path, FileChange::kEditedInPlace);
    JournalPath(madeKind, path);
    return true;
}

namespace {

// Every value of the key and of the keys below it, handed to the system
// but not yet to the disk: the key's own line, which follows before any
// change, takes them there.
void JournalKeyValues(JournalRoot journalRoot, HKEY root, const Text& path)
{
    RegistryKey key = OpenRegistryKey(root, path, false);
    if (!key)
        return;
    DWORD subkeys = 0;
    DWORD values = 0;
    DWORD longestName = 0;
    if (RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, &longestName,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    std::string name(longestName + 1, '\0');
    for (DWORD index = 0; index < values; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        if (RegEnumValueA(key.Get(), index, &name[0], &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        const std::string valueName(name.data(), length);
        WriteJournalText(FormatJournalLine(
            RegistryValueRecord(journalRoot, root, path, valueName.empty() ? nullptr : valueName.c_str())));
    }
    for (DWORD index = 0; index < subkeys; ++index) {
        char subkey[256] = {};
        DWORD length = sizeof subkey;
        if (RegEnumKeyExA(key.Get(), index, subkey, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
            JournalKeyValues(journalRoot, root, path + "\\" + subkey);
    }
}

}  // namespace

void JournalRegistryTree(HKEY root, const Text& path)
{
    JournalRecord record;
    record.kind = JournalKind::kRegistryKey;
    if (!ChangeJournalOpen() || !JournalRootOf(root, record.root))
        return;
    if (!OpenRegistryKey(root, path, false)) {
        JournalRegistryKeys(root, path);
        return;
    }
    JournalKeyValues(record.root, root, path);
    record.path = path.str();
    JournalChange(record);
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
