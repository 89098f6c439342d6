#pragma once
// Free disk space available to the user.

#include <cstdint>

#include "base/text.h"

namespace quorvex {

// Which platform query answers: GetDiskFreeSpaceExA where the kernel has it
// (looked up by name), else the cluster-based query; or the cluster-based
// query in any case, as on a system without the other.
enum class FreeSpaceQuery { kNewestAvailable, kClusters };

// Free kilobytes (rounded down) on the drive named by the first three
// characters of `folder` (for example "C:\"). False when the platform
// rejects the query.
[[nodiscard]] bool FreeKilobytes(const Text& folder, uint64_t& kilobytes,
                                 FreeSpaceQuery query = FreeSpaceQuery::kNewestAvailable);

}  // namespace quorvex
