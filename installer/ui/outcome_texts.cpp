#include "ui/outcome_texts.h"

#include "script/run_results.h"
#include "ui/resource_ids.h"

namespace quorvex {

namespace {

// Success, with the restart question when one is wanted.
OutcomeText Done(unsigned doneText, unsigned restartQuestion, bool restartWanted, OutcomeView view)
{
    if (!restartWanted)
        return OutcomeText{doneText, 0, false, false};
    return OutcomeText{view == OutcomeView::kFinishPage ? doneText : 0u, restartQuestion, false, true};
}

}  // namespace

OutcomeText InstallOutcomeText(int resultCode, bool restartWanted, OutcomeView view, ChangesTaken changes)
{
    if (resultCode != kInstallOk && changes == ChangesTaken::kTakenBack)
        return OutcomeText{IDS_CHANGES_TAKEN_BACK, 0, false, false};
    switch (resultCode) {
    case kInstallOk:
        return Done(IDS_INSTALL_DONE, IDS_INSTALL_DONE_REBOOT, restartWanted, view);
    case kInstallShortcutsFailed:
        return OutcomeText{IDS_INSTALL_DONE_NO_GROUP, 0, false, false};
    case kInstallFoldersFailed:
        if (view == OutcomeView::kFinishPage)
            return OutcomeText{IDS_FOLDER_NOT_CREATED, 0, true, false};
        return OutcomeText{IDS_INSTALL_FAILED, 0, false, false};
    default:
        // Every other code is an installation that did not finish: failed
        // phases and a record that could not be registered alike.
        return OutcomeText{IDS_INSTALL_FAILED, 0, false, false};
    }
}

OutcomeText RemovalOutcomeText(int resultCode, bool restartWanted, OutcomeView view)
{
    switch (resultCode) {
    case kRemovalOk:
        return Done(IDS_REMOVE_DONE, IDS_REMOVE_DONE_REBOOT, restartWanted, view);
    case kRemovalFoldersKept:
        // The folders that stay are news of their own, before the question.
        return OutcomeText{IDS_REMOVED_FOLDERS_KEPT, restartWanted ? IDS_REMOVE_DONE_REBOOT : 0u, false,
                           restartWanted};
    case kRemovalFilesFailed:
        return OutcomeText{IDS_REMOVE_FAILED, 0, false, false};
    default:
        return OutcomeText{};
    }
}

}  // namespace quorvex
