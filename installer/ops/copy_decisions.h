#pragma once
// The copy engine's questions as the run decides them: asked of the user in
// an interactive run, answered without a word in a silent one. The silent
// answers and what they cost (the files skipped) live here, with the run
// that owns them; the dialogs only answer the questions that are asked.
// Portable.

#include <cstdint>

#include "base/text.h"
#include "ops/run_progress.h"

namespace quorvex {

class CopyDecisions {
public:
    explicit CopyDecisions(bool silent) : silent_(silent) {}

    // Whether the questions go to the user (and the progress dialog shows).
    bool AsksUser() const { return !silent_; }

    // The answers when nobody is asked. A missing source disk: the file is
    // given up. A version conflict: the engine goes on with its own
    // decision. A copy error: the file is skipped, and counted.
    Text DiskFolderUnasked() const { return Text(); }
    CopyAnswer VersionConflictUnasked() const { return CopyAnswer::kInstallAnyway; }
    CopyAnswer CopyErrorUnasked()
    {
        ++filesSkipped_;
        return CopyAnswer::kSkip;
    }

    // Failed copies skipped without asking anyone: such a run is not
    // complete.
    uint32_t FilesSkipped() const { return filesSkipped_; }

private:
    bool silent_;
    uint32_t filesSkipped_ = 0;
};

}  // namespace quorvex
