#include <windows.h>

#include <string>

#include "base/files.h"
#include "base/handles.h"
#include "base/windows_version.h"
#include "ops/copy_engine.h"
#include "ops/rename_list.h"

namespace quorvex {

namespace {

unsigned replacementsRegistered = 0;

// Puts the complete new list in place of the old one. The old list is kept
// aside until the new one is in place, so that no failure leaves the system
// without its pending renames.
bool ReplaceList(const Text& list, const Text& newList, const Text& oldList)
{
    // Systems whose MoveFileExA works do it in one step.
    if (MoveFileExA(newList.c_str(), list.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileForced(oldList);
    if (!MoveFileA(list.c_str(), oldList.c_str()))
        return false;
    if (!MoveFileA(newList.c_str(), list.c_str())) {
        MoveFileA(oldList.c_str(), list.c_str());
        return false;
    }
    DeleteFileForced(oldList);
    return true;
}

bool AddToRenameList(const Text& target, const Text& temporary)
{
    Text windows = WindowsFolder();
    Text list = JoinPath(windows, "WinInit.Ini");
    Text newList = JoinPath(windows, "WinInit.tmp");
    Text oldList = JoinPath(windows, "WinInit.bak");
    // The profile functions create the file and the section as needed; the
    // line is then turned into the "target=source" form they cannot write.
    WritePrivateProfileStringA("Rename", kRenameMarkerKey, ShortPathOf(temporary).c_str(), list.c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, list.c_str());

    std::string content;
    if (!ReadFileContent(list, content))
        return false;
    Text shortTarget = target.IsEmpty() ? Text() : ShortPathOf(target);
    if (!WriteFileContent(newList, RewriteRenameList(content, shortTarget.view()))) {
        DeleteFileForced(newList);
        return false;
    }
    if (!ReplaceList(list, newList, oldList)) {
        DeleteFileForced(newList);
        return false;
    }
    return true;
}

}  // namespace

bool ReplaceAtRestart(const Text& target, const Text& temporary)
{
    bool registered = false;
    if (WindowsVersionCode() >= 400) {
        registered = MoveFileExA(temporary.c_str(), target.IsEmpty() ? nullptr : target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
    } else {
        registered = AddToRenameList(target, temporary);
    }
    if (registered)
        ++replacementsRegistered;
    return registered;
}

bool ReplacementPending()
{
    return replacementsRegistered > 0;
}

unsigned ReplacementsRegistered()
{
    return replacementsRegistered;
}

}  // namespace quorvex
