/*
 * Turns the platform's version answer into one comparable number, asked once and kept in a
 * function-local static.
 */
#include "base/windows_version.h"

#include <windows.h>

namespace quorvex {

unsigned VersionCodeFrom(unsigned platformId, unsigned major, unsigned minor)
{
    if (platformId == VER_PLATFORM_WIN32_NT)
        return major * 100 + minor;
    // Windows 98 reports 4.10, so 4 * 100 + 10 - 200 gives 210.
    if (platformId == VER_PLATFORM_WIN32_WINDOWS)
        return major * 100 + minor - 200;
    return 0;
}

unsigned WindowsVersionCode()
{
    static const unsigned code = [] {
        OSVERSIONINFOA info{};
        info.dwOSVersionInfoSize = sizeof info;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
        // A failed query gives 0, kept like any other answer.
        if (!GetVersionExA(&info))
            return 0u;
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
        return VersionCodeFrom(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
    }();
    return code;
}

}  // namespace quorvex
