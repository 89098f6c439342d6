#include "ops/change_rollback.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/files.h"
#include "base/links.h"
#include "base/processes.h"
#include "base/profile_values.h"
#include "base/registry.h"
#include "base/run_log.h"
#include "base/windows_version.h"
#include "ops/action_commands.h"
#include "ops/change_journal_line.h"
#include "ops/journal_registry_roots.h"
#include "ops/rename_list.h"

namespace quorvex {

namespace {

JournalReading ReadJournal(const Text& path, bool& present)
{
    std::string content;
    present = ReadFileContent(path, content);
    return present ? ParseJournal(content) : JournalReading();
}

// A path that leads through a link now is not the one the run changed:
// taking it back would change what the link points to.
bool LeadsThroughLink(const char* what, const Text& path)
{
    if (!PathGoesThroughLink(path))
        return false;
    LogEvent(Text("rollback ") + what + " " + path + ": left as it is, a link is on its path");
    return true;
}

void RestoreIniValue(const JournalRecord& record)
{
    if (LeadsThroughLink("INI", Text(record.path)))
        return;
    const char* value = record.hadBefore ? record.before.c_str() : nullptr;
    bool done = WriteProfileText(Text(record.path), Text(record.second), Text(record.third), value);
    LogEvent(Text("rollback INI ") + Text(record.path) + " [" + Text(record.second) + "] " + Text(record.third) +
             (record.hadBefore ? ": value put back" : ": value deleted") + (done ? "" : ": failed"));
}

// A section the run made goes once the values the run wrote into it are
// taken back; one that holds anything else stays.
void RemoveMadeIniSection(const JournalRecord& record)
{
    Text file(record.path);
    Text section(record.second);
    if (LeadsThroughLink("INI", file) || !ProfileSectionPresent(file, section))
        return;
    if (!ProfileSectionEmpty(file, section)) {
        LogEvent(Text("rollback INI ") + file + " [" + section + "]: kept, not empty");
        return;
    }
    bool done = DeleteProfileSection(file, section);
    LogEvent(Text("rollback INI ") + file + " [" + section + (done ? "]: removed" : "]: cannot be removed"));
}

void RestoreRegistryValue(const JournalRecord& record)
{
    // A value that was there had its key: one taken back whole by a later
    // line is made again for it.
    RegistryKey key = OpenRegistryKey(JournalRootKey(record.root), Text(record.path), record.hadBefore);
    bool done = static_cast<bool>(key);
    const char* name = record.second.empty() ? nullptr : record.second.c_str();
    if (done && record.hadBefore) {
        done = RegSetValueExA(key.Get(), name, 0, record.type, reinterpret_cast<const BYTE*>(record.before.data()),
                              static_cast<DWORD>(record.before.size())) == ERROR_SUCCESS;
    } else if (done) {
        LONG status = RegDeleteValueA(key.Get(), name);
        done = status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    // A key that is gone (taken back by a later line) had no value to delete.
    LogEvent(Text("rollback registry value ") + Text(record.path) + " " + Text(record.second) +
             (record.hadBefore ? ": put back" : ": deleted") + (done ? "" : ": failed or its key is gone"));
}

// A key the run made, with all it holds: it was not there before the run,
// so nothing in it is older than the run. A key noted whole had its values
// noted before it, and the earlier lines put them back.
void DeleteMadeKey(const JournalRecord& record)
{
    HKEY root = JournalRootKey(record.root);
    Text path(record.path);
    if (!OpenRegistryKey(root, path, false))
        return;
    bool done = DeleteRegistryTree(root, path);
    LogEvent(Text("rollback registry key ") + path + (done ? ": deleted" : ": cannot be deleted"));
}

void PutBackFile(const JournalRecord& record)
{
    Text path(record.path);
    Text backup(record.second);
    // A backup line whose copy is not there was written before the copy
    // was complete; the file itself was not touched yet.
    if (!FilePresent(backup) || LeadsThroughLink("file", FolderOf(path)) || LeadsThroughLink("file", backup))
        return;
    // A file that was not replaced after all (the installed one was newer,
    // or it is held open and is replaced at the restart) needs only its
    // backup's name deleted; it may not be deletable now.
    const bool present = FilePresent(path);
    if (present && FilesHaveSameBytes(path, backup)) {
        bool done = DeleteFileForced(backup);
        LogEvent(Text("rollback file ") + path + ": unchanged" + (done ? "" : ", its backup kept: ") +
                 (done ? Text() : backup));
        return;
    }
    if (present)
        DeleteFileForced(path);
    bool done = MoveFileA(backup.c_str(), path.c_str()) != FALSE;
    LogEvent(Text("rollback file ") + path + (done ? ": put back from " : ": cannot be put back from ") + backup);
}

void DeleteNamedFile(const char* what, const Text& path)
{
    if (!FilePresent(path) || LeadsThroughLink(what, FolderOf(path)))
        return;
    bool done = DeleteFileForced(path);
    LogEvent(Text("rollback ") + what + " " + path + (done ? ": deleted" : ": cannot be deleted: " + LastErrorText()));
}

void RemoveEmptyFolder(const Text& path, bool group)
{
    if (!FolderExists(path) || LeadsThroughLink("folder", path))
        return;
    bool done = RemoveDirectoryA(path.c_str()) != FALSE;
    if (done && group)
        SHChangeNotify(SHCNE_RMDIR, SHCNF_PATHA, path.c_str(), nullptr);
    LogEvent(Text("rollback folder ") + path + (done ? ": removed" : ": kept, not empty"));
}

constexpr char kSessionManagerKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr char kPendingRenamesValue[] = "PendingFileRenameOperations";

// A value's bytes, read whole: a value that grows between asking for its
// size and reading it (another program registers a rename meanwhile) is
// read again.
bool ReadRegistryBytes(HKEY key, const char* name, std::string& bytes)
{
    for (int tries = 0; tries < 8; ++tries) {
        DWORD size = 0;
        if (RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
            return false;
        bytes.assign(size, '\0');
        LONG status = RegQueryValueExA(key, name, nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(bytes.empty() ? nullptr : &bytes[0]), &size);
        if (status == ERROR_SUCCESS) {
            bytes.resize(size);
            return true;
        }
        if (status != ERROR_MORE_DATA)
            return false;
    }
    return false;
}

// Takes the registration of `temporary` out of the pending renames of the
// next start, leaving every other program's: the system's list (read again
// while it grows) or the Windows 95 family's start-up rename list.
void UnregisterRestart(const Text& temporary)
{
    if (IsNtFamily(WindowsVersionCode())) {
        RegistryKey key = OpenRegistryKey(HKEY_LOCAL_MACHINE, Text(kSessionManagerKey), false);
        std::string pairs;
        if (!key || !ReadRegistryBytes(key.Get(), kPendingRenamesValue, pairs))
            return;
        std::string kept = RemovePendingRenameSource(pairs, temporary.view());
        if (kept == pairs)
            return;
        LONG status = kept.empty() ? RegDeleteValueA(key.Get(), kPendingRenamesValue)
                                   : RegSetValueExA(key.Get(), kPendingRenamesValue, 0, REG_MULTI_SZ,
                                                    reinterpret_cast<const BYTE*>(kept.data()),
                                                    static_cast<DWORD>(kept.size()));
        LogEvent(Text("rollback replacement at restart ") + temporary +
                 (status == ERROR_SUCCESS ? ": its registration taken out" : ": its registration stays"));
        return;
    }
    Text list = JoinPath(WindowsFolder(), "WinInit.Ini");
    std::string content;
    if (!FilePresent(temporary) || !ReadFileContent(list, content))
        return;
    std::string kept = RemoveRenameListSource(content, ShortPathOf(temporary).view());
    if (kept != content && !WriteFileContent(list, kept))
        LogEvent(Text("rollback replacement at restart ") + temporary + ": its line in " + list + " stays");
}

void UnregisterLibrary(const Text& path)
{
    if (!FilePresent(path) || LeadsThroughLink("library", path))
        return;
    Text command = LibraryRegistrationCommand(SystemFolder(), path, ActionDisplay::kSilent, LibraryStep::kUnregister);
    ProgramRun run = RunProgram(command, true);
    LogEvent(Text("rollback library ") + path + (run.started ? ": unregistered" : ": unregistration not started"));
}

void TakeBack(const JournalRecord& record, std::multiset<std::string>& kept)
{
    Text path(record.path);
    switch (record.kind) {
    case JournalKind::kKept: kept.insert(record.path); return;
    case JournalKind::kFile: {
        // The file was there before after all: not this run's.
        auto found = kept.find(record.path);
        if (found != kept.end()) {
            kept.erase(found);
            return;
        }
        DeleteNamedFile("file", path);
        return;
    }
    case JournalKind::kLink:
        DeleteNamedFile("shortcut", path);
        SHChangeNotify(SHCNE_DELETE, SHCNF_PATHA, path.c_str(), nullptr);
        return;
    case JournalKind::kRestart:
        UnregisterRestart(Text(record.second));
        DeleteNamedFile("replacement at restart", Text(record.second));
        return;
    case JournalKind::kBackup: PutBackFile(record); return;
    case JournalKind::kFolder: RemoveEmptyFolder(path, false); return;
    case JournalKind::kGroup: RemoveEmptyFolder(path, true); return;
    case JournalKind::kIni: RestoreIniValue(record); return;
    case JournalKind::kIniSection: RemoveMadeIniSection(record); return;
    case JournalKind::kRegistryValue: RestoreRegistryValue(record); return;
    case JournalKind::kRegistryKey: DeleteMadeKey(record); return;
    case JournalKind::kLibrary: UnregisterLibrary(path); return;
    }
}

}  // namespace

bool RollBackJournal(const Text& path, bool* complete)
{
    bool present = false;
    JournalReading reading = ReadJournal(path, present);
    if (complete != nullptr)
        *complete = reading.complete;
    if (!present)
        return false;
    LogEvent(Text::Format("rollback of %u change(s) from ", static_cast<unsigned>(reading.records.size())) + path +
             (reading.complete ? "" : " (read as far as it is whole)"));
    // A folder cannot be removed while it is the current one.
    SetCurrentDirectoryA(WindowsFolder().c_str());
    std::multiset<std::string> kept;
    for (size_t i = reading.records.size(); i-- > 0;)
        TakeBack(reading.records[i], kept);
    DeleteFileForced(path);
    return true;
}

Text JournalPathFor(const Text& productName)
{
    return JoinPath(WindowsFolder(), JournalFileName(productName.view()));
}

bool TakeBackUnfinishedRun(const Text& productName)
{
    FinishEndedRun(productName);
    Text path = JournalPathFor(productName);
    if (!FilePresent(path))
        return false;
    LogPhase("rollback");
    LogEvent(Text("change journal of an earlier run that did not end: ") + path);
    return RollBackJournal(path);
}

namespace {

// The journal of a run that ended well, while its backups are deleted:
// renamed first, so that a run killed meanwhile leaves a journal that says
// so, and the next run finishes the deletion instead of taking back a
// finished installation.
Text DoneJournalPath(const Text& path)
{
    return path.Left(path.Length() - std::min<size_t>(path.Length(), 4)) + ".qvd";
}

void DeleteBackupsNamedIn(const JournalReading& reading)
{
    for (const JournalRecord& record : reading.records) {
        if (record.kind == JournalKind::kBackup)
            DeleteFileForced(Text(record.second));
    }
}

// The done journal goes after its backups: a run killed meanwhile leaves
// it for the next run to finish.
void DeleteBackupsOf(const Text& donePath)
{
    bool present = false;
    DeleteBackupsNamedIn(ReadJournal(donePath, present));
    DeleteFileForced(donePath);
}

}  // namespace

void DropJournalAndBackups(const Text& path)
{
    Text done = DoneJournalPath(path);
    DeleteFileForced(done);
    if (MoveFileA(path.c_str(), done.c_str())) {
        DeleteBackupsOf(done);
        return;
    }
    // A journal that cannot be renamed is read, then deleted before its
    // backups: a kill in between leaves backups behind, never a half-taken
    // back installation.
    bool present = false;
    JournalReading reading = ReadJournal(path, present);
    DeleteFileForced(path);
    DeleteBackupsNamedIn(reading);
}

bool FinishEndedRun(const Text& productName)
{
    Text done = DoneJournalPath(JournalPathFor(productName));
    if (!FilePresent(done))
        return false;
    LogEvent(Text("journal of an earlier run that ended well, its backups not yet deleted: ") + done);
    DeleteBackupsOf(done);
    return true;
}

}  // namespace quorvex
