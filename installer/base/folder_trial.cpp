#include "base/folder_trial.h"

#include <vector>

#include <windows.h>

#include "base/files.h"

namespace quorvex {

namespace {

bool PathIsThere(const Text& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The folders of the path that are not there yet, the folder itself first
// and then its parents upwards: exactly those that making the tree makes.
std::vector<Text> MissingFolders(const Text& path)
{
    std::vector<Text> missing;
    Text folder = path;
    while (folder.Length() > 1 && folder.Last() == '\\')
        folder = folder.Left(folder.Length() - 1);
    // A drive ("C:") or nothing left ends the walk; so does a folder that is
    // there, whose parents are there too.
    while (folder.Length() > 2 && !PathIsThere(folder)) {
        missing.push_back(folder);
        Text parent = FolderOf(folder);
        if (parent.Length() >= folder.Length())
            break;
        folder = parent;
    }
    return missing;
}

}  // namespace

bool TryFolderTree(const Text& path)
{
    const std::vector<Text> missing = MissingFolders(path);
    const bool made = CreateFolderTree(path);
    // Deepest first: a parent goes only once it is empty again. A folder
    // that was not made (the tree stopped above it) is simply not there.
    for (const Text& folder : missing)
        RemoveDirectoryA(folder.c_str());
    return made;
}

}  // namespace quorvex
