/*
 * Keeps an item's installed mark as a named sub-key under a status key whose default value holds
 * the display name, removes that sub-key with its whole tree, and deletes the stale INF copies of
 * a driver class. It finds those copies by scanning the Windows INF folders and reading each
 * file's [Version] Class entry.
 */
#include "ops/item_records.h"

#include "base/files.h"
#include "base/handles.h"
#include "base/registry.h"

namespace quorvex {

bool RecordItemInstalled(HKEY statusKey, const Text& registrationName, const Text& displayName)
{
    // The call is refused before any registry work when the status key is null or the name is
    // empty, so no sub-key is written for an unnamed item.
    if (statusKey == nullptr || registrationName.IsEmpty())
        return false;
    return WriteDefaultValue(statusKey, registrationName, displayName);
}

void DeleteItemRecord(HKEY statusKey, const Text& registrationName)
{
    // This is the same guard as recording, so DeleteRegistryTree is never reached with an empty
    // sub-key name.
    if (statusKey == nullptr || registrationName.IsEmpty())
        return;
    DeleteRegistryTree(statusKey, registrationName);
}

// Deletes the files of `folder` matching `pattern` whose INF class is
// `className`.
static void DeleteInfFilesOfClass(const Text& folder, const char* pattern, const Text& className)
{
    WIN32_FIND_DATAA found;
    FindHandle search(FindFirstFileA(JoinPath(folder, pattern).c_str(), &found));
    if (!search.IsValid())
        return;
    do {
        // A folder whose name happens to match the pattern is skipped, not read as a file.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        Text path = Text::Format("%s\\%s", folder.c_str(), found.cFileName);
        // The buffer holds 64 characters plus the zero, so a longer class name is cut before it is
        // compared.
        char infClass[65] = {};
        GetPrivateProfileStringA("Version", "Class", "", infClass, sizeof infClass, path.c_str());
        if (className.EqualsNoCase(infClass))
            DeleteFileForced(path);
    } while (FindNextFileA(search.Get(), &found));
}

bool RemoveOemInfFiles(const Text& windowsFolder, const Text& className)
{
    Text infFolder = JoinPath(windowsFolder, "INF");
    if (!FolderExists(infFolder))
        return false;
    // INF is scanned before OTHER is checked, so when OTHER is missing the matching oem files are
    // already gone, yet false is still returned.
    DeleteInfFilesOfClass(infFolder, "oem*.inf", className);
    Text otherFolder = JoinPath(windowsFolder, "INF\\OTHER");
    if (!FolderExists(otherFolder))
        return false;
    DeleteInfFilesOfClass(otherFolder, "*.inf", className);
    return true;
}

}  // namespace quorvex
