#pragma once
// Whether a folder tree can be made, found out by making it.

#include "base/text.h"

namespace quorvex {

// Makes the folder with every missing parent (as CreateFolderTree does) and
// removes again every folder that this made, deepest first, whether or not
// the whole tree could be made: nothing new stays behind. True when the
// folder could be made (or was there).
[[nodiscard]] bool TryFolderTree(const Text& path);

}  // namespace quorvex
