#pragma once
// The platform's folders that directory texts refer to.

#include "ops/directory_path.h"

namespace quorvex {

PlatformFolders CurrentPlatformFolders(const Text& scriptFolder);

}  // namespace quorvex
