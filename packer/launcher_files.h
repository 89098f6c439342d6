#pragma once
// The autorun menu's files among the product files: setup.inf and every file
// it names (its pictures, a document an item opens), found the way the
// menu finds them, relative to the medium and without regard to case.

#include <string>
#include <vector>

#include "checker/medium_files.h"

namespace qvpack {

// The stored paths ("/" between names) of setup.inf and of the product files
// its values name; empty when the product files hold no setup.inf.
std::vector<std::string> LauncherFiles(const qvcheck::MediumFolder& productFiles);

// The values of the lines of an INI text ("key=value"), each also split at
// its commas, trimmed, double quotes removed: the candidates for file names.
std::vector<std::string> IniValueWords(const std::string& text);

}  // namespace qvpack
