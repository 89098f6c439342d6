#pragma once
// The installer wizard: the install wizard (welcome, components and folder,
// program folder, start copying, finish) and the remove wizard (welcome,
// items to remove, start removing, finish), property sheets in wizard
// style in front of the background window. What the user decides goes into
// the script tree; the work itself is the sequence's, passed in.

#include <windows.h>

#include <functional>

namespace quorvex {

class SetupScript;

// Runs the installation or removal with the script tree as the wizard left
// it; the sheet is hidden meanwhile. The argument is the sheet's owner, the
// window the progress dialog belongs to.
using WizardWork = std::function<void(HWND owner)>;

// How a wizard ended: with the platform's restart request from its finish
// page, or any other way (Finish without it, Cancel on any page).
enum WizardEnd : int { kWizardNoRestart = 0, kWizardRestart = 1 };

struct WizardSetup {
    HWND owner = nullptr;                 // the background window
    UINT queryCancelAutoPlayMessage = 0;  // answered with 1 by every page; 0: none
    WizardWork work;
};

[[nodiscard]] WizardEnd RunInstallWizard(SetupScript& root, const WizardSetup& setup);
[[nodiscard]] WizardEnd RunRemoveWizard(SetupScript& root, const WizardSetup& setup);

}  // namespace quorvex
