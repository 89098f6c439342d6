/*
 * Keeps the state of a scrolling list of check boxes over component items: the items and their
 * selected flags, the purpose (install or remove), and a scroll position. That position maps the
 * visible boxes onto items. Layout and Box derive what the dialog shows from this state. Click and
 * Scroll change it and report whether the boxes must be shown again, and OkEnabled decides the OK
 * button.
 */
#include "ui/component_choice.h"

#include <algorithm>

namespace quorvex {

ComponentChoice::ComponentChoice(std::vector<ChoiceItem> items, ChoicePurpose purpose)
    : items_(std::move(items)), purpose_(purpose)
{
}

ChoiceLayout ComponentChoice::Layout() const
{
    const int count = static_cast<int>(items_.size());
    ChoiceLayout layout;
    layout.shownBoxes = std::min(count, kChoiceBoxes);
    layout.endsAtFrameTop = count == 0;
    layout.frameShown = count > 1;
    layout.firstBoxLocked = count == 1;
    layout.scrollShown = count > kChoiceBoxes;
    // Example: kChoiceBoxes + 3 items give a maximum of 3, the position where the last item fills
    // the last box.
    layout.scrollMaximum = layout.scrollShown ? count - kChoiceBoxes : 0;
    return layout;
}

ChoiceBox ComponentChoice::Box(int box) const
{
    ChoiceBox view;
    // Box i shows item position_ + i; a box out of range comes back with shown left false.
    const size_t index = static_cast<size_t>(position_ + box);
    if (box < 0 || box >= kChoiceBoxes || index >= items_.size())
        return view;
    const ChoiceItem& item = items_[index];
    view.shown = true;
    view.text = item.name;
    // With a single item its box is always disabled.
    view.enabled = item.selectable && !Layout().firstBoxLocked;
    view.checked = item.selected;
    return view;
}

bool ComponentChoice::OkEnabled() const
{
    // An empty folder cannot be installed into, whatever was clicked last.
    if (purpose_ == ChoicePurpose::kInstall && folderEmpty_)
        return false;
    return std::any_of(items_.begin(), items_.end(), [](const ChoiceItem& item) { return item.selected; });
}

bool ComponentChoice::Click(int box, bool checked)
{
    // The same mapping as Box; a box out of range changes nothing.
    const size_t index = static_cast<size_t>(position_ + box);
    if (box < 0 || box >= kChoiceBoxes || index >= items_.size())
        return false;
    items_[index].selected = checked;
    if (purpose_ == ChoicePurpose::kRemove)
        return false;
    // Only install choices resolve conflicts. The whole list goes in as rows, and a nonnegative
    // result names a row to clear; true then means another box changed and must be redrawn.
    std::vector<TabletRow> rows;
    for (const ChoiceItem& item : items_)
        rows.push_back(TabletRow{item.selected, item.tabletKind});
    const int givesWay = DriverRowThatGivesWay(rows, index);
    if (givesWay < 0)
        return false;
    items_[static_cast<size_t>(givesWay)].selected = false;
    return true;
}

bool ComponentChoice::Scroll(ChoiceScroll request, int thumbPosition)
{
    int wanted = position_;
    switch (request) {
    case ChoiceScroll::kLineUp:
    // Line and page steps both move by one item.
    case ChoiceScroll::kPageUp: wanted = position_ - 1; break;
    case ChoiceScroll::kLineDown:
    case ChoiceScroll::kPageDown: wanted = position_ + 1; break;
    case ChoiceScroll::kThumb: wanted = thumbPosition; break;
    case ChoiceScroll::kOther: return false;
    }
    // Clamped to 0..scrollMaximum: with three items more than kChoiceBoxes, a thumb position of 5
    // gives 3, and without a scroll bar the position stays 0.
    wanted = std::clamp(wanted, 0, Layout().scrollMaximum);
    if (wanted == position_)
        return false;
    position_ = wanted;
    return true;
}

}  // namespace quorvex
