#pragma once
// The table sections of one script file, in the installer's order: the
// Disks, DstDirs and SrcDirs rows (numbers, texts, folders), then the
// SetupApps list, whose items are read at once with their sections.

#include "checker/reading.h"

namespace qvcheck {

void ReadScriptTables(Reading& reading, const quorvex::ScriptText& text);

}  // namespace qvcheck
