#include <windows.h>

#include "base/files.h"
#include "base/links.h"
#include "base/processes.h"
#include "base/run_log.h"
#include "ops/copy_engine.h"
#include "ops/shared_files.h"

namespace quorvex {

namespace {

// The running installer's own file stays (a running program's file cannot
// be deleted; a removal started from the installation folder runs from a
// temporary copy instead), and so does a script named SetupExt.inf. The
// program is told by its path: another copy of the installer of the same
// name, the one the installation put in its folder, goes.
bool IsProtected(const Text& path)
{
    return SamePath(path, ProgramPath()) || NameOf(path).EqualsNoCase("SetupExt.inf");
}

}  // namespace

bool RemoveFileEntry(const FileEntry& entry, RunProgress& progress, RestartReplacements& restartDeletions,
                     Text* detail)
{
    FileCopyRecord record = MakeFileCopyRecord(entry);
    Text said;
    bool gone = true;
    if (progress.FileBegins(ActionWay::kRemoving, record) && entry.removeFlag) {
        if (entry.source == nullptr || entry.destination == nullptr) {
            if (detail != nullptr)
                *detail = "no source or destination folder of that number";
            return false;
        }
        Text path = PathInFolder(record.destinationFolder, entry.destinationName);
        Text name = NameOf(path);
        // Presence, not readability: a file held open without sharing is
        // still there to be freed and deleted.
        if (!FilePresent(path)) {
            said = path + ": not there";
        } else if (IsProtected(path)) {
            said = path + ": kept (the running installer or its script)";
        } else if (PathGoesThroughLink(FolderOf(path))) {
            said = path + ": kept (a folder on its path is a link, which would lead elsewhere)";
        } else if (DWORD uses = entry.countedShared ? ReleaseSharedFileUse(path) : 0) {
            said = path + Text::Format(": kept, a shared file still used %lu time(s)", static_cast<unsigned long>(uses));
        } else {
            // Only a program started from a file of exactly this name can
            // hold it; a looser match would end unrelated programs.
            if (EndProcessNamed(name))
                said = path + ": the program running from it was ended; ";
            else
                said = path + ": ";
            // A file another program holds goes with the next start of
            // Windows, which the removal's outcome then asks for; one that
            // can be neither deleted nor registered keeps the records, so
            // that a later removal can take it.
            if (!FilePresent(path) || DeleteFileForced(path)) {
                said.Append("deleted");
            } else {
                Text why = LastErrorText();
                if (DeleteAtRestart(path)) {
                    ++restartDeletions.registered;
                    said += Text("could not be deleted now (") + why + "): deleted at the next start of Windows";
                } else {
                    said += Text("could not be deleted (") + why + "), nor registered for the next start: " +
                            LastErrorText();
                    gone = false;
                }
            }
        }
    } else if (!entry.removeFlag) {
        said = "kept (its remove flag is off)";
    } else {
        said = "not deleted: its start was answered with cancel";
    }
    if (detail != nullptr)
        *detail = said;
    if (!progress.FileEnds(ActionWay::kRemoving, record)) {
        if (detail != nullptr)
            detail->Append("; cancelled");
        return false;
    }
    return gone;
}

}  // namespace quorvex
