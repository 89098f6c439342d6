#pragma once
// Links (junctions and symbolic links: reparse points) in paths that an
// elevated run deletes, removes or writes. Whoever may write a folder can
// put a link there; followed, it would lead the run into the folder it
// points to, such as the system folder. What deletes, removes, takes back
// or writes on the run's behalf asks here first and then acts only on paths
// without a link, or on a link itself.

#include "base/text.h"

namespace quorvex {

// True when the file or folder `path` is itself a link.
bool IsLink(const Text& path);

// True when `path` itself, or a folder it passes through below its root,
// is a link. Parts that do not exist are no links; a relative path is
// looked at as it stands (it has no root: no step of it is checked).
bool PathGoesThroughLink(const Text& path);

}  // namespace quorvex
