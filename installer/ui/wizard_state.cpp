/*
 * Carries out WizardState's operations by handing its rows, folder and free space to the page
 * rules. Each result is packed into PageUpdate flags that the page then applies. The free space
 * stored by ChooseFolder is weighed only for the components page.
 */
#include "ui/wizard_state.h"

#include <utility>

namespace quorvex {

// The remove page is given an empty FreeSpace. In this file it is only ever judged with
// SpaceTest::kWithout.
PageUpdate WizardState::ButtonsOf(ItemPage page, SpaceTest test) const
{
    PageUpdate update;
    update.setButtons = true;
    update.buttons = ItemPageButtons(rows_, page == ItemPage::kComponents ? free_ : FreeSpace{}, test);
    return update;
}

// When no mark changed, an empty update is returned and the page redraws nothing. Only the
// components page gets its kilobyte figures refreshed.
PageUpdate WizardState::ClickRow(ItemPage page, int index)
{
    // Only the installation keeps the driver kinds apart.
    if (!ToggleRow(rows_, index, page == ItemPage::kComponents ? DriverChoice::kOneKind : DriverChoice::kFree))
        return PageUpdate{};
    PageUpdate update = ButtonsOf(page, SpaceTest::kWithout);
    update.marks = true;
    update.figures = page == ItemPage::kComponents;
    return update;
}

PageUpdate WizardState::ShowItemPage(ItemPage page) const
{
    return ButtonsOf(page, page == ItemPage::kComponents ? SpaceTest::kWith : SpaceTest::kWithout);
}

// An unknown free space is stored as 0 kilobytes, which is the figure AvailableKilobytes shows.
PageUpdate WizardState::ChooseFolder(std::string folder, const FreeSpace& free)
{
    folder_ = std::move(folder);
    free_ = free;
    if (!free_.known)
        free_.kilobytes = 0;
    PageUpdate update = ButtonsOf(ItemPage::kComponents, SpaceTest::kWith);
    update.figures = true;
    return update;
}

// Space is weighed before the folder, so a lack of room wins even when the folder is new.
ComponentsNext WizardState::NextOnComponents(const SpaceCheck& space, const std::string& installationFolder,
                                             bool folderExists) const
{
    if (!HasRoom(space))
        return ComponentsNext::kNotEnoughSpace;
    switch (ChooseFolderStep(folder_, installationFolder, folderExists)) {
    case FolderStep::kSameFolder:
        return ComponentsNext::kGoOn;
    case FolderStep::kExistingFolder:
        return ComponentsNext::kTakeFolder;
    case FolderStep::kAskToCreate:
        break;
    }
    return ComponentsNext::kAskToCreate;
}

}  // namespace quorvex
