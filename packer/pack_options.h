#pragma once
// qvpack's command line: where the scripts, the product files and the
// programs are, where the medium goes, and the optional signing and disc
// image.

#include <string>
#include <vector>

namespace qvpack {

struct PackOptions {
    std::string scripts;   // the script variants and the files they include
    std::string files;     // the product files, plain, laid out as on the medium
    std::string programs;  // the built Quorvex.exe and setup.exe
    std::string out;       // the medium folder to make (missing or empty)
    std::string signKey;   // private key file (PEM); with signCert
    std::string signCert;  // certificate file (PEM)
    std::string timestamp; // address of an RFC 3161 time-stamp server
    std::string iso;       // disc image to write
    std::string label;     // the medium's label (autorun.inf, the image's volume name)

    bool Signs() const { return !signKey.empty(); }
};

enum class ParseOutcome {
    kPack,
    kHelp,
    kUsageError,  // `error` says why
};

ParseOutcome ParsePackOptions(const std::vector<std::string>& arguments, PackOptions& options, std::string& error);

// The text of --help.
const char* HelpText();

}  // namespace qvpack
