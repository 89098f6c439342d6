#pragma once
// Which script variant of a medium each Windows version and processor
// chooses: the first name of its candidate list that the medium holds, as
// the installer looks for them.

#include <map>
#include <string>
#include <vector>

#include "checker/medium_files.h"

namespace qvcheck {

struct VariantChoice {
    // The variants chosen by some system (names as stored), in the order of
    // the first system that chooses each.
    std::vector<std::string> variants;
    std::map<std::string, std::vector<std::string>> systemsOf;
    // Systems that find no variant at all.
    std::vector<std::string> systemsWithout;
    // Files named like a variant that no system chooses.
    std::vector<std::string> neverChosen;
};

VariantChoice ChooseVariants(const MediumFolder& medium);

}  // namespace qvcheck
