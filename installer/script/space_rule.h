#pragma once
// Whether the destination has room for what is to be installed: the one
// rule that the classic installation and the wizard weigh. Portable.

#include <cstdint>

namespace quorvex {

// The free space of the destination's drive as the platform told it.
struct FreeSpace {
    bool known = false;      // false: the drive did not answer
    uint64_t kilobytes = 0;  // 0 when not known
};

// The destination weighed: its drive's free space and what is needed.
struct SpaceCheck {
    FreeSpace free;
    int64_t neededKilobytes = 0;
};

// Room only with more free than needed: as much as needed is not enough,
// and a need of 0 still wants a kilobyte. A drive that did not answer has
// no room. The need is compared as an unsigned number, so a sum that a
// script's SpaceNeeded values made negative is never met.
bool HasRoom(const FreeSpace& free, int64_t neededKilobytes);
inline bool HasRoom(const SpaceCheck& check)
{
    return HasRoom(check.free, check.neededKilobytes);
}

}  // namespace quorvex
