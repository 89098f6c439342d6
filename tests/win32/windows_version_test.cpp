/*
 * Checks that version codes come from the platform and version numbers, that the running system
 * gets a recognized code that two calls agree on, and that the native architecture is one of two
 * values.
 */
#include <gtest/gtest.h>

#include "base/windows_version.h"
#include "core/startup.h"

using namespace quorvex;

TEST(WindowsVersion, CodesOfBothFamilies)
{
    struct Case {
        unsigned platform, major, minor, code;
    };
    // The expected codes follow one rule per family: NT is major times 100 plus minor (5.1 gives
    // 501), the 9x family is 200 plus minor (4.10 gives 210), and Win32s gives 0.
    const Case cases[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 200},  {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 210},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 290}, {VER_PLATFORM_WIN32_NT, 4, 0, 400},
        {VER_PLATFORM_WIN32_NT, 5, 0, 500},       {VER_PLATFORM_WIN32_NT, 5, 1, 501},
        {VER_PLATFORM_WIN32_NT, 5, 2, 502},       {VER_PLATFORM_WIN32_NT, 6, 0, 600},
        {VER_PLATFORM_WIN32_NT, 6, 1, 601},       {VER_PLATFORM_WIN32_NT, 10, 0, 1000},
        {VER_PLATFORM_WIN32s, 3, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionCodeFrom(c.platform, c.major, c.minor), c.code) << c.major << "." << c.minor;
}

TEST(WindowsVersion, RunningSystemHasAKnownCodeAndStaysCached)
{
    unsigned code = WindowsVersionCode();
    // 200 is the lowest code in the table above, so a 0 for an unrecognized platform fails here.
    EXPECT_GE(code, 200u);
    EXPECT_EQ(WindowsVersionCode(), code);
}

TEST(WindowsVersion, NativeArchitectureIsX86OrX64)
{
    WORD architecture = FindNativeArchitecture();
    // A 64-bit prefix runs this 32-bit program under WoW64 (9); a 32-bit
    // prefix reports 0.
    EXPECT_TRUE(architecture == 0 || architecture == 9) << architecture;
}
