#pragma once
// What goes onto the medium from the product files: for each source file the
// scripts name, the product file it comes from and whether it is stored
// compressed. The decision only; the copying is the builder's.

#include <string>
#include <vector>

#include "checker/medium_files.h"

namespace qvpack {

struct PlannedFile {
    std::string from;  // relative to the product files folder, "/" between names
    std::string to;    // relative to the medium, "/" between names
    bool compress = false;
};

struct MediumPlan {
    std::vector<PlannedFile> files;
    std::vector<std::string> problems;  // one message per source file that cannot be made
};

// `named`: the source files of the scripts, relative to the medium with
// backslashes (qvcheck::MediumNeeds). `programs`: the names the programs
// folder provides on the medium's top level (they are copied anyway).
// A name with a last "_" comes from the product file of the same name but
// for its last character (KvPanel.ex_ from KvPanel.exe), compressed, or from
// a file of that very name, already compressed, as it is; any other name
// from the product file of that name. Names are found without regard to
// case, as Windows finds them on the medium.
MediumPlan PlanMedium(const std::vector<std::string>& named, const qvcheck::MediumFolder& productFiles,
                      const std::vector<std::string>& programs);

}  // namespace qvpack
