// The decisions of the progress notifications as data: the meter's scale
// and the messages chosen from a copy's result flags.
#include <gtest/gtest.h>

#include <cstdint>

#include "ui/progress_rules.h"
#include "ui/resource_ids.h"

namespace {

using namespace quorvex;
using namespace quorvex::copy_flags;

TEST(ProgressRules, SmallCountsAreTheMetersOwnScale)
{
    EXPECT_EQ(MeterRange(0), 0);
    EXPECT_EQ(MeterRange(3), 3);
    EXPECT_EQ(MeterPosition(2, 3), 2);
    EXPECT_EQ(MeterRange(65535), 65535);
    EXPECT_EQ(MeterPosition(65535, 65535), 65535);
}

TEST(ProgressRules, CountsAbove65535AreScaledIntoTheMetersRange)
{
    struct Case {
        uint32_t started, total;
        uint16_t position;
    };
    const Case cases[] = {
        {0, 70000, 0},           {35000, 70000, 32767},    {70000, 70000, 65535},
        {1, 4000000000u, 0},     {4000000000u, 4000000000u, 65535},
        {80000, 70000, 65535},  // more started than counted stays at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeterRange(c.total), 65535) << c.total;
        EXPECT_EQ(MeterPosition(c.started, c.total), c.position) << c.started << " of " << c.total;
    }
    // Not the 16-bit remainder that the meter would keep of 70000 (4464).
    EXPECT_GT(MeterPosition(69000, 70000), MeterPosition(4464, 70000));
}

TEST(ProgressRules, CopyErrorMessageByTheHighestFlag)
{
    struct Case {
        uint32_t flags;
        unsigned message;
    };
    const Case cases[] = {
        {kWriteProtected | kCannotCreate, IDS_EXISTING_WRITE_PROTECTED},
        {kCannotReadExisting | kOutOfMemory, IDS_EXISTING_UNREADABLE},
        {kOutOfMemory | kOutOfSpace, IDS_OUT_OF_MEMORY},
        {kOutOfSpace | kCannotRename, IDS_OUT_OF_SPACE},
        {kCannotRename | kCannotDelete, IDS_CANNOT_RENAME_TEMP},
        {kCannotDelete | kCannotCreate, IDS_CANNOT_DELETE_FILE},
        {kCannotDeleteCurrent, IDS_CANNOT_DELETE_FILE},
        {kCannotCreate, IDS_CANNOT_CREATE_FILE},
        // Another program holds the file: skipped without a word.
        {kAccessViolation, 0},
        {kSharingViolation | kWriteProtected, 0},
        // A flag the table does not know still tells the user.
        {0x80000000u, IDS_CANNOT_CREATE_FILE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyErrorMessage(c.flags), c.message) << std::hex << c.flags;
}

TEST(ProgressRules, ConflictReasonByTheFlagOrder)
{
    struct Case {
        uint32_t flags;
        unsigned reason;
    };
    const Case cases[] = {
        {kDifferentType | kMismatch | kSourceOlder, IDS_CONFLICT_TYPE},
        {kDifferentCodePage | kDifferentLanguage, IDS_CONFLICT_CODE_PAGE},
        {kDifferentLanguage | kSourceOlder, IDS_CONFLICT_LANGUAGE},
        {kSourceOlder | kMismatch, IDS_CONFLICT_OLDER},
        {kMismatch, IDS_CONFLICT_MISMATCH},
        {kWriteProtected, 0},
        {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConflictReason(c.flags), c.reason) << std::hex << c.flags;
}

}  // namespace
