#pragma once
// The items of the SetupApps list: the declaration line, then the item's
// sections in the installer's reading order, each line checked by the kind
// of its section; the item section's keys here, the entry lines in
// entry_checks. The item, with what it read, joins the reading.

#include <string_view>

#include "checker/reading.h"

namespace qvcheck {

void ReadItem(Reading& reading, std::string_view line, const quorvex::ScriptText& text, const Place& place);

}  // namespace qvcheck
