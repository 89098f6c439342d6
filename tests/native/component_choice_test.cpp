// The rules of the component dialogs (2 and 8) as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/component_choice.h"

namespace {

using namespace quorvex;

std::vector<ChoiceItem> Items(int count)
{
    std::vector<ChoiceItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back(ChoiceItem{Text("Item " + std::to_string(i)), true, i == 0, kTabletNone});
    return items;
}

// What the four boxes show, as "name+" (checked), "name-" (not), "name!"
// (disabled, checked or not as "+"/"-" before it), "" (hidden).
std::vector<std::string> Boxes(const ComponentChoice& choice)
{
    std::vector<std::string> shown;
    for (int box = 0; box < kChoiceBoxes; ++box) {
        ChoiceBox view = choice.Box(box);
        if (!view.shown) {
            shown.push_back("");
            continue;
        }
        std::string text = view.text.str() + (view.checked ? "+" : "-");
        if (!view.enabled)
            text += "!";
        shown.push_back(text);
    }
    return shown;
}

struct FitCase {
    int items;
    int shownBoxes;
    bool frameShown;
    bool endsAtFrameTop;
    bool firstBoxLocked;
    bool scrollShown;
    int scrollMaximum;
};

TEST(ComponentChoice, TheListIsFittedToTheNumberOfItems)
{
    const FitCase cases[] = {
        {0, 0, false, true, false, false, 0},  {1, 1, false, false, true, false, 0},
        {2, 2, true, false, false, false, 0},  {3, 3, true, false, false, false, 0},
        {4, 4, true, false, false, false, 0},  {5, 4, true, false, false, true, 1},
        {9, 4, true, false, false, true, 5},
    };
    for (const FitCase& c : cases) {
        ChoiceLayout layout = ComponentChoice(Items(c.items), ChoicePurpose::kRemove).Layout();
        EXPECT_EQ(layout.shownBoxes, c.shownBoxes) << c.items << " items";
        EXPECT_EQ(layout.frameShown, c.frameShown) << c.items << " items";
        EXPECT_EQ(layout.endsAtFrameTop, c.endsAtFrameTop) << c.items << " items";
        EXPECT_EQ(layout.firstBoxLocked, c.firstBoxLocked) << c.items << " items";
        EXPECT_EQ(layout.scrollShown, c.scrollShown) << c.items << " items";
        EXPECT_EQ(layout.scrollMaximum, c.scrollMaximum) << c.items << " items";
    }
}

TEST(ComponentChoice, BoxesShowTheItemsFromTheScrollPosition)
{
    std::vector<ChoiceItem> items = Items(6);
    items[2].selectable = false;
    items[5].selected = true;
    ComponentChoice choice(items, ChoicePurpose::kRemove);
    EXPECT_EQ(Boxes(choice), (std::vector<std::string>{"Item 0+", "Item 1-", "Item 2-!", "Item 3-"}));

    EXPECT_TRUE(choice.Scroll(ChoiceScroll::kLineDown));
    EXPECT_TRUE(choice.Scroll(ChoiceScroll::kPageDown));
    EXPECT_FALSE(choice.Scroll(ChoiceScroll::kLineDown)) << "past the end of the range";
    EXPECT_EQ(choice.Position(), 2);
    EXPECT_EQ(Boxes(choice), (std::vector<std::string>{"Item 2-!", "Item 3-", "Item 4-", "Item 5+"}));

    EXPECT_TRUE(choice.Scroll(ChoiceScroll::kThumb, 1));
    EXPECT_EQ(choice.Position(), 1);
    EXPECT_TRUE(choice.Scroll(ChoiceScroll::kThumb, -7));
    EXPECT_EQ(choice.Position(), 0);
    EXPECT_FALSE(choice.Scroll(ChoiceScroll::kPageUp));
    EXPECT_FALSE(choice.Scroll(ChoiceScroll::kOther));
    EXPECT_EQ(choice.Box(4).shown, false);
}

TEST(ComponentChoice, TheSingleItemCannotBeSwitched)
{
    for (bool selected : {true, false}) {
        std::vector<ChoiceItem> items = Items(1);
        items[0].selected = selected;
        ComponentChoice choice(items, ChoicePurpose::kRemove);
        EXPECT_EQ(Boxes(choice), (std::vector<std::string>{selected ? "Item 0+!" : "Item 0-!", "", "", ""}));
    }
}

TEST(ComponentChoice, ClickingSelectsTheItemUnderTheBox)
{
    ComponentChoice choice(Items(6), ChoicePurpose::kRemove);
    choice.Scroll(ChoiceScroll::kThumb, 2);
    EXPECT_FALSE(choice.Click(1, true));  // box 1 shows item 3
    EXPECT_TRUE(choice.Items()[3].selected);
    choice.Click(0, false);  // item 2 stays as it was
    EXPECT_FALSE(choice.Items()[2].selected);
    EXPECT_FALSE(choice.Click(4, true)) << "no fifth box";
    EXPECT_FALSE(choice.Click(-1, true));
}

struct DriverCase {
    const char* name;
    std::vector<TabletKind> kinds;
    std::vector<bool> selected;
    int clicked;  // item (position 0)
    std::vector<bool> after;
    bool othersChanged;
};

TEST(ComponentChoice, ATabletDriverDeselectsTheFirstSelectedDriverOfTheOtherKind)
{
    const DriverCase cases[] = {
        {"usb over serial", {kTabletSerial, kTabletUsb, kTabletNone}, {true, false, true}, 1, {false, true, true}, true},
        {"serial over usb", {kTabletUsb, kTabletSerial}, {true, false}, 1, {false, true}, true},
        {"only the first of two",
         {kTabletSerial, kTabletSerial, kTabletUsb},
         {true, true, false},
         2,
         {false, true, true},
         true},
        {"same kind stays", {kTabletUsb, kTabletUsb}, {true, false}, 1, {true, true}, false},
        {"no driver", {kTabletSerial, kTabletNone}, {true, false}, 1, {true, true}, false},
        {"unselected driver left alone", {kTabletSerial, kTabletUsb}, {false, false}, 1, {false, true}, false},
    };
    for (const DriverCase& c : cases) {
        std::vector<ChoiceItem> items;
        for (size_t i = 0; i < c.kinds.size(); ++i)
            items.push_back(ChoiceItem{Text("D" + std::to_string(i)), true, c.selected[i], c.kinds[i]});
        ComponentChoice choice(items, ChoicePurpose::kInstall);
        EXPECT_EQ(choice.Click(c.clicked, true), c.othersChanged) << c.name;
        std::vector<bool> after;
        for (const ChoiceItem& item : choice.Items())
            after.push_back(item.selected);
        EXPECT_EQ(after, c.after) << c.name;
    }
}

TEST(ComponentChoice, DeselectingADriverDeselectsNothingElse)
{
    std::vector<ChoiceItem> items = {ChoiceItem{"S", true, true, kTabletSerial}, ChoiceItem{"U", true, true, kTabletUsb}};
    ComponentChoice choice(items, ChoicePurpose::kInstall);
    EXPECT_FALSE(choice.Click(1, false));
    EXPECT_TRUE(choice.Items()[0].selected);
}

// Choosing what to remove keeps no driver kinds apart: records of both kinds
// may be installed, and the user may remove both.
TEST(ComponentChoice, RemovalTicksBothDriverKindsFreely)
{
    std::vector<ChoiceItem> items = {ChoiceItem{"S", true, true, kTabletSerial}, ChoiceItem{"U", true, false, kTabletUsb},
                                     ChoiceItem{"U2", true, true, kTabletUsb}};
    ComponentChoice removal(items, ChoicePurpose::kRemove);
    EXPECT_FALSE(removal.Click(1, true)) << "another item changed";
    EXPECT_FALSE(removal.Click(0, false));
    EXPECT_FALSE(removal.Click(0, true));
    std::vector<bool> after;
    for (const ChoiceItem& item : removal.Items())
        after.push_back(item.selected);
    EXPECT_EQ(after, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(removal.Box(0).checked && removal.Box(1).checked && removal.Box(2).checked);

    // The same clicks while installing keep one kind.
    ComponentChoice install(items, ChoicePurpose::kInstall);
    EXPECT_TRUE(install.Click(1, true));
    EXPECT_FALSE(install.Items()[0].selected);
}

TEST(ComponentChoice, OkNeedsASelectedItemAndAFolder)
{
    ComponentChoice install(Items(2), ChoicePurpose::kInstall);
    EXPECT_TRUE(install.OkEnabled());
    install.FolderEdited(true);
    EXPECT_FALSE(install.OkEnabled());
    install.Click(1, true);
    EXPECT_FALSE(install.OkEnabled()) << "a click does not make an empty folder usable";
    install.FolderEdited(false);
    EXPECT_TRUE(install.OkEnabled());
    install.Click(0, false);
    install.Click(1, false);
    EXPECT_FALSE(install.OkEnabled());

    ComponentChoice removal(Items(2), ChoicePurpose::kRemove);
    removal.FolderEdited(true);  // no folder in the removal dialog
    EXPECT_TRUE(removal.OkEnabled());
    EXPECT_FALSE(ComponentChoice(Items(0), ChoicePurpose::kRemove).OkEnabled());
}

}  // namespace
