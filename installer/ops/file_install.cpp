
#include <windows.h>

#include "base/files.h"
#include "base/run_log.h"
#include "ops/change_journal.h"
#include "ops/copy_engine.h"

namespace quorvex {

namespace {

enum class FileOutcome { kInstalled, kSkipped, kFailed };

// Looks for the source until it is found or the user gives up. The disk
// prompt may point the source folders elsewhere; the binding then sees the
// re-resolved path.
bool FindSource(const FileEntry& entry, FileCopyRecord& record, Text& sourcePath, PhaseRun& run)
{
    for (;;) {
        record.sourceFolder = entry.source->path;
        sourcePath = PathInFolder(record.sourceFolder, entry.sourceName);
        if (FileCanBeRead(sourcePath))
            return true;
        // The prompt shows the disk's label when the entry names a disk.
        const Text& shown = entry.disk != nullptr && !entry.disk->text.IsEmpty() ? entry.disk->text : entry.displayText;
        const Text folder = run.progress.AskForDisk(shown, record);
        if (folder.IsEmpty())
            return false;
        if (run.sources != nullptr)
            run.sources->MoveTo(folder);
    }
}

// Whether the installed file at `path` is already byte for byte what the
// entry's source installs, and may stay as it is: replacing it would change
// nothing a user or a later removal sees but its time stamps. Only a plain
// file (no link, no second name, not read-only, hidden or system: the
// version-checked copy would refuse or change such a one) that no other
// program holds open for writing, or so that it could not be replaced now,
// which the restart replacement is there for.
bool InstalledFileIsSourceCopy(const Text& path, DWORD attributes, const Text& sourcePath)
{
    constexpr DWORD kNotPlain = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & kNotPlain) != 0)
        return false;
    UniqueHandle installed(CreateFileA(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    return installed && FileNameCount(installed.Get()) == 1 && HoldsExpandedCopyOf(installed.Get(), sourcePath);
}

// Installs through a scratch copy in the destination folder that replaces
// the target at the next restart.
bool InstallAtRestart(const Text& sourcePath, const Text& destinationPath, const Text& destinationFolder,
                      RestartReplacements& replacements, ChangeJournal& journal, Text& detail)
{
    Text scratch = journal.MakeScratchFile(destinationFolder);
    if (scratch.IsEmpty()) {
        detail = Text("no scratch file in ") + destinationFolder + ": " + LastErrorText();
        return false;
    }
    // The scratch file is this run's own from now on, and the registration
    // names it.
    if (!journal.NoteRestart(destinationPath, scratch)) {
        detail = Text("the change journal cannot be written");
        DeleteFileForced(scratch);
        return false;
    }
    if (!ExpandCopy(sourcePath, scratch)) {
        detail = Text("copy to ") + scratch + " failed: " + LastErrorText();
        DeleteFileForced(scratch);
        return false;
    }
    if (!ReplaceAtRestart(destinationPath, scratch, journal)) {
        detail = Text("replacement at restart not registered: ") + LastErrorText();
        DeleteFileForced(scratch);
        return false;
    }
    ++replacements.registered;
    detail = Text("replaced at the next restart by ") + scratch;
    return true;
}

FileOutcome CopyEntryFile(FileEntry& entry, FileCopyRecord& record, PhaseRun& run, Text* detail)
{
    ChangeJournal& journal = run.journal;
    Text sourcePath;
    if (!FindSource(entry, record, sourcePath, run)) {
        if (detail != nullptr)
            *detail = Text("source ") + sourcePath + " not found";
        return FileOutcome::kFailed;
    }
    Text destinationPath = PathInFolder(record.destinationFolder, entry.destinationName);
    // The words for the log, put together only when someone reads them.
    const char* mode = "";
    const auto say = [&](const Text& what) {
        if (detail != nullptr)
            *detail = sourcePath + " -> " + destinationPath + ": " + mode + what;
    };
    // A new file needs no version check: the copy makes the file only where
    // none of that name is there yet, so an existing one (whatever the case
    // of its name, however it is shared) goes through the checked path, as
    // does a zero-length source. Not looking for the file first saves a
    // second search of the folder per file, which costs a scan of the whole
    // folder where names are matched without an index (Wine on a Linux file
    // system): quadratic in the number of files a folder receives. Copy
    // mode 5 never takes it: such a file (a driver the running system must
    // not see half-way) arrives only with the next start of Windows, whether
    // or not one of its name is there now.
    if (entry.copyMode != kCopyModeReplaceAtRestart && journal.CopyToNewFile(sourcePath, destinationPath) > 0) {
        say("copied (new file)");
        return FileOutcome::kInstalled;
    }

    // Not made as a new file: one of that name may be there already, which
    // is then another's too (a shared file's count says so).
    const DWORD attributes = GetFileAttributesA(destinationPath.c_str());
    entry.foundBefore = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // A re-installation (a repair, an upgrade that leaves most files as
    // they were) finds most files as the medium has them: leaving such a
    // file costs a read of both instead of a backup, the version-checked
    // copy (the platform's copies in small blocks) and the journal's flush
    // before the change. Same bytes are the same version, so the version
    // rules have nothing to decide. Copy mode 5 keeps its way through the
    // restart.
    if (entry.copyMode != kCopyModeReplaceAtRestart && entry.foundBefore &&
        InstalledFileIsSourceCopy(destinationPath, attributes, sourcePath)) {
        say("kept, byte for byte the medium's file");
        return FileOutcome::kInstalled;
    }
    FileCopyResult result = FileCopyResult::kReplaceAtRestart;
    if (entry.copyMode != kCopyModeReplaceAtRestart) {
        // The installed file may be replaced: it is kept beside it until
        // the run has ended well. The version-checked installation deletes
        // it and renames its own copy to its name, so the backup needs no
        // bytes of its own.
        if (!journal.KeepBackupOf(destinationPath, FileChange::kReplacedWhole)) {
            // A file another program holds open may not be read for its
            // backup, nor replaced now: the version check sends it to the
            // restart replacement, whose registration is journaled.
            if (!HeldOpenError(GetLastError())) {
                say(Text("no backup of the installed file: ") + LastErrorText());
                return FileOutcome::kFailed;
            }
            LogEvent(Text("no backup of ") + destinationPath + ", held open by another program: " + LastErrorText());
        }
        result = VersionedCopy(record, run.nativeArchitecture, run.progress);
    } else {
        mode = "copy mode 5, ";
    }
    switch (result) {
    case FileCopyResult::kInstalled:
        say("copied after the version check");
        return FileOutcome::kInstalled;
    case FileCopyResult::kSkipped:
        say("kept the installed file");
        return FileOutcome::kSkipped;
    case FileCopyResult::kReplaceAtRestart: {
        Text how;
        bool done = InstallAtRestart(sourcePath, destinationPath, record.destinationFolder, run.replacements, journal, how);
        say(how);
        return done ? FileOutcome::kInstalled : FileOutcome::kFailed;
    }
    case FileCopyResult::kFailed:
        say("the version check failed or was not overridden");
        break;
    case FileCopyResult::kSourceUnreadable:
        say("the source cannot be read");
        break;
    }
    return FileOutcome::kFailed;
}

}  // namespace

bool InstallFileEntry(FileEntry& entry, PhaseRun& run, Text* detail)
{
    FileCopyRecord record = MakeFileCopyRecord(entry);
    if (run.progress.FileBegins(ActionWay::kInstalling, record)) {
        if (entry.source == nullptr || entry.destination == nullptr) {
            if (detail != nullptr)
                *detail = "no source or destination folder of that number";
            return false;
        }
        FileOutcome outcome = CopyEntryFile(entry, record, run, detail);
        if (outcome == FileOutcome::kFailed)
            return false;
        if (outcome == FileOutcome::kInstalled)
            entry.installedFolder = record.destinationFolder;
    } else if (detail != nullptr) {
        *detail = "not copied: its start was answered with cancel";
    }
    if (!run.progress.FileEnds(ActionWay::kInstalling, record)) {
        if (detail != nullptr)
            detail->Append("; cancelled");
        return false;
    }
    return true;
}

}  // namespace quorvex
