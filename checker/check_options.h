#pragma once
// What a check of a medium is asked to do, and what it gathers on the way.

#include <set>
#include <string>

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

}  // namespace qvcheck
