#pragma once
// The paths of one file the file phase copies or deletes, as the progress
// observer sees them. Portable.

#include "base/text.h"

namespace quorvex {

struct FileCopyRecord {
    Text displayText;
    Text sourceFolder;
    Text sourceName;
    Text destinationFolder;
    Text destinationName;
};

}  // namespace quorvex
