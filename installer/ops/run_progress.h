#pragma once
// What a run tells while it walks its tree and what it asks while it copies:
// one observer with a member per event. The user interface implements it
// (the progress dialog and the copy questions, or their silent answers);
// the operations act on the answers. Portable.

#include <cstdint>

#include "base/text.h"
#include "ops/action_commands.h"
#include "ops/file_copy_record.h"

namespace quorvex {

// The answer to a version conflict or a failed copy.
enum class CopyAnswer {
    kStop,           // the file fails, and with it the run
    kInstallAnyway,  // again, forced past the conflict or the error
    kSkip,           // the installed file stays (or none is installed)
};

class RunProgress {
public:
    virtual ~RunProgress() = default;

    // A pass over the entries of `kind` of a node at `depth` (0: the
    // tree's root) begins: false refuses it, and the pass fails. Every
    // pass that began also ends, whether it worked or not.
    virtual bool PassBegins(ActionWay way, int kind, int depth) = 0;
    virtual void PassEnds(ActionWay way, int kind, int depth) = 0;

    // A file is about to be copied or deleted, and has been: false means
    // the user cancelled (at the begin the file is left as it is; either way
    // the phase stops after the file).
    virtual bool FileBegins(ActionWay way, const FileCopyRecord& file) = 0;
    virtual bool FileEnds(ActionWay way, const FileCopyRecord& file) = 0;

    // The source of `file` cannot be read; `diskLabel` names the disk it is
    // on. The folder where the sources are now (the caller moves them
    // there and looks again), or an empty text when the file is given up.
    virtual Text AskForDisk(const Text& diskLabel, const FileCopyRecord& file) = 0;

    // The version check found a conflict (its conflict bits) or the copy
    // failed (its error bits).
    virtual CopyAnswer AskAboutConflict(uint32_t conflict, const FileCopyRecord& file) = 0;
    virtual CopyAnswer AskAboutCopyError(uint32_t errors, const FileCopyRecord& file) = 0;
};

// A run that nobody watches and nobody answers: every pass and file goes
// on; a missing source is given up, and a conflict or a failed copy stops
// the file. A run with other answers overrides them.
class UnwatchedRun : public RunProgress {
public:
    bool PassBegins(ActionWay, int, int) override { return true; }
    void PassEnds(ActionWay, int, int) override {}
    bool FileBegins(ActionWay, const FileCopyRecord&) override { return true; }
    bool FileEnds(ActionWay, const FileCopyRecord&) override { return true; }
    Text AskForDisk(const Text&, const FileCopyRecord&) override { return Text(); }
    CopyAnswer AskAboutConflict(uint32_t, const FileCopyRecord&) override { return CopyAnswer::kStop; }
    CopyAnswer AskAboutCopyError(uint32_t, const FileCopyRecord&) override { return CopyAnswer::kStop; }
};

}  // namespace quorvex
