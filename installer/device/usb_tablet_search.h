#pragma once
// The search of the system's device tree for the maker's USB tablet.

#include "device/configuration_manager.h"

namespace quorvex {

// The first node of the device tree, depth first and each node before its
// children, whose instance id holds the maker's vendor id; 0 when there is
// none or the configuration manager is not available.
DeviceInstance FindUsbTablet();

}  // namespace quorvex
