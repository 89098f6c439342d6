#pragma once
// Asking the platform's device manager to look for changed devices again,
// after a driver has been removed or installed.

namespace quorvex {

// Whether a failure is told in message boxes; a silent run shows none.
enum class DeviceMessages { kShow, kQuiet };

// Re-enumerates the whole device tree from its root. True when the device
// manager took the request. A failing call of the configuration manager is
// told in two message boxes when `messages` asks for it: its name and
// return code, then the system's text for the last error. Where the
// configuration manager or its re-enumeration is missing (the Windows 95
// family), nothing is asked and nothing shown, and the answer is false.
[[nodiscard]] bool ReenumerateDevices(DeviceMessages messages);

}  // namespace quorvex
