#pragma once
// The decisions of the progress notifications, as data: the meter's 16-bit
// scale for any file count, and the messages chosen from the result flags of
// a version-checked copy. Portable.

#include <cstdint>

namespace quorvex {

// Result flags of the platform's version-checked file installation.
namespace copy_flags {
constexpr uint32_t kMismatch = 0x2;
constexpr uint32_t kSourceOlder = 0x4;
constexpr uint32_t kDifferentLanguage = 0x8;
constexpr uint32_t kDifferentCodePage = 0x10;
constexpr uint32_t kDifferentType = 0x20;
constexpr uint32_t kWriteProtected = 0x40;
constexpr uint32_t kOutOfSpace = 0x100;
constexpr uint32_t kAccessViolation = 0x200;
constexpr uint32_t kSharingViolation = 0x400;
constexpr uint32_t kCannotCreate = 0x800;
constexpr uint32_t kCannotDelete = 0x1000;
constexpr uint32_t kCannotRename = 0x2000;
constexpr uint32_t kCannotDeleteCurrent = 0x4000;
constexpr uint32_t kOutOfMemory = 0x8000;
constexpr uint32_t kCannotReadExisting = 0x20000;
}  // namespace copy_flags

// The meter holds 16-bit values: larger file counts are scaled into
// 0 to 65,535, so that the bar still fills evenly.
uint16_t MeterRange(uint32_t fileCount);
uint16_t MeterPosition(uint32_t filesStarted, uint32_t fileCount);

// The string shown for a failed copy, the highest applicable flag winning;
// 0 when the copy is skipped without a word (access and sharing
// violations, which another program causes and a retry would not mend).
unsigned CopyErrorMessage(uint32_t flags);

// The string naming a version conflict, first match in the order type,
// code page, language, older, mismatch; 0 for none.
unsigned ConflictReason(uint32_t flags);

}  // namespace quorvex
