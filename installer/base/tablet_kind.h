#pragma once
// The kind of tablet a driver item is for, or that is attached. The item key
// DeviceType and the command-line option "DEV:" use the same numbers.
// Portable.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvex {

enum TabletKind : int32_t { kTabletNone = 0, kTabletSerial = 1, kTabletUsb = 2 };

// Whether an item of this kind is a tablet driver.
inline bool IsTabletDriver(TabletKind kind)
{
    return kind == kTabletSerial || kind == kTabletUsb;
}

// One row of a selection of items, as far as the tablet rule sees it.
struct TabletRow {
    bool selected = false;
    TabletKind kind = kTabletNone;
};

// Only one tablet driver can serve the tablet. When row `chosen` is a
// selected driver, the first other selected driver of the other kind gives
// way: its index; -1 when none does. The installation's dialog, wizard and
// the script's own selection all follow this one rule.
int DriverRowThatGivesWay(const std::vector<TabletRow>& rows, size_t chosen);

// Whether a choice of items keeps the two driver kinds apart. Choosing what
// to install does: one driver serves the tablet. Choosing what to remove
// does not: a system may hold records of both kinds (a tablet changed from
// serial to USB), and removing one never asks to keep the other.
enum class DriverChoice { kOneKind, kFree };

}  // namespace quorvex
