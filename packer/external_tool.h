#pragma once
// Runs the platform's tools (mscompress, osslsigncode, openssl, xorriso) by
// an argument vector, never through a shell: names of files go to the tool
// as they are, whatever characters they hold.

#include <string>
#include <vector>

namespace qvpack {

struct ToolRun {
    int exitCode = -1;   // -1: the tool could not be started or did not end normally
    std::string output;  // what it wrote to its standard output and error, in order
};

// Starts `arguments[0]` (looked up in PATH) with the arguments, its standard
// input empty, and waits for it. False when it could not be started.
[[nodiscard]] bool RunTool(const std::vector<std::string>& arguments, ToolRun& run);

// "tool: output" for a message about a failed run.
std::string DescribeFailure(const std::vector<std::string>& arguments, const ToolRun& run);

}  // namespace qvpack
