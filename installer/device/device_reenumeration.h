#pragma once
// Asking the platform's device manager to look for changed devices again,
// after a driver has been removed or installed.

namespace quorvex {

// True when the request was made. Not part of this program yet: the device
// manager is not asked, and the answer is false.
bool ReenumerateDevices();

}  // namespace quorvex
