#pragma once
// The platform's device configuration manager ("Cfgmgr32.dll" of the system
// folder, base/system_libraries.h), whose functions are looked up by name:
// the library is missing on the Windows 95 family, and a program that
// imported it would not start there.

#include <windows.h>

namespace quorvex {

using DeviceInstance = DWORD;
using ConfigurationResult = DWORD;  // 0: success

constexpr char kConfigurationManagerLibrary[] = "Cfgmgr32.dll";

// The functions of the device tree search, all four found in one library.
struct DeviceTreeFunctions {
    ConfigurationResult(WINAPI* locateNode)(DeviceInstance* node, const char* deviceId, ULONG flags);
    ConfigurationResult(WINAPI* firstChild)(DeviceInstance* child, DeviceInstance node, ULONG flags);
    ConfigurationResult(WINAPI* nextSibling)(DeviceInstance* sibling, DeviceInstance node, ULONG flags);
    ConfigurationResult(WINAPI* deviceId)(DeviceInstance node, char* buffer, ULONG length, ULONG flags);
};

// The search functions, loaded at the first call and kept loaded for the rest
// of the run; null when the library or one of them is missing (the library
// is then let go at once, and the next call tries again).
const DeviceTreeFunctions* LoadedDeviceTreeFunctions();

}  // namespace quorvex
