#pragma once
// Free disk space available to the user.

#include <cstdint>

#include "base/text.h"

namespace quorvex {

// Free kilobytes (rounded down) on the drive named by the first three
// characters of `folder` (for example "C:\"). Uses GetDiskFreeSpaceExA when
// the kernel has it, else the cluster-based query. False when the platform
// rejects the query.
bool FreeKilobytes(const Text& folder, uint64_t& kilobytes);

}  // namespace quorvex
