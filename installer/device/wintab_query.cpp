#include "device/wintab_query.h"

#include <windows.h>

#include "base/handles.h"
#include "base/system_libraries.h"
#include "device/tablet_replies.h"

namespace quorvex {

namespace {

using TabletDevice = HANDLE;
using OpenTabletDeviceFunction = TabletDevice(WINAPI*)(DWORD device);
using CloseTabletDeviceFunction = BOOL(WINAPI*)(TabletDevice device);
using GetHardwareInfoFunction = BOOL(WINAPI*)(TabletDevice device, void* record);

// The driver fills a record of 24 bytes; a larger zeroed buffer keeps a
// driver that writes a longer record from overwriting the stack, and what it
// does not write reads as zero.
constexpr size_t kRecordBufferSize = 256;

}  // namespace

bool QueryWintabTablet()
{
    LibraryHandle wintab = LoadSystemLibrary("WINTAB32.DLL");
    if (!wintab.IsLoaded())
        return false;
    auto open = wintab.Find<OpenTabletDeviceFunction>("OpenTabletDevice");
    auto close = wintab.Find<CloseTabletDeviceFunction>("CloseTabletDevice");
    auto hardwareInfo = wintab.Find<GetHardwareInfoFunction>("TDGetHwInfoEx");
    if (open == nullptr || close == nullptr || hardwareInfo == nullptr)
        return false;
    TabletDevice device = open(0);
    if (device == nullptr)
        return false;
    unsigned char record[kRecordBufferSize] = {};
    const bool answered = hardwareInfo(device, record) != 0;
    close(device);
    return answered && WintabRecordShowsTablet(record, kWintabRecordSize);
}

}  // namespace quorvex
