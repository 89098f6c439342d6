#include "ops/change_rollback.h"

#include <windows.h>
#include <shlobj.h>

#include <set>
#include <string>

#include "base/change_journal.h"
#include "base/files.h"
#include "base/links.h"
#include "base/processes.h"
#include "base/profile_values.h"
#include "base/registry.h"
#include "base/run_log.h"
#include "ops/action_commands.h"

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
    case JournalKind::kRestart: DeleteNamedFile("replacement at restart", Text(record.second)); return;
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

bool TakeBackUnfinishedRun(const Text& productName)
{
    Text path = ChangeJournalPath(productName);
    if (!FilePresent(path))
        return false;
    LogPhase("rollback");
    LogEvent(Text("change journal of an earlier run that did not end: ") + path);
    return RollBackJournal(path);
}

bool BeginChangeJournal(const Text& productName)
{
    if (ChangeJournalOpen())
        return true;
    TakeBackUnfinishedRun(productName);
    Text path = ChangeJournalPath(productName);
    if (!OpenChangeJournal(path)) {
        LogEvent(Text("change journal ") + path + ": cannot be made: " + LastErrorText() +
                 "; the run goes on without one");
        return false;
    }
    LogEvent(Text("change journal ") + path);
    return true;
}

bool EndChangeJournal(JournalEnd end)
{
    if (!ChangeJournalOpen())
        return false;
    Text path = ChangeJournalFile();
    CloseChangeJournal();
    if (end == JournalEnd::kTakeBack)
        return RollBackJournal(path);
    bool present = false;
    JournalReading reading = ReadJournal(path, present);
    for (const JournalRecord& record : reading.records) {
        if (record.kind == JournalKind::kBackup)
            DeleteFileForced(Text(record.second));
    }
    DeleteFileForced(path);
    return false;
}

}  // namespace quorvex
