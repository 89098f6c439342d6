#pragma once
// A product file stored under its compressed name in the format the
// installer and the platform's expand tool read (the Windows compression
// tool's "SZDD" format, written by Debian's mscompress).

#include <filesystem>
#include <string>

namespace qvpack {

enum class StoredForm {
    kCompressed,
    kPlain,  // compression would have made it larger: the installer's copy
             // hands an uncompressed file through as it is
};

// Writes `source` compressed to `target` (the medium's name), or plain when
// its compressed form is larger. `scratch` is an empty folder of the caller's
// where the tool works (mscompress writes "name_" beside its input).
[[nodiscard]] bool StoreCompressed(const std::filesystem::path& source, const std::filesystem::path& target,
                                   const std::filesystem::path& scratch, StoredForm& form, std::string& error);

}  // namespace qvpack
