#include "packer/disc_image.h"

#include <vector>

#include "packer/external_tool.h"

namespace qvpack {

bool WriteDiscImage(const std::filesystem::path& medium, const std::filesystem::path& image, const std::string& label,
                    std::string& error)
{
    // "-as mkisofs" for its well-known options: -J Joliet, -r Rock Ridge with
    // permissions every user may read, -V the volume name.
    const std::vector<std::string> command = {"xorriso", "-as", "mkisofs", "-quiet", "-J", "-r",
                                              "-V",      label, "-o",      image.string(), medium.string()};
    ToolRun run;
    if (!RunTool(command, run) || run.exitCode != 0) {
        error = "cannot write the disc image " + image.string() + ": " + DescribeFailure(command, run);
        return false;
    }
    return true;
}

}  // namespace qvpack
