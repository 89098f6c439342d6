#include "device/device_reenumeration.h"

namespace quorvex {

bool ReenumerateDevices()
{
    return false;
}

}  // namespace quorvex
