#pragma once
// The table sections of an uninstall record (SetupApps, SrcDirs, DstDirs,
// Disks). Portable.

#include <string_view>
#include <vector>

#include "base/lines.h"
#include "base/text.h"

namespace quorvex {

// The header "[" + name + language suffix + "]" only when there are lines,
// then the lines, then always an empty line.
void WriteTableSection(LineSink& sink, std::string_view name, std::string_view languageSuffix,
                       const std::vector<Text>& lines);

}  // namespace quorvex
