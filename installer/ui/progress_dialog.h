#pragma once
// The progress of an install or uninstall run: the progress dialog (copying
// or deleting files, with the meter and "&Cancel") and the copy-time
// questions (another disk, a version conflict, a failed copy), as the run's
// progress observer.
//
// Use: make one ProgressDialog for the run and give it to the install or
// removal work:
//
//     ProgressDialog progress(root, dialogs, decisions);
//     RunInstallWork(root, background, progress);
//
// The dialog opens when the file pass of the tree's root begins and closes
// when it ends (also when it failed or was cancelled); a silent run keeps it
// hidden and answers the questions itself.

#include <windows.h>

#include <cstdint>

#include "ops/copy_decisions.h"
#include "ops/run_progress.h"
#include "ui/dialog_setup.h"
#include "ui/progress_state.h"

namespace quorvex {

// The progress observer of every run, interactive or silent.
class ProgressDialog final : public RunProgress {
public:
    ProgressDialog(SetupScript& script, const DialogSetup& dialogs, CopyDecisions& decisions);
    // Closes a progress dialog that is still open.
    ~ProgressDialog() override;
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    bool PassBegins(ActionWay way, int kind, int depth) override;
    void PassEnds(ActionWay way, int kind, int depth) override;
    bool FileBegins(ActionWay way, const FileCopyRecord& file) override;
    bool FileEnds(ActionWay way, const FileCopyRecord& file) override;
    Text AskForDisk(const Text& diskLabel, const FileCopyRecord& file) override;
    CopyAnswer AskAboutConflict(uint32_t conflict, const FileCopyRecord& file) override;
    CopyAnswer AskAboutCopyError(uint32_t errors, const FileCopyRecord& file) override;

    // The dialog while it is open; none outside the root's file pass or
    // in a tree without files.
    HWND Window() const { return state_.dialog; }
    uint32_t FilesStarted() const { return state_.filesStarted; }

private:
    ProgressState state_;
};

}  // namespace quorvex
