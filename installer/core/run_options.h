#pragma once
// Run options: process-wide, set once during start-up. The silent flag, the
// no-detection flag, the tablet kind, the native processor architecture and
// the uninstall title live in the script root's AppSettings.

#include <windows.h>

#include <cstdint>

#include "base/text.h"
#include "core/command_line.h"

namespace quorvex {

class SetupScript;

struct RunOptions {
    int runMode = kRunUnusable;
    Text defaultDirectoryOverride;
    Text uninstallKey;
    Text sourceFolder;
    Text installationDirectory;
    HINSTANCE instance = nullptr;
    UINT installStatusMessage = 0;
    UINT queryCancelAutoPlayMessage = 0;
};

RunOptions& TheRunOptions();
SetupScript& TheSetupScript();

}  // namespace quorvex
