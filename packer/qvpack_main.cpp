// qvpack: makes a distribution medium from a product's setup scripts, its
// files and the built programs (see --help and README.md, "Making a medium").
//
// Exit code: 0 the medium was made, 1 it was not (the messages say why;
// nothing is left at the output), 2 the arguments cannot be used.

#include <cstdio>
#include <string>
#include <vector>

#include "packer/medium_builder.h"
#include "packer/pack_options.h"

int main(int argc, char** argv)
{
    qvpack::PackOptions options;
    std::string error;
    switch (qvpack::ParsePackOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    case qvpack::ParseOutcome::kHelp:
        std::fputs(qvpack::HelpText(), stdout);
        return 0;
    case qvpack::ParseOutcome::kUsageError:
        std::fprintf(stderr, "qvpack: %s\n%s", error.c_str(), qvpack::HelpText());
        return 2;
    case qvpack::ParseOutcome::kPack:
        break;
    }
    return qvpack::BuildMedium(options, stdout, stderr) == qvpack::BuildOutcome::kMade ? 0 : 1;
}
