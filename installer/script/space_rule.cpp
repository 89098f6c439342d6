/*
 * Implements the strict free-space comparison that both installation paths share.
 */
#include "script/space_rule.h"

namespace quorvex {

bool HasRoom(const FreeSpace& free, int64_t neededKilobytes)
{
    return free.known && free.kilobytes > static_cast<uint64_t>(neededKilobytes);
}

}  // namespace quorvex
