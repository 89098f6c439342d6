#pragma once
// The App section of the variant, read by the installer's own key table:
// unknown keys, values by the shape of their key, the DefDir folder, and the
// scripts it includes, whose tables and items join the reading.

#include "checker/reading.h"

namespace qvcheck {

void ReadAppSection(Reading& reading);

}  // namespace qvcheck
