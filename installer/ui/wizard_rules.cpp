#include "ui/wizard_rules.h"

#include <cctype>

#include "ui/resource_ids.h"

namespace quorvex {

namespace {

bool IsDriverKind(TabletKind kind)
{
    return kind == kTabletSerial || kind == kTabletUsb;
}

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

// The install sequence's result codes the finish page tells apart.
constexpr int kInstallOk = 0;
constexpr int kInstallShortcutsFailed = 5;
constexpr int kInstallFoldersFailed = 6;
// The removal's.
constexpr int kRemovalOk = 0;
constexpr int kRemovalFilesFailed = 257;
constexpr int kRemovalFoldersKept = 262;

}  // namespace

int StateImageOf(const WizardRow& row)
{
    if (!row.checked)
        return kRowUnchecked;
    return row.selectable ? kRowChecked : kRowLocked;
}

bool ToggleRow(std::vector<WizardRow>& rows, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= rows.size() || !rows[index].selectable)
        return false;
    WizardRow& row = rows[index];
    row.checked = !row.checked;
    if (row.checked && IsDriverKind(row.tabletKind)) {
        TabletKind other = row.tabletKind == kTabletSerial ? kTabletUsb : kTabletSerial;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (static_cast<int>(i) != index && rows[i].checked && rows[i].tabletKind == other) {
                rows[i].checked = false;
                break;
            }
        }
    }
    return true;
}

int64_t RequiredKilobytes(const std::vector<WizardRow>& rows)
{
    int64_t sum = 0;
    for (const WizardRow& row : rows) {
        if (row.checked)
            sum += row.spaceNeeded;
    }
    return sum;
}

WizardButtons ItemPageButtons(const std::vector<WizardRow>& rows, int64_t availableKilobytes, SpaceTest test)
{
    bool anyChecked = false;
    for (const WizardRow& row : rows)
        anyChecked = anyChecked || row.checked;
    if (!anyChecked)
        return WizardButtons::kBack;
    if (test == SpaceTest::kWith && availableKilobytes <= RequiredKilobytes(rows))
        return WizardButtons::kBack;
    return WizardButtons::kBackNext;
}

FolderStep ChooseFolderStep(const std::string& chosen, const std::string& current, bool chosenExists)
{
    if (EqualNoCase(chosen, current))
        return FolderStep::kSameFolder;
    return chosenExists ? FolderStep::kExistingFolder : FolderStep::kAskToCreate;
}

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

FinishText InstallFinishText(int resultCode, bool restartWanted)
{
    switch (resultCode) {
    case kInstallOk:
        if (restartWanted)
            return FinishText{IDS_INSTALL_DONE, IDS_INSTALL_DONE_REBOOT, false, true};
        return FinishText{IDS_INSTALL_DONE, 0, false, false};
    case kInstallShortcutsFailed:
        return FinishText{IDS_INSTALL_DONE_NO_GROUP, 0, false, false};
    case kInstallFoldersFailed:
        return FinishText{IDS_FOLDER_NOT_CREATED, 0, true, false};
    default:
        // Every other code is an installation that did not finish: failed
        // phases and a record that could not be registered alike.
        return FinishText{IDS_INSTALL_FAILED, 0, false, false};
    }
}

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
    return true;
}

FinishText RemoveFinishText(int resultCode, bool restartWanted)
{
    switch (resultCode) {
    case kRemovalOk:
        if (restartWanted)
            return FinishText{IDS_REMOVE_DONE, IDS_REMOVE_DONE_REBOOT, false, true};
        return FinishText{IDS_REMOVE_DONE, 0, false, false};
    case kRemovalFoldersKept:
        if (restartWanted)
            return FinishText{IDS_REMOVED_FOLDERS_KEPT, IDS_REMOVE_DONE_REBOOT, false, true};
        return FinishText{IDS_REMOVED_FOLDERS_KEPT, 0, false, false};
    case kRemovalFilesFailed:
        return FinishText{IDS_REMOVE_FAILED, 0, false, false};
    default:
        return FinishText{};
    }
}

}  // namespace quorvex
