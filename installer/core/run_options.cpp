#include "core/run_options.h"

#include "script/setup_script.h"

namespace quorvex {

// Both exist before the program entry runs: the script root with its
// defaults, and the install-status message number.
static SetupScript g_setupScript;
static RunOptions g_runOptions = [] {
    RunOptions options;
    options.installStatusMessage = RegisterWindowMessageA("Korvane_InstallStatus");
    return options;
}();

RunOptions& TheRunOptions()
{
    return g_runOptions;
}

SetupScript& TheSetupScript()
{
    return g_setupScript;
}

}  // namespace quorvex
