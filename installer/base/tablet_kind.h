#pragma once
// The kind of tablet a driver item is for, or that is attached. The item key
// DeviceType and the command-line option "DEV:" use the same numbers.
// Portable.

#include <cstdint>

namespace quorvex {

enum TabletKind : int32_t { kTabletNone = 0, kTabletSerial = 1, kTabletUsb = 2 };

}  // namespace quorvex
