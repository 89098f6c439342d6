#include "script/install_item.h"

#include "base/registry.h"
#include "script/script_text.h"
#include "script/section_reader.h"

void InstallItem::ReadItemSections(const ScriptText& text, HKEY statusKey, ScriptTextSource* files)
{
    selected_ = true;
    selectable_ = true;
    installedBefore_ = false;

    if (statusKey != nullptr) {
        Text status;
        installedBefore_ = ReadDefaultValue(statusKey, RegistrationName(), status, 256);
    }
}
