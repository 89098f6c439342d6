#pragma once

#include "base/tablet_kind.h"

namespace quorvex {

// Which kind of tablet is attached: 2 a USB tablet, 1 a serial tablet, 0
// none found.
TabletKind DetectTabletKind();

}  // namespace quorvex
