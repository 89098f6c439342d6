#pragma once
// The installer's command line: switches into run options. Portable.

#include <cstdint>
#include <functional>

#include "base/run_mode.h"
#include "base/tablet_kind.h"
#include "base/text.h"

namespace quorvex {

struct CommandLineOptions {
    int runMode = kRunUnusable;
    bool silent = false;
    bool noDetection = false;
    bool tabletKindGiven = false;
    TabletKind tabletKind = kTabletNone;
    Text defaultDirectoryOverride;
    Text uninstallKey;
    bool sourceFolderGiven = false;
    Text sourceFolder;
    Text installationDirectory;
};

// Reads the default value of a key under HKEY_CLASSES_ROOT (at most 255
// characters); true on success.
using ClassesRootReader = std::function<bool(const Text& key, Text& value)>;

// Parses the command line text (without the program name). There is no
// quoting: quote characters are part of the text.
CommandLineOptions ParseCommandLine(std::string_view commandLine, const ClassesRootReader& readClassesRoot);

// True when `text` (the rest of the command line after a blank and a dash or
// slash) can start a switch: "SilentInstall", "S" or "NODRV" as the whole
// text, or text containing "DEV:" or "DEFDIR:", or beginning with "@".
bool IsSwitchCandidate(std::string_view text);

}  // namespace quorvex
