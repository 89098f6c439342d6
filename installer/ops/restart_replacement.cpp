#include <windows.h>

#include <string>

#include "base/change_journal.h"
#include "base/files.h"
#include "base/windows_version.h"
#include "ops/copy_engine.h"
#include "ops/rename_list.h"

namespace quorvex {

namespace {

bool AddToRenameList(const Text& target, const Text& temporary)
{
    Text windows = WindowsFolder();
    Text list = JoinPath(windows, "WinInit.Ini");
    Text newList = JoinPath(windows, "WinInit.tmp");
    if (!JournalFileWrite(list, JournalKind::kFile))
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
bool RegisterRestartRename(const Text& target, const Text& temporary)
{
    if (IsNtFamily(WindowsVersionCode())) {
        // Where the system keeps its pending renames: taking the
        // registration back is putting this value back.
        JournalRegistryValue(HKEY_LOCAL_MACHINE, Text("SYSTEM\\CurrentControlSet\\Control\\Session Manager"),
                             "PendingFileRenameOperations");
        return MoveFileExA(temporary.c_str(), target.IsEmpty() ? nullptr : target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
    }
    return AddToRenameList(target, temporary);
}

}  // namespace

bool ReplaceAtRestart(const Text& target, const Text& temporary)
{
    return RegisterRestartRename(target, temporary);
}

bool DeleteAtRestart(const Text& path)
{
    return RegisterRestartRename(Text(), path);
}

}  // namespace quorvex
