#include <cstring>

#include "base/files.h"
#include "ops/copy_engine.h"
#include "ops/progress_answers.h"

namespace quorvex {

namespace {

enum class FileOutcome { kInstalled, kSkipped, kFailed };

// Looks for the source until it is found or the user gives up. The disk
// prompt may point the source folders elsewhere; the binding then sees the
// re-resolved path.
bool FindSource(const FileEntry& entry, FileCopyRecord& record, Text& sourcePath, ProgressCallback callback,
                ProgressContext* context)
{
    for (;;) {
        record.sourceFolder = entry.source->path;
        sourcePath = PathInFolder(record.sourceFolder, entry.sourceName);
        if (FileCanBeRead(sourcePath))
            return true;
        // The prompt shows the disk's label when the entry names a disk, and
        // may write into the buffer.
        char label[260] = {};
        const Text& shown = entry.disk != nullptr && !entry.disk->text.IsEmpty() ? entry.disk->text : entry.displayText;
        std::strncpy(label, shown.c_str(), sizeof label - 1);
        if (Ask(callback, context, kProgressSourceMissing, reinterpret_cast<uintptr_t>(label), record) !=
            kAnswerLookAgain)
            return false;
    }
}

// Installs through a scratch copy in the destination folder that replaces
// the target at the next restart.
bool InstallAtRestart(const Text& sourcePath, const Text& destinationPath, const Text& destinationFolder)
{
    Text scratch = CreateScratchFile(destinationFolder);
    if (scratch.IsEmpty())
        return false;
    if (!ExpandCopy(sourcePath, scratch) || !ReplaceAtRestart(destinationPath, scratch)) {
        DeleteFileForced(scratch);
        return false;
    }
    return true;
}

FileOutcome CopyEntryFile(const FileEntry& entry, FileCopyRecord& record, uint16_t nativeArchitecture,
                          ProgressCallback callback, ProgressContext* context)
{
    Text sourcePath;
    if (!FindSource(entry, record, sourcePath, callback, context))
        return FileOutcome::kFailed;
    Text destinationPath = PathInFolder(record.destinationFolder, entry.destinationName);
    // A new file needs no version check: the copy makes the file only where
    // none of that name is there yet, so an existing one (whatever the case
    // of its name, however it is shared) goes through the checked path, as
    // does a zero-length source. Not looking for the file first saves a
    // second search of the folder per file, which costs a scan of the whole
    // folder where names are matched without an index (Wine on a Linux file
    // system): quadratic in the number of files a folder receives.
    if (ExpandCopy(sourcePath, destinationPath, ExistingFile::kKeep))
        return FileOutcome::kInstalled;

    InstallResult result = InstallResult::kReplaceAtRestart;
    if (entry.copyMode != kCopyModeReplaceAtRestart)
        result = VersionedCopy(record, nativeArchitecture, callback, context);
    switch (result) {
    case InstallResult::kInstalled: return FileOutcome::kInstalled;
    case InstallResult::kSkipped: return FileOutcome::kSkipped;
    case InstallResult::kReplaceAtRestart:
        return InstallAtRestart(sourcePath, destinationPath, record.destinationFolder) ? FileOutcome::kInstalled
                                                                                       : FileOutcome::kFailed;
    case InstallResult::kFailed:
    case InstallResult::kSourceUnreadable: break;
    }
    return FileOutcome::kFailed;
}

}  // namespace

bool InstallFileEntry(FileEntry& entry, uint16_t nativeArchitecture, ProgressCallback callback,
                      ProgressContext* context)
{
    FileCopyRecord record = MakeFileCopyRecord(entry);

    if (Ask(callback, context, kProgressCopyBegin, TextArgument(entry.displayText), record) != kProgressCancelled) {
        if (entry.source == nullptr || entry.destination == nullptr)
            return false;
        FileOutcome outcome = CopyEntryFile(entry, record, nativeArchitecture, callback, context);
        if (outcome == FileOutcome::kFailed)
            return false;
        if (outcome == FileOutcome::kInstalled)
            entry.installedFolder = record.destinationFolder;
    }
    return Ask(callback, context, kProgressCopyEnd, 0, record) != kProgressCancelled;
}

}  // namespace quorvex
