#pragma once
// Joliet, the long names of a disc image that Windows reads, holds at most
// 64 characters per name; a longer name is cut short in the image, and a
// script that names the file by its whole name no longer finds it.

#include <string>
#include <vector>

namespace qvpack {

constexpr size_t kJolietNameLimit = 64;

// The paths (relative, "/" between names) one of whose names is longer
// than Joliet holds. Names are counted in characters: a UTF-8 sequence is
// one.
std::vector<std::string> NamesTooLongForJoliet(const std::vector<std::string>& paths);

}  // namespace qvpack
