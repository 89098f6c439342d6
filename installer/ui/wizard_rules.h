#pragma once
// The installer wizard's page rules as data: the check marks of the item
// lists, the space figures and the buttons they allow, the decision a new
// installation folder needs and the summary texts; the finish page's text
// is the run's outcome text (ui/outcome_texts.h). The pages only carry
// these out. Portable.

#include <cstdint>
#include <string>
#include <vector>

#include "base/tablet_kind.h"
#include "script/space_rule.h"

namespace quorvex {

// The buttons a page offers.
enum class WizardButtons { kNext, kBackNext, kBack, kFinish };

// Whether the buttons of the components page also weigh the free space.
enum class SpaceTest { kWithout, kWith };

// One row of an item list: what the page shows and toggles until Next
// writes the check marks into the items.
struct WizardRow {
    bool checked = false;
    bool selectable = true;  // ConInsll: a locked row keeps its mark
    TabletKind tabletKind = kTabletNone;
    int64_t spaceNeeded = 0;  // kilobytes
};

// The list's state images: 1 not checked, 2 checked, 3 checked and locked
// (a locked row that is not checked shows 1).
enum RowStateImage : int { kRowUnchecked = 1, kRowChecked = 2, kRowLocked = 3 };
int StateImageOf(const WizardRow& row);

// A click on row `index` (-1: no row under the pointer). A locked row does
// not change. Choosing what to install (`DriverChoice::kOneKind`), a row
// checked for one tablet-driver kind unchecks the first other checked row of
// the other kind, as the classic dialog does. True when a mark changed.
bool ToggleRow(std::vector<WizardRow>& rows, int index, DriverChoice drivers);

// The kilobytes the checked rows need.
int64_t RequiredKilobytes(const std::vector<WizardRow>& rows);

// The item pages' buttons: Back alone when nothing is checked or, with the
// space test, when the folder's drive has no room for the checked rows
// (HasRoom); Back and Next otherwise.
WizardButtons ItemPageButtons(const std::vector<WizardRow>& rows, const FreeSpace& available, SpaceTest test);

// What Next on the components page does with the folder edit's text.
enum class FolderStep {
    kSameFolder,      // the current installation folder (ignoring case): nothing to ask
    kExistingFolder,  // another folder that exists: it becomes the installation folder
    kAskToCreate,     // a folder that does not exist: ask string 41 first
};
FolderStep ChooseFolderStep(const std::string& chosen, const std::string& current, bool chosenExists);

// What holds the keyboard focus when a page has been shown, as far as the
// Return key goes: Return presses the sheet's default button (Next, or
// Finish on the last page) only where the focus is on that button or on a
// control that leaves Return to the dialog. A multi-line edit (the start
// pages' summary) takes Return for itself, and another button takes it as
// its own press.
enum class FocusHolder {
    kNothing,               // no window of the sheet
    kDefaultButton,         // the sheet's default button itself
    kControlLeavingReturn,  // a list, a one-line edit, a choice
    kControlTakingReturn,   // a multi-line edit
    kOtherButton,           // Back, Cancel, "Browse..."
};

// Whether showing a page moves the focus to the sheet's default button.
bool FocusGoesToDefaultButton(FocusHolder holder);

// The start pages' summaries, lines ending in CR LF.
std::string InstallSummary(const std::vector<std::string>& selectedNames, const std::string& folder,
                           const std::string& programGroup);
std::string RemoveSummary(const std::vector<std::string>& selectedNames);

}  // namespace quorvex
