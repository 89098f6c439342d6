/*
 * Small helpers of the copy engine: success of an LZ-expanded copy from its byte count, an entry's
 * names and bound folder paths gathered into a record, and joining a folder with a name.
 */
#include "ops/copy_engine.h"

#include "base/files.h"

namespace quorvex {

bool ExpandCopy(const Text& source, const Text& destination, ExistingFile existing)
{
    return CopyFileExpanded(source, destination, existing) > 0;
}

FileCopyRecord MakeFileCopyRecord(const FileEntry& entry)
{
    FileCopyRecord record;
    record.displayText = entry.displayText;
    record.sourceName = entry.sourceName;
    record.destinationName = entry.destinationName;
    // An unbound source or destination leaves its folder empty, which PathInFolder then treats as
    // the current folder.
    if (entry.source != nullptr)
        record.sourceFolder = entry.source->path;
    if (entry.destination != nullptr)
        record.destinationFolder = entry.destination->path;
    return record;
}

Text PathInFolder(const Text& folder, const Text& name)
{
    return folder.IsEmpty() ? name : JoinPath(folder, name.view());
}

}  // namespace quorvex
