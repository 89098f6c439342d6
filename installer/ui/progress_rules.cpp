/*
 * Maps progress and copy results to plain values: file counts onto the meter's 16-bit scale, and
 * result flags to string resources. The flag lookups walk small ordered tables, and the first
 * matching row wins.
 */
#include "ui/progress_rules.h"

#include "ui/resource_ids.h"

namespace quorvex {

namespace {

constexpr uint32_t kMeterLimit = 0xFFFF;

struct FlagMessage {
    uint32_t flags;
    unsigned message;
};

}  // namespace

uint16_t MeterRange(uint32_t fileCount)
{
    return static_cast<uint16_t>(fileCount > kMeterLimit ? kMeterLimit : fileCount);
}

uint16_t MeterPosition(uint32_t filesStarted, uint32_t fileCount)
{
    // Clamping keeps the meter from going past its range.
    if (filesStarted > fileCount)
        filesStarted = fileCount;
    if (fileCount <= kMeterLimit)
        return static_cast<uint16_t>(filesStarted);
    // The product is computed in 64 bits: 100000 files give 50000 × 65535 = 3,276,750,000 and
    // position 32767, and a larger count could overflow 32 bits.
    return static_cast<uint16_t>(static_cast<uint64_t>(filesStarted) * kMeterLimit / fileCount);
}

unsigned CopyErrorMessage(uint32_t flags)
{
    using namespace copy_flags;
    // These two flags override every other flag present.
    if ((flags & (kAccessViolation | kSharingViolation)) != 0)
        return 0;
    // Rows are tried in order, not by flag value: 0x40|0x100 gives the write-protected text.
    static const FlagMessage kMessages[] = {
        {kWriteProtected, IDS_EXISTING_WRITE_PROTECTED},
        {kCannotReadExisting, IDS_EXISTING_UNREADABLE},
        {kOutOfMemory, IDS_OUT_OF_MEMORY},
        {kOutOfSpace, IDS_OUT_OF_SPACE},
        {kCannotRename, IDS_CANNOT_RENAME_TEMP},
        {kCannotDelete | kCannotDeleteCurrent, IDS_CANNOT_DELETE_FILE},
        {kCannotCreate, IDS_CANNOT_CREATE_FILE},
    };
    for (const FlagMessage& row : kMessages) {
        if ((flags & row.flags) != 0)
            return row.message;
    }
    // No flag the table knows: the copy failed all the same, and the
    // destination is where it failed.
    return IDS_CANNOT_CREATE_FILE;
}

unsigned ConflictReason(uint32_t flags)
{
    using namespace copy_flags;
    // For example, flags 0x20|0x4 give the type reason, because the type row comes first.
    static const FlagMessage kReasons[] = {
        {kDifferentType, IDS_CONFLICT_TYPE},
        {kDifferentCodePage, IDS_CONFLICT_CODE_PAGE},
        {kDifferentLanguage, IDS_CONFLICT_LANGUAGE},
        {kSourceOlder, IDS_CONFLICT_OLDER},
        {kMismatch, IDS_CONFLICT_MISMATCH},
    };
    for (const FlagMessage& row : kReasons) {
        if ((flags & row.flags) != 0)
            return row.message;
    }
    return 0;
}

}  // namespace quorvex
