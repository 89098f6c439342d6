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
    Text logPath;  // empty: no log
};

// Reads the default value of a key under HKEY_CLASSES_ROOT (at most 255
// characters); true on success.
using ClassesRootReader = std::function<bool(const Text& key, Text& value)>;

// Parses the command line text (without the program name). One pair of
// double quotes around a whole switch ("/DEFDIR:C:\A B") or around the value
// of "DEFDIR:", "LOG:" or "@" (/DEFDIR:"C:\A B") is not part of the value,
// and no blank inside it splits the line; every other quote character is
// part of the text. Lines without quotes keep their plain meaning. "LOG:"
// (in any case) names the log file, a marker like "DEV:" and "DEFDIR:" and
// tried before them; it is read after an "@" switch too, which ends every
// other reading.
CommandLineOptions ParseCommandLine(std::string_view commandLine, const ClassesRootReader& readClassesRoot);

// True when `text` (the rest of the command line after a blank and a dash or
// slash) can start a switch: "SilentInstall", "S" or "NODRV" as the whole
// text, or text containing "LOG:" (in any case), "DEV:" or "DEFDIR:", or
// beginning with "@".
bool IsSwitchCandidate(std::string_view text);

}  // namespace quorvex
