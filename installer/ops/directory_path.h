#pragma once
// Resolving the text of a SrcDirs or DstDirs entry into a folder path.
// Portable: the platform's folders and the folder-name expansion come in as
// inputs, so every rule can be checked as data.

#include <functional>

#include "base/text.h"

namespace quorvex {

struct PlatformFolders {
    Text bootDriveRoot;  // "C:\": drive letter, colon and backslash
    Text windowsFolder;  // no trailing backslash
    Text systemFolder;   // no trailing backslash
    Text scriptFolder;   // the folder of the setup script or uninstall record
};

// Expands a text beginning with a "%" folder name; false when the name is
// unknown or its folder cannot be found.
using FolderNameExpander = std::function<bool(const Text& text, Text& expanded)>;

// The path of an entry whose text is `text`. `base` is the script folder for
// source entries and the installation folder for destination entries; the
// "#@" form names the script folder in both tables (for a source entry that
// is its base anyway). A "\" form is the drive root of `base` followed by
// the rest of the text.
Text ResolveDirectoryText(const Text& text, const Text& base, const PlatformFolders& folders,
                          const FolderNameExpander& expandFolderName);

// The root of the drive of `path`, ending in a backslash: "C:\" for
// "C:\Apps\Tool", "\\server\share\" for a network path.
Text DriveRootOf(const Text& path);

}  // namespace quorvex
