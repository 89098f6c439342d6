#pragma once
// Checks a medium the way the installer reads it: every script variant that
// some Windows version and processor chooses, in every language form the
// scripts offer, read by the installer's own section reader and line
// parsers; what the reading drops or cannot bind becomes a finding.

#include <set>
#include <string>
#include <vector>

#include "checker/findings.h"
#include "checker/medium_files.h"

namespace qvcheck {

// What the scripts ask of the medium, gathered over every reading: the
// source files their file lines name, as paths relative to the medium
// ("Drivers\\KvTab.sys": the SrcDirs folder joined with the name as the
// line gives it). CopyFolder lines and folders outside the medium are not
// in it.
struct MediumNeeds {
    std::set<std::string> sourceFiles;
};

struct CheckOptions {
    // Look for the source files on the medium (off for the script sources
    // of a medium that is not assembled yet).
    bool checkFiles = true;
    // The code page the scripts are written in (the system code page of the
    // systems the medium is for): in a double-byte one (932, 936, 949, 950)
    // a lead byte and the byte after it are one character. 0: single-byte.
    unsigned codePage = 0;
    // Where to gather what the scripts ask of the medium; none when null.
    MediumNeeds* needs = nullptr;
};

// Checks the medium folder. `summary` receives one line per variant read:
// its name and the systems that choose it.
void CheckMedium(const MediumFolder& medium, const CheckOptions& options, Report& report,
                 std::vector<std::string>& summary);

// Checks one script file of the folder as if every system chose it.
void CheckScriptFile(const MediumFolder& medium, const std::string& name, const CheckOptions& options, Report& report);

}  // namespace qvcheck
