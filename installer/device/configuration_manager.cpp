/*
 * Loads the configuration manager library once and keeps its four device tree functions in
 * process-wide state: later calls return the stored table, while a failed load or lookup stores
 * nothing, so the next call tries again.
 */
#include "device/configuration_manager.h"

#include <utility>

#include "base/handles.h"
#include "base/system_libraries.h"

namespace quorvex {

namespace {

// Process-wide: loaded once, used by the one thread of the installer.
LibraryHandle configurationManager;
DeviceTreeFunctions treeFunctions{};

}  // namespace

const DeviceTreeFunctions* LoadedDeviceTreeFunctions()
{
    // The library is moved in only after all four lookups succeed, so a loaded library means the
    // table is complete.
    if (configurationManager.IsLoaded())
        return &treeFunctions;
    LibraryHandle library = LoadSystemLibrary(kConfigurationManagerLibrary);
    if (!library.IsLoaded())
        return nullptr;
    DeviceTreeFunctions found{};
    found.deviceId = library.Find<decltype(found.deviceId)>("CM_Get_Device_IDA");
    found.firstChild = library.Find<decltype(found.firstChild)>("CM_Get_Child");
    found.nextSibling = library.Find<decltype(found.nextSibling)>("CM_Get_Sibling");
    found.locateNode = library.Find<decltype(found.locateNode)>("CM_Locate_DevNodeA");
    if (found.deviceId == nullptr || found.firstChild == nullptr || found.nextSibling == nullptr ||
        found.locateNode == nullptr)
        return nullptr;  // the library goes with `library`
    treeFunctions = found;
    configurationManager = std::move(library);
    return &treeFunctions;
}

}  // namespace quorvex
