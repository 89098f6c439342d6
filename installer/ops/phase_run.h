#pragma once
// What every phase of an item's run works with: the progress observer, the
// change journal, and what the run counts.

#include <cstdint>

#include "base/text.h"
#include "ops/change_journal.h"
#include "ops/run_progress.h"

namespace quorvex {

// The replacements at the next restart a run registered: the run owns the
// count and reads it at its end (files wait for the restart).
struct RestartReplacements {
    unsigned registered = 0;
    bool Pending() const { return registered > 0; }
};

// The run's source folders, which follow a disk the user points to.
class SourceFolders {
public:
    virtual ~SourceFolders() = default;
    // The sources are in `folder` from now on: the source directories of
    // every entry follow it.
    virtual void MoveTo(const Text& folder) = 0;
};

struct PhaseRun {
    PhaseRun(RunProgress& runProgress, ChangeJournal& runJournal) : progress(runProgress), journal(runJournal) {}

    RunProgress& progress;
    // Every change is noted here before it is made; a removal's is closed.
    ChangeJournal& journal;
    // Where a folder the user gives for a missing disk goes. None: the
    // sources stay where they are (the disk may have gone into the same
    // drive).
    SourceFolders* sources = nullptr;
    uint16_t nativeArchitecture = 0;  // 0 x86, 6 Itanium, 9 x64
    // Replacements (installing) or deletions (removing) at the next restart,
    // for the run to count.
    RestartReplacements replacements;
};

}  // namespace quorvex
