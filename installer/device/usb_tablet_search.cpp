#include "device/usb_tablet_search.h"

#include <vector>

#include "device/tablet_replies.h"

namespace quorvex {

namespace {

bool NodeIsTablet(const DeviceTreeFunctions& cm, DeviceInstance node)
{
    char id[256] = {};
    if (cm.deviceId(node, id, sizeof id, 0) != 0)
        return false;  // an unreadable id does not match; its children are still searched
    id[sizeof id - 1] = '\0';
    return IsTabletDeviceId(id);
}

}  // namespace

DeviceInstance FindUsbTablet()
{
    const DeviceTreeFunctions* cm = LoadedDeviceTreeFunctions();
    if (cm == nullptr)
        return 0;
    DeviceInstance node = 0;
    if (cm->locateNode(&node, nullptr, 0) != 0)
        return 0;
    // The nodes above the current one: the configuration manager's parent
    // query is not among the functions loaded, so the walk keeps its own way
    // back up.
    std::vector<DeviceInstance> ancestors;
    for (;;) {
        if (NodeIsTablet(*cm, node))
            return node;
        DeviceInstance next = 0;
        if (cm->firstChild(&next, node, 0) == 0) {
            ancestors.push_back(node);
            node = next;
            continue;
        }
        // No children: the next sibling of this node or of the nearest
        // ancestor that has one. The root's own siblings are not searched.
        for (;;) {
            if (ancestors.empty())
                return 0;
            if (cm->nextSibling(&next, node, 0) == 0) {
                node = next;
                break;
            }
            node = ancestors.back();
            ancestors.pop_back();
        }
    }
}

}  // namespace quorvex
