#pragma once
// The hint for a misspelt name: the known name closest to it, for every
// finding about a name the installer does not know (keys, registry roots and
// kinds, folder names).

#include <string>
#include <string_view>
#include <vector>

namespace qvcheck {

// The known name closest to `name` (without regard to case), or empty when
// none is close enough to be a likely misspelling.
std::string ClosestName(std::string_view name, const std::vector<std::string_view>& known);

// " (did you mean NAME?)" for the closest known name, with `mark` on both
// sides of it ("%" for a folder name); empty when none is close.
std::string DidYouMean(std::string_view name, const std::vector<std::string_view>& known,
                       std::string_view mark = std::string_view());

}  // namespace qvcheck
