#include "device/device_reenumeration.h"

#include <windows.h>

#include "base/handles.h"
#include "base/system_libraries.h"
#include "device/configuration_manager.h"

namespace quorvex {

namespace {

using LocateNodeFunction = decltype(DeviceTreeFunctions::locateNode);
using ReenumerateFunction = ConfigurationResult(WINAPI*)(DeviceInstance node, ULONG flags);

// The failing call and its code, then what the system says about the last
// error (taken before the first box, which may change it).
void TellFailure(DeviceMessages messages, const char* call, ConfigurationResult code)
{
    const DWORD lastError = GetLastError();
    if (messages == DeviceMessages::kQuiet)
        return;
    char text[128];
    wsprintfA(text, "%s %d", call, static_cast<int>(code));
    MessageBoxA(GetActiveWindow(), text, "", MB_OK);
    char system[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, lastError,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), system, sizeof system, nullptr);
    MessageBoxA(GetActiveWindow(), system, nullptr, MB_OK);
}

}  // namespace

bool ReenumerateDevices(DeviceMessages messages)
{
    // Looked up by name like the search functions, so that the program
    // starts where the library or the function is missing.
    LibraryHandle library = LoadSystemLibrary(kConfigurationManagerLibrary);
    auto locate = library.Find<LocateNodeFunction>("CM_Locate_DevNodeA");
    auto reenumerate = library.Find<ReenumerateFunction>("CM_Reenumerate_DevNode");
    if (locate == nullptr || reenumerate == nullptr)
        return false;
    DeviceInstance root = 0;
    ConfigurationResult code = locate(&root, nullptr, 0);
    if (code != 0) {
        TellFailure(messages, "CM_Locate_DevNode", code);
        return false;
    }
    code = reenumerate(root, 0);
    if (code != 0) {
        TellFailure(messages, "CM_Reenumerate_DevNode", code);
        return false;
    }
    return true;
}

}  // namespace quorvex
