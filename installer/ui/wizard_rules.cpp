/*
 * Carries out the wizard page rules as plain functions over rows and strings. ToggleRow and
 * ItemPageButtons change or judge the item list that RequiredKilobytes sums. ChooseFolderStep
 * decides what Next does with a typed folder. The summaries build the start pages' text, and
 * FocusGoesToDefaultButton decides where focus lands when a page is shown. Nothing here keeps
 * state between calls.
 */
#include "ui/wizard_rules.h"

#include <cctype>

namespace quorvex {

namespace {

// Strings of different length are never equal. Otherwise each byte is compared after tolower in
// the current C locale, so "C:\App" and "c:\APP" match. The cast to unsigned char keeps bytes
// above 127 from reaching tolower as negative values.
bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

const char kLineEnd[] = "\r\n";
const char kIndent[] = "    ";

}  // namespace

// A row that is not checked shows the unchecked image even when it is locked. Only a checked row
// tells locked (3) apart from selectable (2).
int StateImageOf(const WizardRow& row)
{
    if (!row.checked)
        return kRowUnchecked;
    return row.selectable ? kRowChecked : kRowLocked;
}

// An index of -1, an index past the end, or a locked row changes nothing and returns false.
bool ToggleRow(std::vector<WizardRow>& rows, int index, DriverChoice drivers)
{
    if (index < 0 || static_cast<size_t>(index) >= rows.size() || !rows[index].selectable)
        return false;
    rows[index].checked = !rows[index].checked;
    if (drivers == DriverChoice::kFree)
        return true;
    // The list of marks and kinds is built after the flip, so the helper sees the clicked row's
    // new mark. The index it returns refers to the same order as `rows`.
    std::vector<TabletRow> tabletRows;
    for (const WizardRow& row : rows)
        tabletRows.push_back(TabletRow{row.checked, row.tabletKind});
    const int givesWay = DriverRowThatGivesWay(tabletRows, static_cast<size_t>(index));
    if (givesWay >= 0)
        rows[static_cast<size_t>(givesWay)].checked = false;
    return true;
}

// Only checked rows count, so an empty list or one with nothing checked gives 0.
int64_t RequiredKilobytes(const std::vector<WizardRow>& rows)
{
    int64_t sum = 0;
    for (const WizardRow& row : rows) {
        if (row.checked)
            sum += row.spaceNeeded;
    }
    return sum;
}

// An empty list also ends with only Back, because no row is checked. Free space is weighed only
// with SpaceTest::kWith.
WizardButtons ItemPageButtons(const std::vector<WizardRow>& rows, const FreeSpace& available, SpaceTest test)
{
    bool anyChecked = false;
    for (const WizardRow& row : rows)
        anyChecked = anyChecked || row.checked;
    if (!anyChecked)
        return WizardButtons::kBack;
    if (test == SpaceTest::kWith && !HasRoom(available, RequiredKilobytes(rows)))
        return WizardButtons::kBack;
    return WizardButtons::kBackNext;
}

// Sameness is tested before existence, so choosing the current folder never asks to create it,
// even if it is missing on disk.
FolderStep ChooseFolderStep(const std::string& chosen, const std::string& current, bool chosenExists)
{
    if (EqualNoCase(chosen, current))
        return FolderStep::kSameFolder;
    return chosenExists ? FolderStep::kExistingFolder : FolderStep::kAskToCreate;
}

// For example, names {"A"}, folder "C:\X" and group "G" give "Install Item :", "    A", a blank
// line, "Install Location :", "    C:\X", a blank line, "Start Menu :", "    G" and a blank line,
// with each line ending in CR LF.
std::string InstallSummary(const std::vector<std::string>& selectedNames, const std::string& folder,
                           const std::string& programGroup)
{
    std::string text = std::string("Install Item :") + kLineEnd;
    for (const std::string& name : selectedNames)
        text += kIndent + name + kLineEnd;
    text += kLineEnd;
    text += std::string("Install Location :") + kLineEnd + kIndent + folder + kLineEnd + kLineEnd;
    text += std::string("Start Menu :") + kLineEnd + kIndent + programGroup + kLineEnd + kLineEnd;
    return text;
}

std::string RemoveSummary(const std::vector<std::string>& selectedNames)
{
    std::string text = std::string("Remove Item :") + kLineEnd;
    for (const std::string& name : selectedNames)
        text += kIndent + name + kLineEnd;
    text += kLineEnd;
    return text;
}

// The focus stays put only where Return already reaches the default button.
bool FocusGoesToDefaultButton(FocusHolder holder)
{
    switch (holder) {
    case FocusHolder::kDefaultButton:
    case FocusHolder::kControlLeavingReturn:
        return false;
    case FocusHolder::kNothing:
    case FocusHolder::kControlTakingReturn:
    case FocusHolder::kOtherButton:
        return true;
    }
    // Reached only for a value outside the enum; such a value moves the focus too.
    return true;
}

}  // namespace quorvex
