#pragma once
// What the installer wizard's pages show and the user has decided so far:
// the rows of the item list, the installation folder with the free space
// of its drive, and the program group. The pages feed in what the user did
// and carry out what each operation returns; they write the state into the
// script tree on Next. Portable.

#include <cstdint>
#include <string>
#include <vector>

#include "script/space_rule.h"
#include "ui/wizard_rules.h"

namespace quorvex {

// What a page shows anew after an operation on the state.
struct PageUpdate {
    bool marks = false;       // the item list's check marks
    bool figures = false;     // the required and available kilobytes
    bool setButtons = false;  // the sheet's buttons, to `buttons`
    WizardButtons buttons = WizardButtons::kBackNext;
};

// The two pages with an item list.
enum class ItemPage { kComponents, kRemoveItems };

// What Next on the components page does, once the selection is written
// into the items and their need weighed on the chosen folder's drive.
enum class ComponentsNext {
    kNotEnoughSpace,  // string 40, and the page stays
    kGoOn,            // the folder is the installation folder already
    kTakeFolder,      // an existing folder becomes the installation folder
    kAskToCreate,     // a new folder: string 41 first, then it is made
};

class WizardState {
public:
    // The rows as the items stand when the list is filled.
    void FillRows(std::vector<WizardRow> rows) { rows_ = std::move(rows); }
    const std::vector<WizardRow>& Rows() const { return rows_; }

    // A click on row `index` (-1: no row under the pointer). A click weighs
    // no space: the folder's room is weighed when the page is shown, when
    // the folder changes, and on Next.
    PageUpdate ClickRow(ItemPage page, int index);
    // The page has been shown.
    PageUpdate ShowItemPage(ItemPage page) const;
    // The folder was typed or chosen; `free` is its drive's free space.
    PageUpdate ChooseFolder(std::string folder, const FreeSpace& free);

    int64_t RequiredKilobytes() const { return quorvex::RequiredKilobytes(rows_); }
    // As shown: 0 when the drive did not answer.
    uint64_t AvailableKilobytes() const { return free_.kilobytes; }
    const std::string& Folder() const { return folder_; }

    void ChooseGroup(std::string group) { group_ = std::move(group); }
    const std::string& Group() const { return group_; }

    // Next on the components page: `space` is the items' need weighed on
    // the folder's drive, `installationFolder` the current one, and
    // `folderExists` whether the chosen folder exists.
    ComponentsNext NextOnComponents(const SpaceCheck& space, const std::string& installationFolder,
                                    bool folderExists) const;

private:
    PageUpdate ButtonsOf(ItemPage page, SpaceTest test) const;

    std::vector<WizardRow> rows_;
    std::string folder_;
    FreeSpace free_;
    std::string group_;
};

}  // namespace quorvex
