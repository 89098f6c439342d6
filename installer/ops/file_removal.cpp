#include <windows.h>

#include "base/files.h"
#include "base/processes.h"
#include "ops/copy_engine.h"
#include "ops/progress_answers.h"

namespace quorvex {

namespace {

// The running installer and the script it may have been started with stay.
bool IsProtectedName(const Text& name)
{
    return name.EqualsNoCase(NameOf(ProgramPath()).view()) || name.EqualsNoCase("SetupExt.inf");
}

}  // namespace

bool RemoveFileEntry(const FileEntry& entry, ProgressCallback callback, ProgressContext* context)
{
    FileCopyRecord record = MakeFileCopyRecord(entry);

    if (Ask(callback, context, kProgressDeleteBegin, TextArgument(entry.displayText), record) != kProgressCancelled &&
        entry.removeFlag) {
        if (entry.source == nullptr || entry.destination == nullptr)
            return false;
        Text path = PathInFolder(record.destinationFolder, entry.destinationName);
        Text name = NameOf(path);
        // Presence, not readability: a file held open without sharing is
        // still there to be freed and deleted.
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

}  // namespace quorvex
