#pragma once
// Checks a medium the way the installer reads it: every script variant that
// some Windows version and processor chooses, in every language form the
// scripts offer, read by the installer's own section reader and line
// parsers; what the reading drops or cannot bind becomes a finding.

#include <string>
#include <vector>

#include "checker/check_options.h"
#include "checker/findings.h"
#include "checker/medium_files.h"

namespace qvcheck {

// Checks the medium folder. `summary` receives one line per variant read:
// its name and the systems that choose it.
void CheckMedium(const MediumFolder& medium, const CheckOptions& options, Report& report,
                 std::vector<std::string>& summary);

// Checks one script file of the folder as if every system chose it.
void CheckScriptFile(const MediumFolder& medium, const std::string& name, const CheckOptions& options, Report& report);

}  // namespace qvcheck
