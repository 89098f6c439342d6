#pragma once
// Run options: what start-up found (the program's instance, its folder, the
// registered message numbers) and what the command line asked for. The
// program entry makes them and hands them to the run; nothing keeps them
// process-wide.

#include <windows.h>

#include <cstdint>

#include "base/tablet_kind.h"
#include "base/text.h"
#include "core/command_line.h"

namespace quorvex {

struct AppSettings;

struct RunOptions {
    int runMode = kRunUnusable;
    // The command line's switches for the script's settings, merged into
    // them once the script is read (MergeCommandLineSwitches).
    bool silent = false;
    bool noDetection = false;
    bool tabletKindGiven = false;
    TabletKind tabletKind = kTabletNone;
    // A removal's temporary copy: the installed installer it was started
    // from (HandOverRemoval).
    Text handingOverProgram;
    Text defaultDirectoryOverride;
    Text uninstallKey;
    Text sourceFolder;
    Text installationDirectory;
    HINSTANCE instance = nullptr;
    UINT installStatusMessage = 0;
    UINT queryCancelAutoPlayMessage = 0;
};

// The command line's switches win over the script's keys: a script may ask
// for silence or a tablet kind, but never undo what the command line asked.
void MergeCommandLineSwitches(const RunOptions& options, AppSettings& settings);

}  // namespace quorvex
