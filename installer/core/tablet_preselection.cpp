#include "core/tablet_preselection.h"

#include "device/tablet_detection.h"
#include "script/install_item.h"
#include "script/setup_script.h"

int PreselectTabletItems(SetupScript& root, int explicitKind)
{
    size_t items = root.Count(kKindItem);
    bool anyTabletItem = false;
    for (size_t index = 0; index < items; ++index) {
        auto* item = static_cast<InstallItem*>(root.Child(index, kKindItem));
        if (item != nullptr && item->TabletKind() != 0)
            anyTabletItem = true;
    }
    AppSettings& settings = root.Settings();
    if (!anyTabletItem) {
        settings.tabletKind = 0;
        return 0;
    }
    if (explicitKind != 0)
        settings.tabletKind = explicitKind;
    // Detection replaces a kind given on the command line, unless detection
    // is switched off.
    if (!settings.noDetection && explicitKind == 0)
        settings.tabletKind = DetectTabletKind();
    for (size_t index = 0; index < items; ++index) {
        auto* item = static_cast<InstallItem*>(root.Child(index, kKindItem));
        if (item != nullptr && item->TabletKind() != 0)
            item->ApplyTabletKind(settings.noDetection, settings.tabletKind, explicitKind != 0);
    }
    return settings.tabletKind;
}
