#pragma once
// The medium as a disc image: ISO 9660 with Joliet names (what Windows reads
// from a CD) and Rock Ridge (what Linux reads), written by xorriso.

#include <filesystem>
#include <string>

namespace qvpack {

[[nodiscard]] bool WriteDiscImage(const std::filesystem::path& medium, const std::filesystem::path& image,
                                  const std::string& label, std::string& error);

}  // namespace qvpack
