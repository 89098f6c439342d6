#pragma once
// The hardware query through the tablet driver's Wintab library, where the
// driver is installed.

namespace quorvex {

// True when "WINTAB32.DLL" of the system folder (base/system_libraries.h:
// never by its bare name) loads, has "OpenTabletDevice",
// "CloseTabletDevice" and "TDGetHwInfoEx", opens device 0 and reports a
// hardware record that shows a tablet. The library is loaded for this query
// only.
bool QueryWintabTablet();

}  // namespace quorvex
