#pragma once
// The state of a run's progress dialog, which the copy questions read too
// (the dialog owns them, and a silent run's decisions answer them).

#include <windows.h>

#include <cstdint>

#include "ops/copy_decisions.h"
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
    // Its "&Cancel", found once: under Wine each look for a dialog's item
    // asks the server, which a run of many files would do at every file.
    HWND cancelButton = nullptr;
    uint32_t filesStarted = 0;
    uint32_t fileCount = 0;
    bool removing = false;  // the last file pass was a removal
    // When the waiting window messages were last dispatched.
    bool messagesDispatched = false;
    DWORD messagesDispatchedAt = 0;
};

}  // namespace quorvex
