#pragma once
// One line of the SetupApps list: an install item's display name, id and
// the names of its sections. Portable.

#include <string_view>
#include <vector>

#include "base/text.h"
#include "script/script_kinds.h"

namespace quorvex {

struct ItemDeclaration {
    Text displayName;
    Text id;  // the registration name is "App" + id
    Text itemSection;
    Text fileSection;
    Text shortcutSection;
    Text iniSection;
    Text reservedFileSection;
    Text registrySectionA;
    Text registrySectionB;
    Text removeOnlyFileSection;

    Text RegistrationName() const { return Text("App") + id; }
};

// One section an item reads: its name and the kind of what its lines
// become (kKindRoot for the item's own keys).
struct ItemSection {
    Text name;
    ScriptKind kind;
};

// The item's sections in the order they are read: item section, file,
// remove-only file, shortcut, INI, reserved file, registry A, registry B.
// An empty name names no section (not even a "[]" one) and is left out.
std::vector<ItemSection> ItemSectionsInReadingOrder(const ItemDeclaration& declaration);

// "display name=id,item,file,shortcut,INI,reserved,registry A,registry B,
// remove-only"; missing trailing fields are empty.
ItemDeclaration ParseItemDeclaration(std::string_view line);

// The record form "%s=%s,%s,%s,%s,%s,%s,%s,%s". The remove-only section is
// left out: its entries travel in the file section of the record.
Text FormatItemDeclaration(const ItemDeclaration& declaration);

// Which content sections an uninstall record writes for an item.
struct RecordedSections {
    bool files = false;  // file and remove-only file entries
    bool shortcuts = false;
    bool ini = false;
    bool registry = false;  // all registry entries, under section B
};

// The declaration as the uninstall record writes it: a section the record
// writes but the script left unnamed gets the name registration name +
// ".Files", ".Links", ".Ini" or ".Registry", since a "[]" section is never
// read back.
ItemDeclaration RecordDeclaration(const ItemDeclaration& declaration, const RecordedSections& written);

}  // namespace quorvex
