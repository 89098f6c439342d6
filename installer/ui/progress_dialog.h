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

namespace quorvex {

class SetupScript;

// What the progress dialog and the copy questions share.
struct ProgressState {
    ProgressState(SetupScript& walked, const DialogSetup& setup, CopyDecisions& runDecisions)
        : script(&walked), dialogs(setup), decisions(&runDecisions)
    {
    }

    // `script`: the tree walked (its file entries are counted; the disk
    // prompt offers its folder). `dialogs.owner`: the background window,
    // which owns the progress dialog. `decisions`: the run's, which say
    // whether anyone is asked.
    SetupScript* script;
    DialogSetup dialogs;
    CopyDecisions* decisions;
    HWND dialog = nullptr;  // the progress dialog, none until it exists
    uint32_t filesStarted = 0;
    uint32_t fileCount = 0;
    bool removing = false;  // the last file pass was a removal
    // When the waiting window messages were last dispatched.
    bool messagesDispatched = false;
    DWORD messagesDispatchedAt = 0;
};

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
