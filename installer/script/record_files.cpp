#include "script/record_files.h"

namespace quorvex {

namespace {

Text WithoutTrailingBackslash(Text folder)
{
    // A drive root ("C:\") keeps its backslash.
    while (folder.Length() > 3 && folder.Last() == '\\')
        folder = folder.Left(folder.Length() - 1);
    return folder;
}

}  // namespace

Text RecordFilePath(const Text& slotValue, const Text& windowsFolder)
{
    if (slotValue.Find('\\') < 0)
        return JoinPath(windowsFolder, slotValue.view());
    return slotValue;
}

bool IsOwnRecordFile(const Text& path, const Text& recordFolder)
{
    Text folder = WithoutTrailingBackslash(recordFolder);
    if (folder.IsEmpty())
        return false;
    Text name = NameOf(path);
    Text pathFolder = FolderOf(path);
    if (folder.Last() == '\\')
        pathFolder += '\\';
    // "/" would lead into another folder, ":" into a stream of another file.
    return name.Length() > 3 && name.StartsWithNoCase("ST~") && name.Find('/') < 0 && name.Find(':') < 0 &&
           pathFolder.EqualsNoCase(folder.view());
}

}  // namespace quorvex
