#pragma once
// The progress of an install or uninstall run: the progress dialog (copying
// or deleting files, with the meter and "&Cancel") and the copy-time
// questions (another disk, a version conflict, a failed copy), all driven by
// the progress notifications of the tree walks.
//
// Use: make one ProgressContext for the run and pass ProgressNotification
// with it to the install or removal work:
//
//     ProgressContext progress(root, dialogs, root.Settings().silent);
//     RunInstallWork(root, background, ProgressNotification, &progress);
//
// The dialog opens when the file pass of the tree's root begins and closes
// when it ends (also when it failed or was cancelled); a silent run keeps it
// hidden and answers the questions itself.

#include <windows.h>

#include <cstdint>

#include "base/progress.h"
#include "ops/copy_decisions.h"
#include "ui/dialog_setup.h"

namespace quorvex {

class SetupScript;

struct ProgressContext {
    // `script`: the tree walked (its file entries are counted; a folder
    // given in the disk prompt becomes its source folder). `dialogs.owner`:
    // the background window, which owns the progress dialog. `decisions`:
    // the run's, which say whether anyone is asked.
    ProgressContext(SetupScript& script, const DialogSetup& dialogs, CopyDecisions& decisions);
    // Closes a progress dialog that is still open.
    ~ProgressContext();
    ProgressContext(const ProgressContext&) = delete;
    ProgressContext& operator=(const ProgressContext&) = delete;

    SetupScript* script;
    DialogSetup dialogs;
    CopyDecisions* decisions;
    HWND dialog = nullptr;       // the progress dialog, none until it exists
    uint32_t filesStarted = 0;
    uint32_t fileCount = 0;
    bool removing = false;       // the last file pass was a removal
    // When the waiting window messages were last dispatched.
    bool messagesDispatched = false;
    DWORD messagesDispatchedAt = 0;
};

// The progress callback of every run, interactive or silent.
uint32_t ProgressNotification(uint32_t code, uintptr_t argument, uintptr_t detail, ProgressContext* context);

}  // namespace quorvex
