#include "device/tablet_detection.h"

#include <windows.h>

#include "device/serial_probe.h"
#include "device/usb_tablet_search.h"
#include "device/wintab_query.h"

namespace quorvex {

namespace {

// The wait cursor while the ports are probed (up to a second per silent
// port); the cursor of before comes back on every way out.
class WaitCursorScope {
public:
    WaitCursorScope() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursorScope() { SetCursor(previous_); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    HCURSOR previous_;
};

}  // namespace

bool DetectAttachedTablet()
{
    WaitCursorScope waiting;
    if (QueryWintabTablet())
        return true;
    for (int port = kFirstTabletPort; port <= kLastTabletPort; ++port) {
        if (ProbeSerialTablet(port))
            return true;
    }
    return false;
}

TabletKind DetectTabletKind()
{
    if (FindUsbTablet() != 0)
        return kTabletUsb;
    if (DetectAttachedTablet())
        return kTabletSerial;
    return kTabletNone;
}

}  // namespace quorvex
