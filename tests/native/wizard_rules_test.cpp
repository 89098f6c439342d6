// The installer wizard's page rules as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/wizard_rules.h"

namespace {

using namespace quorvex;

// Sets the four fields these rules read; by default a row needs no space, belongs to no driver
// kind and is selectable unless a case says otherwise.
WizardRow Row(bool checked, int64_t space = 0, TabletKind kind = kTabletNone, bool selectable = true)
{
    WizardRow row;
    row.checked = checked;
    row.spaceNeeded = space;
    row.tabletKind = kind;
    row.selectable = selectable;
    return row;
}

// Reduces the rows to their checked marks, so a case can compare the whole page after a toggle in
// one comparison.
std::vector<bool> Marks(const std::vector<WizardRow>& rows)
{
    std::vector<bool> marks;
    for (const WizardRow& row : rows)
        marks.push_back(row.checked);
    return marks;
}

// An unchecked row shows image 1 whether or not it is selectable, a checked row shows 2, and a
// checked row that cannot be changed shows 3.
TEST(WizardRules, StateImagesOfTheRows)
{
    EXPECT_EQ(StateImageOf(Row(false)), 1);
    EXPECT_EQ(StateImageOf(Row(true)), 2);
    EXPECT_EQ(StateImageOf(Row(true, 0, kTabletNone, false)), 3);
    EXPECT_EQ(StateImageOf(Row(false, 0, kTabletNone, false)), 1);
}

// Under DriverChoice::kOneKind a click flips the clicked row's mark. An index of -1 or past the
// last row, or a click on a locked row, reports no change and leaves every mark as it was.
TEST(WizardRules, ClicksToggleTheRowUnderThePointer)
{
    struct Case {
        const char* what;
        std::vector<WizardRow> rows;
        int clicked;
        bool changed;
        std::vector<bool> marks;
    };
    // Checking a USB row unchecks only the first checked serial row, row 0 of the two here, and
    // checking a serial row unchecks the USB row. Unchecking a driver, or checking a second driver
    // of the same kind, leaves the other rows alone.
    const Case cases[] = {
        {"checks an unchecked row", {Row(false), Row(true)}, 0, true, {true, true}},
        {"unchecks a checked row", {Row(false), Row(true)}, 1, true, {false, false}},
        {"no row under the pointer", {Row(false), Row(true)}, -1, false, {false, true}},
        {"past the last row", {Row(false), Row(true)}, 2, false, {false, true}},
        {"a locked row keeps its mark", {Row(true, 0, kTabletNone, false), Row(false)}, 0, false, {true, false}},
        {"USB unchecks the first checked serial driver",
         {Row(true, 0, kTabletSerial), Row(true, 0, kTabletSerial), Row(false, 0, kTabletUsb)}, 2, true,
         {false, true, true}},
        {"serial unchecks the USB driver, other rows stay",
         {Row(true), Row(true, 0, kTabletUsb), Row(false, 0, kTabletSerial)}, 2, true, {true, false, true}},
        {"unchecking a driver touches no other row",
         {Row(true, 0, kTabletUsb), Row(true, 0, kTabletSerial)}, 0, true, {false, true}},
        {"a driver of the same kind stays", {Row(true, 0, kTabletUsb), Row(false, 0, kTabletUsb)}, 1, true,
         {true, true}},
    };
    for (const Case& c : cases) {
        // A copy, because ToggleRow changes the rows in place and the case table is const.
        std::vector<WizardRow> rows = c.rows;
        EXPECT_EQ(ToggleRow(rows, c.clicked, DriverChoice::kOneKind), c.changed) << c.what;
        EXPECT_EQ(Marks(rows), c.marks) << c.what;
    }
}

// Choosing what to remove, a driver row never unchecks another: only the
// clicked row changes.
TEST(WizardRules, RemovalRowsToggleFreely)
{
    struct Case {
        const char* what;
        std::vector<WizardRow> rows;
        int clicked;
        std::vector<bool> marks;
    };
    // Under DriverChoice::kFree only the clicked row changes, so a serial and a USB driver can end
    // up checked together, as in the first two cases.
    const Case cases[] = {
        {"USB beside a checked serial driver",
         {Row(true, 0, kTabletSerial), Row(true, 0, kTabletSerial), Row(false, 0, kTabletUsb)}, 2,
         {true, true, true}},
        {"serial beside a checked USB driver", {Row(true), Row(true, 0, kTabletUsb), Row(false, 0, kTabletSerial)}, 2,
         {true, true, true}},
        {"unchecking a driver", {Row(true, 0, kTabletUsb), Row(true, 0, kTabletSerial)}, 0, {false, true}},
    };
    for (const Case& c : cases) {
        std::vector<WizardRow> rows = c.rows;
        // Every click here lands on a selectable row inside the list, so ToggleRow reports a
        // change each time.
        EXPECT_TRUE(ToggleRow(rows, c.clicked, DriverChoice::kFree)) << c.what;
        EXPECT_EQ(Marks(rows), c.marks) << c.what;
    }
}

// Gives a drive that answered with this many kilobytes free; FreeSpace{} is used below for a drive
// that did not answer.
FreeSpace Free(uint64_t kilobytes)
{
    return FreeSpace{true, kilobytes};
}

// ItemPageButtons gives Back and Next only when at least one row is checked and, under
// SpaceTest::kWith, the drive has strictly more free space than the checked rows need.
TEST(WizardRules, ButtonsOfTheItemPages)
{
    struct Case {
        const char* what;
        std::vector<WizardRow> rows;
        FreeSpace available;
        SpaceTest test;
        WizardButtons buttons;
    };
    // Only checked rows count toward the need: 10 + 20 = 30 kilobytes, while the unchecked 500 is
    // left out, as the RequiredKilobytes check at the end confirms.
    const std::vector<WizardRow> needs30 = {Row(true, 10), Row(false, 500), Row(true, 20)};
    // With 30 needed, 31 free allows Next but exactly 30 does not. With nothing needed, one free
    // kilobyte is enough and zero is not. Under kWithout the room is not weighed, but a checked
    // row is still needed.
    const Case cases[] = {
        {"more room than needed", needs30, Free(31), SpaceTest::kWith, WizardButtons::kBackNext},
        {"exactly as much room as needed", needs30, Free(30), SpaceTest::kWith, WizardButtons::kBack},
        {"less room", needs30, Free(29), SpaceTest::kWith, WizardButtons::kBack},
        {"a drive that does not answer", needs30, FreeSpace{}, SpaceTest::kWith, WizardButtons::kBack},
        {"no room, without the space test", needs30, Free(0), SpaceTest::kWithout, WizardButtons::kBackNext},
        {"nothing checked", {Row(false, 10), Row(false)}, Free(1000), SpaceTest::kWith, WizardButtons::kBack},
        {"nothing checked, without the space test", {Row(false)}, Free(1000), SpaceTest::kWithout,
         WizardButtons::kBack},
        {"no rows at all", {}, Free(1000), SpaceTest::kWithout, WizardButtons::kBack},
        {"nothing needed, no room", {Row(true, 0)}, Free(0), SpaceTest::kWith, WizardButtons::kBack},
        {"nothing needed, one kilobyte", {Row(true, 0)}, Free(1), SpaceTest::kWith, WizardButtons::kBackNext},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemPageButtons(c.rows, c.available, c.test), c.buttons) << c.what;
    EXPECT_EQ(RequiredKilobytes(needs30), 30);
}

// The arguments are the chosen folder, the installation folder and whether the chosen folder
// exists. A match that ignores letter case is the same folder whether or not it exists; otherwise,
// existence decides between taking the folder and asking to create it.
TEST(WizardRules, FolderStepOnNext)
{
    EXPECT_EQ(ChooseFolderStep("C:\\Tablet", "c:\\TABLET", false), FolderStep::kSameFolder);
    EXPECT_EQ(ChooseFolderStep("C:\\Tablet", "C:\\Tablet", true), FolderStep::kSameFolder);
    EXPECT_EQ(ChooseFolderStep("C:\\Other", "C:\\Tablet", true), FolderStep::kExistingFolder);
    EXPECT_EQ(ChooseFolderStep("C:\\New", "C:\\Tablet", false), FolderStep::kAskToCreate);
    // Before the first Next there is no installation folder yet.
    EXPECT_EQ(ChooseFolderStep("C:\\Tablet", "", true), FolderStep::kExistingFolder);
    EXPECT_EQ(ChooseFolderStep("C:\\Tablet", "", false), FolderStep::kAskToCreate);
    // The folders are compared as text, so the trailing backslash makes "C:\Tablet\" a different
    // folder from "C:\Tablet".
    EXPECT_EQ(ChooseFolderStep("C:\\Tablet\\", "C:\\Tablet", true), FolderStep::kExistingFolder);
}

// Focus moves to the default button in every case but two: the default button already holds it, or
// the control holding it is of the kControlLeavingReturn kind.
TEST(WizardRules, ReturnPressesTheDefaultButtonOnEveryPage)
{
    struct Case {
        FocusHolder holder;
        bool moves;
    };
    const Case cases[] = {
        {FocusHolder::kNothing, true},
        {FocusHolder::kDefaultButton, false},
        {FocusHolder::kControlLeavingReturn, false},
        // The start pages' summary would keep Return for itself.
        {FocusHolder::kControlTakingReturn, true},
        // Back after a Back, say: Return would go back again.
        {FocusHolder::kOtherButton, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FocusGoesToDefaultButton(c.holder), c.moves) << static_cast<int>(c.holder);
}

// Each block is a heading ending in " :", then each entry on its own line indented by four spaces,
// then an empty line, all ending in CRLF. An empty list leaves only the heading and the empty
// line, while an empty folder or group text still gets its indented line.
TEST(WizardRules, Summaries)
{
    EXPECT_EQ(InstallSummary({"Driver", "Control Panel"}, "C:\\Program Files\\Tablet", "Tablet"),
              "Install Item :\r\n    Driver\r\n    Control Panel\r\n\r\n"
              "Install Location :\r\n    C:\\Program Files\\Tablet\r\n\r\n"
              "Start Menu :\r\n    Tablet\r\n\r\n");
    EXPECT_EQ(InstallSummary({}, "D:\\", ""),
              "Install Item :\r\n\r\nInstall Location :\r\n    D:\\\r\n\r\nStart Menu :\r\n    \r\n\r\n");
    EXPECT_EQ(RemoveSummary({"Driver", "Help"}), "Remove Item :\r\n    Driver\r\n    Help\r\n\r\n");
    EXPECT_EQ(RemoveSummary({}), "Remove Item :\r\n\r\n");
}

}  // namespace
