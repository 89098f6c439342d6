// The room rule that both installation flows weigh, and the wizard's state:
// what each operation changes and what it asks the page to show anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script/space_rule.h"
#include "ui/wizard_state.h"

namespace {

using namespace quorvex;

// HasRoom needs a drive that answered and strictly more free kilobytes than needed. The overload
// taking two values and the one taking a SpaceCheck must agree in every case.
TEST(SpaceRule, MoreFreeThanNeededIsRoom)
{
    struct Case {
        const char* what;
        FreeSpace free;
        int64_t needed;
        bool room;
    };
    // A negative need is never met, however large the free figure. In the last case both values
    // lie above 4 GB, which checks that 64-bit figures are compared in full.
    const Case cases[] = {
        {"one kilobyte more than needed", {true, 1025}, 1024, true},
        {"exactly as much as needed", {true, 1024}, 1024, false},
        {"less than needed", {true, 1023}, 1024, false},
        {"nothing needed, one kilobyte free", {true, 1}, 0, true},
        {"nothing needed, nothing free", {true, 0}, 0, false},
        {"a drive that does not answer", {false, 0}, 0, false},
        {"a drive that does not answer, whatever it said", {false, 5000}, 10, false},
        {"a negative need is never met", {true, 1}, -20, false},
        {"a negative need is never met, however much is free", {true, UINT64_MAX - 1}, -1, false},
        {"beyond 4 GB", {true, 5000000001ull}, 5000000000ll, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasRoom(c.free, c.needed), c.room) << c.what;
        EXPECT_EQ(HasRoom(SpaceCheck{c.free, c.needed}), c.room) << c.what;
    }
}

// Unlike the rules test's helper, this one always takes a space need and leaves selectable unset.
WizardRow Row(bool checked, int64_t space, TabletKind kind = kTabletNone)
{
    WizardRow row;
    row.checked = checked;
    row.spaceNeeded = space;
    row.tabletKind = kind;
    return row;
}

// ChooseFolder records the folder and its free space and weighs the checked rows' 100 kilobytes
// against it. It asks for new figures and buttons but not new marks; 101 free is room, and the 100
// of the next call is not.
TEST(WizardState, FolderChoiceWeighsTheRoomAndShowsTheFigures)
{
    WizardState state;
    state.FillRows({Row(true, 100), Row(false, 50)});
    PageUpdate roomy = state.ChooseFolder("D:\\Tablet", FreeSpace{true, 101});
    EXPECT_TRUE(roomy.figures);
    EXPECT_FALSE(roomy.marks);
    ASSERT_TRUE(roomy.setButtons);
    EXPECT_EQ(roomy.buttons, WizardButtons::kBackNext);
    EXPECT_EQ(state.Folder(), "D:\\Tablet");
    EXPECT_EQ(state.AvailableKilobytes(), 101u);
    EXPECT_EQ(state.RequiredKilobytes(), 100);

    EXPECT_EQ(state.ChooseFolder("E:\\Tablet", FreeSpace{true, 100}).buttons, WizardButtons::kBack);
    // A drive that does not answer shows 0 and has no room.
    PageUpdate unknown = state.ChooseFolder("Q:\\Tablet", FreeSpace{false, 777});
    EXPECT_EQ(unknown.buttons, WizardButtons::kBack);
    // The 777 from the drive that did not answer is dropped, so AvailableKilobytes reads 0.
    EXPECT_EQ(state.AvailableKilobytes(), 0u);
}

// A click recomputes the need and sets Back or Next by the marks alone; only ShowItemPage weighs
// the room.
TEST(WizardState, ClicksChangeMarksAndButtonsWithoutWeighingTheRoom)
{
    WizardState state;
    state.FillRows({Row(false, 100, kTabletSerial), Row(true, 10, kTabletUsb)});
    state.ChooseFolder("C:\\Tablet", FreeSpace{true, 50});

    // The serial driver needs more than is free, but a click does not weigh
    // the room; USB gives way.
    PageUpdate click = state.ClickRow(ItemPage::kComponents, 0);
    EXPECT_TRUE(click.marks);
    EXPECT_TRUE(click.figures);
    ASSERT_TRUE(click.setButtons);
    EXPECT_EQ(click.buttons, WizardButtons::kBackNext);
    // Checking serial row 0 unchecks USB row 1 on this page, so the need becomes the serial row's
    // 100 while only 50 is free.
    EXPECT_TRUE(state.Rows()[0].checked);
    EXPECT_FALSE(state.Rows()[1].checked);
    EXPECT_EQ(state.RequiredKilobytes(), 100);
    // Showing the page again weighs it.
    EXPECT_EQ(state.ShowItemPage(ItemPage::kComponents).buttons, WizardButtons::kBack);

    // No row under the pointer: nothing to show anew.
    PageUpdate miss = state.ClickRow(ItemPage::kComponents, -1);
    // A miss asks for nothing to be shown anew: no marks, no figures and no buttons.
    EXPECT_FALSE(miss.marks || miss.figures || miss.setButtons);

    // The last mark taken leaves Back alone.
    EXPECT_EQ(state.ClickRow(ItemPage::kComponents, 0).buttons, WizardButtons::kBack);
}

// On the remove page, a checked row needing a million kilobytes never holds Next back. A click
// redraws marks and buttons but no figures, and unchecking the only checked row leaves Back alone.
TEST(WizardState, TheRemovePageWeighsNoRoomAndShowsNoFigures)
{
    WizardState state;
    state.FillRows({Row(true, 1000000), Row(false, 0)});
    EXPECT_EQ(state.ShowItemPage(ItemPage::kRemoveItems).buttons, WizardButtons::kBackNext);
    PageUpdate click = state.ClickRow(ItemPage::kRemoveItems, 0);
    EXPECT_TRUE(click.marks);
    EXPECT_FALSE(click.figures);
    EXPECT_EQ(click.buttons, WizardButtons::kBack);
}

// The components page keeps one tablet-driver kind; the items-to-remove page
// lets both be ticked.
TEST(WizardState, OnlyTheComponentsPageKeepsTheDriverKindsApart)
{
    // The same two rows go to both states, so the only difference between them is the page the
    // click names.
    const std::vector<WizardRow> rows = {Row(true, 0, kTabletSerial), Row(false, 0, kTabletUsb)};
    WizardState install;
    install.FillRows(rows);
    EXPECT_TRUE(install.ClickRow(ItemPage::kComponents, 1).marks);
    EXPECT_FALSE(install.Rows()[0].checked);
    EXPECT_TRUE(install.Rows()[1].checked);

    WizardState removal;
    removal.FillRows(rows);
    EXPECT_TRUE(removal.ClickRow(ItemPage::kRemoveItems, 1).marks);
    EXPECT_TRUE(removal.Rows()[0].checked);
    EXPECT_TRUE(removal.Rows()[1].checked);
}

// NextOnComponents weighs the room first, before the folder is looked at. Then it compares the
// chosen folder with the installation folder, ignoring case, and otherwise takes an existing
// folder or asks to create it.
TEST(WizardState, NextOnTheComponentsPage)
{
    struct Case {
        const char* what;
        std::string folder;
        SpaceCheck space;
        std::string installationFolder;
        bool exists;
        ComponentsNext next;
    };
    // 500 free against 100 needed is room, so the cases that use it turn on the folder alone.
    const SpaceCheck roomy{{true, 500}, 100};
    const Case cases[] = {
        {"no room stops before the folder is looked at", "C:\\New", {{true, 100}, 100}, "C:\\Old", false,
         ComponentsNext::kNotEnoughSpace},
        {"a drive that does not answer", "Q:\\Tablet", {{false, 0}, 0}, "", true, ComponentsNext::kNotEnoughSpace},
        {"the same folder in another case", "c:\\TABLET", roomy, "C:\\Tablet", true, ComponentsNext::kGoOn},
        {"another existing folder", "D:\\Tablet", roomy, "C:\\Tablet", true, ComponentsNext::kTakeFolder},
        {"a folder to make", "D:\\New", roomy, "C:\\Tablet", false, ComponentsNext::kAskToCreate},
        {"before the first Next, an existing folder", "C:\\Tablet", roomy, "", true, ComponentsNext::kTakeFolder},
    };
    for (const Case& c : cases) {
        WizardState state;
        // ChooseFolder sets the state's folder, which NextOnComponents compares, since the folder
        // is not among its arguments; the SpaceCheck is passed to it separately.
        state.ChooseFolder(c.folder, c.space.free);
        EXPECT_EQ(state.NextOnComponents(c.space, c.installationFolder, c.exists), c.next) << c.what;
    }
}

// The group starts empty, and ChooseGroup stores the text unchanged.
TEST(WizardState, GroupIsKeptAsChosen)
{
    WizardState state;
    EXPECT_EQ(state.Group(), "");
    state.ChooseGroup("Pen Tablet");
    EXPECT_EQ(state.Group(), "Pen Tablet");
}

}  // namespace
