#pragma once
// One line of the SetupApps list: an install item's display name, id and
// the names of its sections. Portable.

#include <string_view>

#include "base/text.h"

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

// "display name=id,item,file,shortcut,INI,reserved,registry A,registry B,
// remove-only"; missing trailing fields are empty.
ItemDeclaration ParseItemDeclaration(std::string_view line);

// The record form "%s=%s,%s,%s,%s,%s,%s,%s,%s". The remove-only section is
// left out: its entries travel in the file section of the record.
Text FormatItemDeclaration(const ItemDeclaration& declaration);

}  // namespace quorvex
