#pragma once
// The progress callback through which the tree walks report their phases
// and files and the copy engine asks its questions, and the answers the
// user interface gives. Portable.

#include <cstdint>

namespace quorvex {

// Defined by the user interface (progress dialog window, file counts).
struct ProgressContext;

// code, argument, detail (the depth of a node for the pass codes; the
// file-copy record or entry for the file codes), context -> answer.
using ProgressCallback = uint32_t (*)(uint32_t code, uintptr_t argument, uintptr_t detail, ProgressContext* context);

enum ProgressCode : uint32_t {
    kProgressCopyBegin = 1,
    kProgressCopyEnd = 2,
    kProgressDeleteBegin = 3,
    kProgressDeleteEnd = 4,
    kProgressInstallPassBegin = 16,
    kProgressInstallPassEnd = 17,
    kProgressRemovePassBegin = 18,
    kProgressRemovePassEnd = 19,
    kProgressSourceMissing = 0x80000002u,
    kProgressCopyError = 0x80000010u,
    kProgressVersionConflict = 0x80000011u,
};

// Answer of the per-file codes that means "cancelled".
constexpr uint32_t kProgressCancelled = 1;

// Answers of the copy-error and version-conflict questions.
constexpr uint32_t kAnswerAbort = 3;
constexpr uint32_t kAnswerRetry = 4;
constexpr uint32_t kAnswerIgnore = 5;
constexpr uint32_t kAnswerInstallNew = 6;
constexpr uint32_t kAnswerKeepExisting = 7;
// Answers of the missing-source question: another look (the source folder
// may have changed), or the file is given up.
constexpr uint32_t kAnswerLookAgain = 1;
constexpr uint32_t kAnswerGiveUp = 2;

}  // namespace quorvex
