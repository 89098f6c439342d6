#include "device/script_candidates.h"

#include <cstddef>

namespace quorvex {

namespace {

// Newest variant first; a list is a tail of these, so each later name is the
// next older variant.
const char* const kX86Names[] = {"SetupExt.W7",  "SetupExt.WVT", "SetupExt.2K3",
                                 "SetupExt.WXP", "SetupExt.W2K", "SetupExt.WNT"};
const char* const kWindows95Names[] = {"SetupExt.WME", "SetupExt.W98", "SetupExt.W95", "SetupExt.WNT"};
const char* const kX64Names[] = {"SetupX64.W7", "SetupX64.WVT", "SetupX64.W23", "SetupX64.WXP", "SetupX64.INF"};
const char* const kItaniumNames[] = {"SetupI64.W7", "SetupI64.WVT", "SetupI64.W23", "SetupI64.WXP",
                                     "SetupI64.INF"};

template <std::size_t N>
std::vector<const char*> LastOf(const char* const (&names)[N], std::size_t count)
{
    return std::vector<const char*>(names + (N - count), names + N);
}

// 64-bit systems start with XP; every later or unknown version counts as
// the newest one.
template <std::size_t N>
std::vector<const char*> SixtyFourBitNames(const char* const (&names)[N], unsigned versionCode)
{
    switch (versionCode) {
    case 501: return LastOf(names, 2);
    case 502: return LastOf(names, 3);
    case 600: return LastOf(names, 4);
    default: return LastOf(names, 5);
    }
}

}  // namespace

std::vector<const char*> CandidateScriptNames(uint16_t architecture, unsigned versionCode)
{
    if (architecture == kArchitectureX64)
        return SixtyFourBitNames(kX64Names, versionCode);
    if (architecture == kArchitectureItanium)
        return SixtyFourBitNames(kItaniumNames, versionCode);
    // The Windows 95 family never falls back to the NT variants of 2000 and
    // later, only to the plain NT one.
    switch (versionCode) {
    case 200: return {"SetupExt.W95", "SetupExt.WNT"};
    case 210: return LastOf(kWindows95Names, 3);
    case 290: return LastOf(kWindows95Names, 4);
    case 500: return LastOf(kX86Names, 2);
    case 501: return LastOf(kX86Names, 3);
    case 502: return LastOf(kX86Names, 4);
    case 600: return LastOf(kX86Names, 5);
    default: break;
    }
    if (versionCode < 500)
        return {"SetupExt.WNT"};
    return LastOf(kX86Names, 6);
}

}  // namespace quorvex
