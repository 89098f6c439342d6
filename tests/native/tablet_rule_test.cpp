// The one rule for tablet drivers: a serial and a USB driver are never
// selected together; the driver chosen last stays.
#include <gtest/gtest.h>

#include <vector>

#include "base/tablet_kind.h"

namespace {

using namespace quorvex;

// Builds a row with just the two fields the rule reads set; every other field keeps TabletRow's
// default.
TabletRow Row(bool selected, TabletKind kind)
{
    TabletRow row;
    row.selected = selected;
    row.kind = kind;
    return row;
}

// DriverRowThatGivesWay returns the index of the first selected row whose driver kind is the other
// one of serial and USB, measured against the chosen row. It returns -1 when the chosen index is
// out of range, unselected or no driver, or when no other-kind row is selected. In {panel, usb,
// usb, serial} with row 3 chosen, row 1 gives way before row 2.
TEST(TabletRule, TheFirstSelectedDriverOfTheOtherKindGivesWay)
{
    struct Case {
        const char* name;
        std::vector<TabletRow> rows;
        size_t chosen;
        int givesWay;
    };
    const TabletRow serial = Row(true, kTabletSerial);
    const TabletRow usb = Row(true, kTabletUsb);
    const TabletRow panel = Row(true, kTabletNone);
    const Case cases[] = {
        {"USB chosen, serial selected", {serial, usb}, 1, 0},
        {"serial chosen, USB selected", {usb, panel, serial}, 2, 0},
        {"the first of two", {panel, usb, usb, serial}, 3, 1},
        {"same kind stays", {serial, serial}, 1, -1},
        {"chosen row not a driver", {serial, panel}, 1, -1},
        {"chosen row not selected", {serial, Row(false, kTabletUsb)}, 1, -1},
        {"other driver not selected", {Row(false, kTabletSerial), usb}, 1, -1},
        {"index past the end", {serial, usb}, 2, -1},
        {"no rows", {}, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DriverRowThatGivesWay(c.rows, c.chosen), c.givesWay) << c.name;
}

}  // namespace
