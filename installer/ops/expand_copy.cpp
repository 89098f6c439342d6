#include "ops/copy_engine.h"

#include "base/files.h"

bool ExpandCopy(const Text& source, const Text& destination)
{
    return CopyFileExpanded(source, destination) > 0;
}

bool FileExists(const Text& path)
{
    return FileCanBeRead(path);
}

Text PathInFolder(const Text& folder, const Text& name)
{
    return folder.IsEmpty() ? name : JoinPath(folder, name.view());
}
