/*
 * Checks that the free-space query gives a nonzero count of kilobytes for the Windows folder's
 * drive, and reports failure for a relative path, an empty path and an absent drive.
 */
#include <gtest/gtest.h>

#include "base/disk_space.h"
#include "base/files.h"

using namespace quorvex;

TEST(DiskSpace, SystemDriveHasFreeSpace)
{
    uint64_t kilobytes = 0;
    ASSERT_TRUE(FreeKilobytes(WindowsFolder(), kilobytes));
    EXPECT_GT(kilobytes, 0u);
}

TEST(DiskSpace, QueryRejectedForNonDrivePaths)
{
    uint64_t kilobytes = 0;
    EXPECT_FALSE(FreeKilobytes(Text("relative\\folder"), kilobytes));
    EXPECT_FALSE(FreeKilobytes(Text(""), kilobytes));
    EXPECT_FALSE(FreeKilobytes(Text("Q:\\"), kilobytes));  // no such drive in the prefix
}
