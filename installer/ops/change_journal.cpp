#include "ops/change_journal.h"

#include <lzexpand.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "base/profile_values.h"
#include "base/registry.h"
#include "base/run_log.h"
#include "base/system_functions.h"
#include "ops/change_rollback.h"
#include "ops/journal_registry_roots.h"
#include "ops/journal_setting.h"

namespace quorvex {

namespace {

// Lines of new files and folders are taken to the disk with the first line
// written this long after the last flush.
constexpr DWORD kFlushIntervalMs = 100;

// Whether the line announces something new on the disk (a folder, a file, a
// shortcut, a group) rather than a change to what was there before. Lost
// with the power, such a line can only leave the new thing behind; a lost
// line of the other kinds would leave the system changed.
bool AnnouncesNewThing(JournalKind kind)
{
    return kind == JournalKind::kFolder || kind == JournalKind::kFile || kind == JournalKind::kKept ||
           kind == JournalKind::kLink || kind == JournalKind::kGroup;
}

}  // namespace

Text ChangeJournal::PathFor(const Text& productName)
{
    return JournalPathFor(productName);
}

bool ChangeJournal::Begin(const Text& productName)
{
    if (IsOpen())
        return true;
    TakeBackUnfinishedRun(productName);
    if (!ChangeJournalKept()) {
        LogEvent(Text("change journal: none, the benchmark's program keeps none"));
        return true;
    }
    Text path = PathFor(productName);
    if (!Open(path)) {
        LogEvent(Text("change journal ") + path + ": cannot be made: " + LastErrorText() +
                 "; the run changes nothing");
        return false;
    }
    LogEvent(Text("change journal ") + path);
    return true;
}

bool ChangeJournal::Open(const Text& path)
{
    Close();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    file_ = UniqueHandle(file);
    path_ = path;
    broken_ = false;
    changes_ = 0;
    lastFlush_ = GetTickCount();
    if (!WriteText(JournalHeader()) || !FlushFileBuffers(file)) {
        // A journal that cannot be written is none.
        Close();
        DeleteFileForced(path);
        return false;
    }
    return true;
}

void ChangeJournal::Close()
{
    file_ = UniqueHandle();
    path_ = Text();
}

void ChangeJournal::Keep()
{
    if (!IsOpen())
        return;
    Text path = path_;
    Close();
    DropJournalAndBackups(path);
}

bool ChangeJournal::TakeBack()
{
    if (!IsOpen())
        return false;
    Text path = path_;
    Close();
    return RollBackJournal(path);
}

// Unbuffered: a run that is killed has handed every line it wrote to the
// system, and the line is written before the change it announces.
bool ChangeJournal::WriteText(std::string_view text)
{
    DWORD written = 0;
    if (broken_ || !WriteFile(file_.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size())
        broken_ = true;
    return !broken_;
}

// Hands the journal to the disk: every line of a change to what was there
// is on it before the change is made (even if the machine goes down), the
// lines of new things with the next line written a tenth of a second or
// more after the last flush. Waiting for the disk after every new file
// would cost more than the copy of a small file.
bool ChangeJournal::Flush(JournalKind kind)
{
    const DWORD now = GetTickCount();
    if (AnnouncesNewThing(kind) && now - lastFlush_ < kFlushIntervalMs)
        return true;
    if (!FlushFileBuffers(file_.Get()))
        broken_ = true;
    lastFlush_ = now;
    return !broken_;
}

bool ChangeJournal::Note(const JournalRecord& record)
{
    if (!IsOpen())
        return true;
    ++changes_;
    return WriteText(FormatJournalLine(record)) && Flush(record.kind);
}

bool ChangeJournal::NotePath(JournalKind kind, const Text& path)
{
    if (!IsOpen())
        return true;
    JournalRecord record;
    record.kind = kind;
    record.path = path.str();
    return Note(record);
}

// A line that names a path and the file that goes with it.
bool ChangeJournal::NotePathPair(JournalKind kind, const Text& path, const Text& second)
{
    if (!IsOpen())
        return true;
    JournalRecord record;
    record.kind = kind;
    record.path = path.str();
    record.second = second.str();
    return Note(record);
}

bool ChangeJournal::NoteRestart(const Text& target, const Text& temporary)
{
    return NotePathPair(JournalKind::kRestart, target, temporary);
}

bool ChangeJournal::NoteIniValue(const Text& file, const Text& section, const Text& key)
{
    if (!IsOpen())
        return true;
    // A file or a section the write makes goes with the value when it is
    // taken back. (Without a file name there is no path to note: a line
    // without one would end the reading of the journal.)
    if (!file.IsEmpty() && !FilePresent(file) && !NotePath(JournalKind::kFile, file))
        return false;
    // The profile functions rewrite the whole file: one killed while it
    // writes may leave it cut short, values the run never touched lost. The
    // file is kept whole before the run's first write into it, so that
    // taking the run back puts back its every byte.
    if (!file.IsEmpty() && FilePresent(file) && iniFilesKept_.insert(LowerCaseKey(file.view())).second &&
        !KeepBackupOf(file, FileChange::kEditedInPlace))
        return false;
    if (!file.IsEmpty() && FilePresent(file) && !ProfileSectionPresent(file, section) &&
        !NotePathPair(JournalKind::kIniSection, file, section))
        return false;
    JournalRecord record;
    record.kind = JournalKind::kIni;
    record.path = file.str();
    record.second = section.str();
    record.third = key.str();
    Text before;
    record.hadBefore = ReadProfileValue(file, section, key, before);
    if (record.hadBefore)
        record.before = before.str();
    return Note(record);
}

bool ChangeJournal::NoteRegistryKeys(HKEY root, const Text& path)
{
    JournalRecord record;
    record.kind = JournalKind::kRegistryKey;
    if (!IsOpen() || !JournalRootOf(root, record.root))
        return true;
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
            if (!Note(record))
                return false;
        }
        at = slash + 1;
    }
    return true;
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

bool ChangeJournal::NoteRegistryValue(HKEY root, const Text& keyPath, const char* valueName)
{
    JournalRoot journalRoot = JournalRoot::kLocalMachine;
    if (!IsOpen() || !JournalRootOf(root, journalRoot))
        return true;
    return Note(RegistryValueRecord(journalRoot, root, keyPath, valueName));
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

bool ChangeJournal::KeepBackupOf(const Text& path, FileChange change)
{
    if (!IsOpen() || !FilePresent(path))
        return true;
    if (change == FileChange::kReplacedWhole && HeldOpenByAnother(path))
        return false;
    // A name of this run's own beside the file: putting it back is then a
    // rename within the folder. Each name is tried by making the backup
    // (asking first whether it is there would cost another search of the
    // folder); one that was there after all is noted as not ours.
    for (;;) {
        Text backup = path + Text::Format(".qv%u~", ++backups_);
        if (!NotePath(JournalKind::kFile, backup))
            return false;
        if (MakeBackup(backup, path, change)) {
            // Complete before it is noted as the backup: one cut short by a
            // run that dies is never put back over the file.
            return NotePathPair(JournalKind::kBackup, path, backup);
        }
        const DWORD error = GetLastError();
        if (!NotePath(JournalKind::kKept, backup))
            return false;
        if (!NameTaken(error)) {
            SetLastError(error);
            return false;
        }
    }
}

bool ChangeJournal::NoteFileWrite(const Text& path, JournalKind madeKind)
{
    if (!IsOpen())
        return true;
    if (FilePresent(path))
        return KeepBackupOf(path, FileChange::kEditedInPlace);
    return NotePath(madeKind, path);
}

// Every value of the key and of the keys below it, handed to the system
// but not yet to the disk: the key's own line, which follows before any
// change, takes them there.
bool ChangeJournal::NoteKeyValues(JournalRoot journalRoot, HKEY root, const Text& path)
{
    RegistryKey key = OpenRegistryKey(root, path, false);
    if (!key)
        return true;
    DWORD subkeys = 0;
    DWORD values = 0;
    DWORD longestName = 0;
    if (RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, &longestName,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return true;
    std::string name(longestName + 1, '\0');
    for (DWORD index = 0; index < values; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        if (RegEnumValueA(key.Get(), index, &name[0], &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        const std::string valueName(name.data(), length);
        if (!WriteText(FormatJournalLine(
                RegistryValueRecord(journalRoot, root, path, valueName.empty() ? nullptr : valueName.c_str()))))
            return false;
    }
    for (DWORD index = 0; index < subkeys; ++index) {
        char subkey[256] = {};
        DWORD length = sizeof subkey;
        if (RegEnumKeyExA(key.Get(), index, subkey, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
            !NoteKeyValues(journalRoot, root, path + "\\" + subkey))
            return false;
    }
    return true;
}

bool ChangeJournal::NoteRegistryTree(HKEY root, const Text& path)
{
    JournalRecord record;
    record.kind = JournalKind::kRegistryKey;
    if (!IsOpen() || !JournalRootOf(root, record.root))
        return true;
    if (!OpenRegistryKey(root, path, false))
        return NoteRegistryKeys(root, path);
    if (!NoteKeyValues(record.root, root, path))
        return false;
    record.path = path.str();
    return Note(record);
}

bool ChangeJournal::MakeFolderTree(const Text& path, JournalKind kind)
{
    if (IsOpen()) {
        // The folders that are not there yet, from the innermost out; each
        // is noted before any is made, the outermost first.
        std::vector<Text> missing;
        for (Text folder = TrimmedFolderPath(path); !folder.IsEmpty() && !IsFolderTreeRoot(folder);
             folder = ParentFolderPath(folder)) {
            if (GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES)
                break;
            missing.push_back(folder);
        }
        for (size_t i = missing.size(); i-- > 0;) {
            if (!NotePath(i == 0 ? kind : JournalKind::kFolder, missing[i]))
                return false;
        }
    }
    return CreateFolderTree(path);
}

long ChangeJournal::CopyToNewFile(const Text& source, const Text& destination)
{
    // Noted before the copy makes it; a file that was there (or was not
    // made at all) is then noted as not ours.
    if (!NotePath(JournalKind::kFile, destination))
        return LZERROR_WRITE;
    bool made = false;
    long copied = CopyFileExpanded(source, destination, ExistingFile::kKeep, &made);
    if (!made && !NotePath(JournalKind::kKept, destination))
        return LZERROR_WRITE;
    return copied;
}

Text ChangeJournal::MakeScratchFile(const Text& folder)
{
    // The platform makes the file as it picks the name: it is noted once it
    // is there.
    Text scratch = CreateScratchFile(folder);
    if (!scratch.IsEmpty() && !NotePath(JournalKind::kFile, scratch)) {
        DeleteFileForced(scratch);
        return Text();
    }
    return scratch;
}

}  // namespace quorvex
