#pragma once
// One selectable component of the software, declared by a SetupApps line and
// described by its own sections.

#include <windows.h>

#include "base/text.h"
#include "script/item_declaration.h"
#include "script/script_node.h"

class ScriptText;
class ScriptTextSource;

class InstallItem : public ScriptNode {
public:
    explicit InstallItem(const ItemDeclaration& declaration) : ScriptNode(kKindItem), declaration_(declaration) {}

    const ItemDeclaration& Declaration() const { return declaration_; }
    const Text& DisplayName() const { return declaration_.displayName; }
    Text RegistrationName() const { return declaration_.RegistrationName(); }

    bool Selected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    bool Selectable() const { return selectable_; }
    void SetSelectable(bool selectable) { selectable_ = selectable; }
    bool InstalledBefore() const { return installedBefore_; }

    // Sets every setting to its default and reads the item's sections from
    // the text its declaration stands in; files named by "*include" lines
    // come through `files`. With a status key (the uninstall record's slot
    // key), an item registered there counts as installed before.
    void ReadItemSections(const ScriptText& text, HKEY statusKey, ScriptTextSource* files);

private:
    ItemDeclaration declaration_;
    bool selected_ = true;
    bool selectable_ = true;
    bool installedBefore_ = false;
};
