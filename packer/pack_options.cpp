/*
 * Fills a PackOptions from the arguments after the program name. Each argument must be --help or
 * -h, or a switch from the value table followed by a non-empty value. Once the list is read, the
 * rules between options are checked. The first problem found sets `error` and returns kUsageError.
 * --help returns kHelp as soon as it is reached, but an unknown switch or a missing value before
 * it is reported instead.
 */
#include "packer/pack_options.h"

namespace qvpack {

namespace {

// Pairs a switch with a pointer to the PackOptions string it fills, so one loop can handle every
// value option.
struct ValueOption {
    const char* name;
    std::string PackOptions::*field;
};

// Matching is exact and case-sensitive, so a form such as "--out=DIR" is reported as an unknown
// argument.
const ValueOption kValueOptions[] = {
    {"--scripts", &PackOptions::scripts},     {"--files", &PackOptions::files},
    {"--programs", &PackOptions::programs},   {"--out", &PackOptions::out},
    {"--sign-key", &PackOptions::signKey},    {"--sign-cert", &PackOptions::signCert},
    {"--timestamp", &PackOptions::timestamp}, {"--iso", &PackOptions::iso},
    {"--label", &PackOptions::label},
};

}  // namespace

ParseOutcome ParsePackOptions(const std::vector<std::string>& arguments, PackOptions& options, std::string& error)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
            return ParseOutcome::kHelp;
        // The whole table is scanned and the last match wins; the names are distinct, so at most
        // one entry matches.
        const ValueOption* found = nullptr;
        for (const ValueOption& option : kValueOptions) {
            if (argument == option.name)
                found = &option;
        }
        if (found == nullptr) {
            error = "unknown argument \"" + argument + "\"";
            return ParseOutcome::kUsageError;
        }
        // An empty next argument counts as a missing value. A next argument that starts with "--"
        // is still taken as the value: "--out --iso" sets out to "--iso".
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = argument + " needs a value";
            return ParseOutcome::kUsageError;
        }
        // A field that is already non-empty means the switch came before, because empty values are
        // refused above. `options` must therefore start empty, or any preset field is reported as
        // given twice.
        if (!(options.*(found->field)).empty()) {
            error = argument + " is given twice";
            return ParseOutcome::kUsageError;
        }
        // The pre-increment consumes the value, so the loop goes on with the argument after it.
        options.*(found->field) = arguments[++i];
    }
    // The c_str pointers stay valid because none of these strings is changed while the loop below
    // reads them.
    const char* required[][2] = {{"--scripts", options.scripts.c_str()},
                                 {"--files", options.files.c_str()},
                                 {"--programs", options.programs.c_str()},
                                 {"--out", options.out.c_str()}};
    for (const auto& pair : required) {
        if (*pair[1] == '\0') {
            error = std::string(pair[0]) + " is required";
            return ParseOutcome::kUsageError;
        }
    }
    // Key and certificate must both be given or both be absent. Past this check, Signs(), which
    // tests only the key, means both are present.
    if (options.signKey.empty() != options.signCert.empty()) {
        error = "--sign-key and --sign-cert go together";
        return ParseOutcome::kUsageError;
    }
    if (!options.timestamp.empty() && !options.Signs()) {
        error = "--timestamp needs --sign-key and --sign-cert";
        return ParseOutcome::kUsageError;
    }
    // size() counts bytes, so a label of 33 bytes is refused even if it shows fewer characters.
    if (options.label.size() > 32) {
        error = "--label holds more than 32 characters";
        return ParseOutcome::kUsageError;
    }
    return ParseOutcome::kPack;
}

// Returns a string literal that needs no freeing. It is printed alone for --help and after the
// error message on a usage error.
const char* HelpText()
{
    return "usage: qvpack --scripts DIR --files DIR --programs DIR --out DIR\n"
           "              [--sign-key KEY.pem --sign-cert CERT.pem [--timestamp URL]]\n"
           "              [--iso FILE] [--label LABEL]\n"
           "Makes a distribution medium in the folder --out (which must not exist, or be empty):\n"
           "  --scripts DIR    the setup script variants and the files they include; every file\n"
           "                   of the folder is copied\n"
           "  --files DIR      the product files, uncompressed, in the folders the SrcDirs rows\n"
           "                   name; a file the scripts name with a last \"_\" (KvPanel.ex_) is\n"
           "                   compressed with mscompress (stored plain under that name when\n"
           "                   compression would make it larger), any other is copied as it is;\n"
           "                   setup.inf, when there, is copied with the files it names\n"
           "  --programs DIR   the built Quorvex.exe and setup.exe (build/win32)\n"
           "  --out DIR        the medium to make; it also gets autorun.inf\n"
           "  --sign-key KEY --sign-cert CERT\n"
           "                   sign Quorvex.exe and setup.exe (Authenticode, SHA-256, osslsigncode)\n"
           "  --timestamp URL  time-stamp the signatures at this RFC 3161 server\n"
           "  --iso FILE       also write the medium as a disc image (ISO 9660 with Joliet names,\n"
           "                   xorriso); names longer than Joliet's 64 characters are warned of\n"
           "  --label LABEL    the medium's label (autorun.inf, the image's volume name; at most\n"
           "                   32 characters; default: the name of the --out folder)\n"
           "The scripts are checked with qvcheck's rules before and the medium after it is made;\n"
           "errors stop qvpack. Nothing is left at --out (or --iso) unless the whole medium is made.\n"
           "exit code: 0 made, 1 not made (the message says why), 2 the arguments cannot be used\n";
}

}  // namespace qvpack
