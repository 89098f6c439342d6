#pragma once
// Choosing the setup script variant that fits the running system.

#include <cstdint>

#include "base/text.h"

namespace quorvex {

// Copies the first existing candidate of the running system (the processor
// `nativeArchitecture`: 0 x86, 6 Itanium, 9 x64) from
// `sourceFolder` into `destination` (created or truncated), expanding an
// LZ-compressed file. False when no candidate exists, or the chosen one
// cannot be copied or is empty: an empty script counts as a missing one.
// The first existing candidate of the running system (as above); empty
// when there is none. Every name tried goes to the log.
Text FindVariantScript(const Text& sourceFolder, uint16_t nativeArchitecture);

[[nodiscard]] bool CopyVariantScript(const Text& destination, const Text& sourceFolder, uint16_t nativeArchitecture);

}  // namespace quorvex
