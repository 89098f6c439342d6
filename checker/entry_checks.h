#pragma once
// The lines of an item's content sections, one check per kind of section:
// file lines (and CopyFolder lines, expanded over the medium as the
// installer expands them), remove-only and reserved file lines, shortcut,
// INI and registry lines. Each checks the line form field by field and adds
// what it read to the item, for the binding checks.

#include <string_view>

#include "checker/reading.h"

namespace qvcheck {

using ItemLineCheck = void (*)(Reading& reading, CheckedItem& item, std::string_view line, const Place& place);

void CheckFileSectionLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place);
void CheckRemoveOnlyFileLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place);
void CheckReservedFileLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place);
void CheckShortcutLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place);
void CheckIniLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place);
void CheckRegistryLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place);

}  // namespace qvcheck
