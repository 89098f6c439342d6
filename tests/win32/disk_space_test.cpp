#include <gtest/gtest.h>

#include "base/disk_space.h"
#include "base/files.h"

using namespace quorvex;

namespace {

// Both platform queries: the one looked up by name, and the cluster-based
// one that systems without it answer.
class DiskSpaceQuery : public ::testing::TestWithParam<FreeSpaceQuery> {};

TEST_P(DiskSpaceQuery, SystemDriveHasFreeSpace)
{
    uint64_t kilobytes = 0;
    ASSERT_TRUE(FreeKilobytes(WindowsFolder(), kilobytes, GetParam()));
    EXPECT_GT(kilobytes, 0u);
}

TEST_P(DiskSpaceQuery, QueryRejectedForNonDrivePaths)
{
    uint64_t kilobytes = 0;
    EXPECT_FALSE(FreeKilobytes(Text("relative\\folder"), kilobytes, GetParam()));
    EXPECT_FALSE(FreeKilobytes(Text(""), kilobytes, GetParam()));
    EXPECT_FALSE(FreeKilobytes(Text("Q:\\"), kilobytes, GetParam()));  // no such drive in the prefix
}

INSTANTIATE_TEST_SUITE_P(BothQueries, DiskSpaceQuery,
                         ::testing::Values(FreeSpaceQuery::kNewestAvailable, FreeSpaceQuery::kClusters),
                         [](const ::testing::TestParamInfo<FreeSpaceQuery>& info) {
                             return std::string(info.param == FreeSpaceQuery::kClusters ? "Clusters" : "Newest");
                         });

// The cluster-based answer is the same free space in other units (the drive
// is shared with other programs, so its free space moves a little between
// the two queries).
TEST(DiskSpace, ClusterQueryCountsTheSameSpace)
{
    uint64_t newest = 0;
    uint64_t clusters = 0;
    ASSERT_TRUE(FreeKilobytes(WindowsFolder(), newest, FreeSpaceQuery::kNewestAvailable));
    ASSERT_TRUE(FreeKilobytes(WindowsFolder(), clusters, FreeSpaceQuery::kClusters));
    const uint64_t difference = newest > clusters ? newest - clusters : clusters - newest;
    EXPECT_LE(difference, newest / 20) << "newest " << newest << " KB, clusters " << clusters << " KB";
}

}  // namespace
