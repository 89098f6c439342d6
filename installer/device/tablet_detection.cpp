#include "device/tablet_detection.h"

namespace quorvex {

// The device-tree search and the serial probe are not part of this program
// yet: no tablet is reported, so that items follow the command line's kind.
TabletKind DetectTabletKind()
{
    return kTabletNone;
}

}  // namespace quorvex
