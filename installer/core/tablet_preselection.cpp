/*
 * Sets the root's tablet kind from an explicit kind or from detection, and applies it with a lock
 * and an origin to the script's tablet items.
 */
#include "core/tablet_preselection.h"

#include <vector>

#include "device/tablet_detection.h"
#include "script/install_item.h"
#include "script/setup_script.h"

namespace quorvex {

TabletKind PreselectTabletItems(SetupScript& root, TabletKind explicitKind)
{
    std::vector<InstallItem*> tabletItems;
    ForEachItem(root, [&](InstallItem& item) {
        if (item.TabletKind() != kTabletNone)
            tabletItems.push_back(&item);
    });
    AppSettings& settings = root.Settings();
    // Without tablet items, the kind is none and detection never runs.
    if (tabletItems.empty()) {
        settings.tabletKind = kTabletNone;
        return kTabletNone;
    }
    // An explicit kind is used as it stands and skips detection. With no kind given and detection
    // off, the root keeps the kind it already had.
    if (explicitKind != kTabletNone)
        settings.tabletKind = explicitKind;
    // Detection replaces a kind given on the command line, unless detection
    // is switched off.
    if (!settings.noDetection && explicitKind == kTabletNone)
        settings.tabletKind = DetectTabletKind();
    // With detection off, the items are locked on the kind they receive.
    const TabletItemLock lock = settings.noDetection ? TabletItemLock::kLocked : TabletItemLock::kUnlocked;
    const TabletKindOrigin origin =
        explicitKind != kTabletNone ? TabletKindOrigin::kExplicit : TabletKindOrigin::kFoundOrNamed;
    for (InstallItem* item : tabletItems)
        item->ApplyTabletKind(lock, settings.tabletKind, origin);
    return settings.tabletKind;
}

}  // namespace quorvex
