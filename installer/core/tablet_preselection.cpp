#include "core/tablet_preselection.h"

#include "device/tablet_detection.h"
#include "script/install_item.h"
#include "script/setup_script.h"

namespace quorvex {

TabletKind PreselectTabletItems(SetupScript& root, TabletKind explicitKind)
{
    size_t items = root.Count(kKindItem);
    bool anyTabletItem = false;
    for (size_t index = 0; index < items; ++index) {
        auto* item = static_cast<InstallItem*>(root.Child(index, kKindItem));
        if (item != nullptr && item->TabletKind() != kTabletNone)
            anyTabletItem = true;
    }
    AppSettings& settings = root.Settings();
    if (!anyTabletItem) {
        settings.tabletKind = kTabletNone;
        return kTabletNone;
    }
    if (explicitKind != kTabletNone)
        settings.tabletKind = explicitKind;
    // Detection replaces a kind given on the command line, unless detection
    // is switched off.
    if (!settings.noDetection && explicitKind == kTabletNone)
        settings.tabletKind = DetectTabletKind();
    for (size_t index = 0; index < items; ++index) {
        auto* item = static_cast<InstallItem*>(root.Child(index, kKindItem));
        if (item != nullptr && item->TabletKind() != kTabletNone)
            item->ApplyTabletKind(settings.noDetection, settings.tabletKind, explicitKind != kTabletNone);
    }
    return settings.tabletKind;
}

}  // namespace quorvex
