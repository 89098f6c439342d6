#pragma once
// Checks of a script file as a whole: what the installer reads otherwise
// than an editor shows it (line ends, byte order marks, zero bytes, code
// page), lines that look like headers but are none, and script lines after
// "[End]".

#include "checker/findings.h"
#include "checker/script_texts.h"
#include "base/lead_bytes.h"

namespace qvcheck {

void CheckWholeFile(const TextFile& file, const quorvex::LeadBytes& leadBytes, Report& report);

}  // namespace qvcheck
