#include "ops/directory_path.h"

namespace quorvex {

Text DriveRootOf(const Text& path)
{
    if (path.StartsWith("\\\\")) {
        // A network path: the root is the server and share part.
        int serverEnd = path.Find('\\', 2);
        int shareEnd = serverEnd < 0 ? -1 : path.Find('\\', static_cast<size_t>(serverEnd) + 1);
        if (shareEnd < 0)
            return JoinPath(path, "");
        return path.Left(static_cast<size_t>(shareEnd) + 1);
    }
    int slash = path.Find('\\');
    if (slash < 0)
        return path.IsEmpty() ? Text("\\") : JoinPath(path, "");
    return path.Left(static_cast<size_t>(slash) + 1);
}

Text ResolveDirectoryText(const Text& text, const Text& base, const PlatformFolders& folders,
                          const FolderNameExpander& expandFolderName)
{
    // The "#" forms append the rest directly: their folders come without a
    // trailing backslash and the texts continue with one.
    if (text.StartsWith("###"))
        return folders.bootDriveRoot + text.Mid(3);
    if (text.StartsWith("##"))
        return folders.systemFolder + text.Mid(2);
    if (text.StartsWith("#@"))
        return folders.scriptFolder + text.Mid(2);
    if (text.StartsWith("#"))
        return folders.windowsFolder + text.Mid(1);
    if (text.StartsWith("%")) {
        Text expanded;
        if (expandFolderName && expandFolderName(text, expanded))
            return expanded;
        return base;
    }
    if (text.StartsWith(".")) {
        // "." alone is the base; ".x" forms are not folders.
        return text.Length() == 1 ? base : Text();
    }
    if (text.StartsWith("0"))
        return Text();
    if (text.StartsWith("\\"))
        return DriveRootOf(base) + text.Mid(1);
    return JoinPath(base, text.view());
}

}  // namespace quorvex
