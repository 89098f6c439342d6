#include <windows.h>

#include "base/files.h"
#include "base/processes.h"
#include "ops/copy_engine.h"
#include "ops/progress_answers.h"

namespace {

// Presence, not readability: a file held open without sharing is still
// there to be freed and deleted.
bool FilePresent(const Text& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The running installer and the script it may have been started with stay.
bool IsProtectedName(const Text& name)
{
    return name.EqualsNoCase(NameOf(ProgramPath()).view()) || name.EqualsNoCase("SetupExt.inf");
}

}  // namespace

bool RemoveFileEntry(const FileEntry& entry, ProgressCallback callback, ProgressContext* context)
{
    FileCopyRecord record;
    record.displayText = entry.displayText;
    record.sourceName = entry.sourceName;
    record.destinationName = entry.destinationName;
    if (entry.source != nullptr)
        record.sourceFolder = entry.source->path;
    if (entry.destination != nullptr)
        record.destinationFolder = entry.destination->path;

    if (Ask(callback, context, kProgressDeleteBegin, TextArgument(entry.displayText), record) != kProgressCancelled &&
        entry.removeFlag) {
        if (entry.source == nullptr || entry.destination == nullptr)
            return false;
        Text path = PathInFolder(record.destinationFolder, entry.destinationName);
        Text name = NameOf(path);
        if (FilePresent(path) && !IsProtectedName(name)) {
            // Only a program started from a file of exactly this name can
            // hold it; a looser match would end unrelated programs.
            EndProcessNamed(name);
            if (FilePresent(path))
                DeleteFileForced(path);  // a failure is not reported
        }
    }
    return Ask(callback, context, kProgressDeleteEnd, 0, record) != kProgressCancelled;
}
