#pragma once
// Which kind of tablet is attached: a search of the device tree for a USB
// tablet, then the Wintab hardware query, then a probe of the serial ports.

#include "base/tablet_kind.h"

namespace quorvex {

// The serial ports probed, COM1 to COM16.
constexpr int kFirstTabletPort = 1;
constexpr int kLastTabletPort = 16;

// The Wintab query, then the serial probe of COM1 to COM16 up to the first
// port with a tablet; true when either finds one. Shows the wait cursor
// meanwhile and the cursor of before afterwards.
bool DetectAttachedTablet();

// 2 when the device tree holds a USB tablet, else 1 when DetectAttachedTablet
// finds one, else 0. Nothing is kept between calls: each searches again.
TabletKind DetectTabletKind();

}  // namespace quorvex
