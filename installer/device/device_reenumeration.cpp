#include "device/device_reenumeration.h"

bool ReenumerateDevices()
{
    return false;
}
