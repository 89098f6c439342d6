#pragma once
// The rules of the component dialogs (2 before installing, 8 before
// removing), kept apart from the window so that they can be checked as data:
// which of the four check boxes show which item, how the list is fitted to
// the number of items, the exclusivity of the two tablet-driver kinds while
// installing, the
// scroll position and when "&Ok" may be pressed. The window feeds in what the
// user did and refills its controls from the state. Portable.

#include <cstddef>
#include <vector>

#include "base/tablet_kind.h"
#include "base/text.h"

namespace quorvex {

// The dialogs show this many check boxes at a time.
constexpr int kChoiceBoxes = 4;

struct ChoiceItem {
    Text name;
    bool selectable = true;
    bool selected = false;
    TabletKind tabletKind = kTabletNone;
};

// How the list is fitted to the number of items.
struct ChoiceLayout {
    int shownBoxes = 0;           // boxes 0 to shownBoxes - 1 are shown
    bool frameShown = true;
    bool endsAtFrameTop = false;  // no items: the dialog is cut off where the frame begins
    bool firstBoxLocked = false;  // one item: it cannot be switched off or on
    bool scrollShown = false;     // with the separator beside it
    int scrollMaximum = 0;        // range 0 to this
};

// Which dialog the choice is for: the installation (dialog 2: a folder edit,
// one tablet-driver kind at a time) or the removal (dialog 8: no folder,
// every item ticked freely).
enum class ChoicePurpose { kInstall, kRemove };

// What one check box shows.
struct ChoiceBox {
    bool shown = false;
    Text text;
    bool enabled = false;
    bool checked = false;
};

enum class ChoiceScroll { kLineUp, kLineDown, kPageUp, kPageDown, kThumb, kOther };

class ComponentChoice {
public:
    // The installation dialog's folder edit must not be empty either.
    ComponentChoice(std::vector<ChoiceItem> items, ChoicePurpose purpose);

    ChoiceLayout Layout() const;
    ChoiceBox Box(int box) const;
    int Position() const { return position_; }
    const std::vector<ChoiceItem>& Items() const { return items_; }
    bool OkEnabled() const;

    // The user set box `box` to `checked`. Returns true when another
    // item's selection changed too (the boxes are then refilled).
    bool Click(int box, bool checked);
    // Returns true when the position changed (the boxes are then refilled).
    bool Scroll(ChoiceScroll request, int thumbPosition = 0);
    void FolderEdited(bool empty) { folderEmpty_ = empty; }

private:
    std::vector<ChoiceItem> items_;
    ChoicePurpose purpose_;
    bool folderEmpty_ = false;
    int position_ = 0;
};

}  // namespace quorvex
