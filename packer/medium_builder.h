#pragma once
// Makes a medium from qvpack's options: checks the scripts, copies them,
// the product files (compressed where the scripts name them so), the
// programs and the menu's files into a folder beside the output, writes
// autorun.inf, signs the programs, checks the result as qvcheck does and
// only then renames it into place, with the disc image if asked for.

#include <cstdio>

#include "packer/pack_options.h"

namespace qvpack {

enum class BuildOutcome {
    kMade,
    kNotMade,  // the messages say why; nothing is left at the output
};

// Progress and findings go to `out`, the reasons for failure to `err`.
BuildOutcome BuildMedium(const PackOptions& options, std::FILE* out, std::FILE* err);

}  // namespace qvpack
