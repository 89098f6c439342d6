#pragma once
// The probe of one serial port with the tablet's serial command set.

namespace quorvex {

// True when a tablet answers on serial port `port` (1 for COM1). A port
// that does not exist, is in use, takes no line settings or stays silent
// has no tablet; no message is shown. The port is open for the probe only.
bool ProbeSerialTablet(int port);

}  // namespace quorvex
