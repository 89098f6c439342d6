#include <windows.h>

#include <string>

#include "base/files.h"
#include "base/windows_version.h"
#include "ops/change_journal.h"
#include "ops/copy_engine.h"
#include "ops/rename_list.h"

namespace quorvex {

namespace {

bool AddToRenameList(const Text& target, const Text& temporary, ChangeJournal& journal)
{
    Text windows = WindowsFolder();
    Text list = JoinPath(windows, "WinInit.Ini");
    Text newList = JoinPath(windows, "WinInit.tmp");
    // A list this run makes is its own; in one that is there, the restart
    // line of the journal names the line to take back.
    if (!FilePresent(list) && !journal.NotePath(JournalKind::kFile, list))
        return false;
    // The profile functions create the file and the section as needed; the
    // line is then turned into the "target=source" form they cannot write.
    WritePrivateProfileStringA("Rename", kRenameMarkerKey, ShortPathOf(temporary).c_str(), list.c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, list.c_str());

    std::string content;
    if (!ReadFileContent(list, content))
        return false;
    Text shortTarget = target.IsEmpty() ? Text() : ShortPathOf(target);
    // The list is replaced only by a complete new list, so that no failure
    // leaves the system without its pending renames.
    if (!WriteFileContent(newList, RewriteRenameList(content, shortTarget.view())) ||
        !ReplaceFileWhole(list, newList)) {
        DeleteFileForced(newList);
        return false;
    }
    return true;
}

// The NT family keeps its pending renames itself; the Windows 95 family
// reads them from its start-up rename list.
bool RegisterRestartRename(const Text& target, const Text& temporary, ChangeJournal& journal)
{
    if (IsNtFamily(WindowsVersionCode())) {
        // The system keeps its pending renames itself; the restart line of
        // the journal names the pair to take back, and nothing else of the
        // list is touched.
        return MoveFileExA(temporary.c_str(), target.IsEmpty() ? nullptr : target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
    }
    return AddToRenameList(target, temporary, journal);
}

}  // namespace

bool ReplaceAtRestart(const Text& target, const Text& temporary, ChangeJournal& journal)
{
    return RegisterRestartRename(target, temporary, journal);
}

bool DeleteAtRestart(const Text& path)
{
    // Only a removal deletes at the restart, and it keeps no journal.
    ChangeJournal none;
    return RegisterRestartRename(Text(), path, none);
}

}  // namespace quorvex
