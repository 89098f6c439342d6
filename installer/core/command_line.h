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
    // Set in the temporary copy that a removal started from the
    // installation folder hands over to: the process that handed over and
    // the program file it ran from.
    bool handedOver = false;
    uint32_t handingOverProcess = 0;
    Text handingOverProgram;
};

// The switch that the temporary copy of a removal is started with, after
// the command line of the removal that hands over to it: the process id of
// that removal, a colon and the path of its program follow it.
constexpr const char kHandOverSwitch[] = "HANDOVER:";

// Reads the default value of a key under HKEY_CLASSES_ROOT (at most 255
// characters); true on success.
using ClassesRootReader = std::function<bool(const Text& key, Text& value)>;

// Parses the command line text (without the program name). One pair of
// double quotes around a whole switch ("/DEFDIR:C:\A B") or around the value
// of "DEFDIR:", "LOG:" or "@" (/DEFDIR:"C:\A B") is not part of the value,
// and no blank inside it splits the line; every other quote character is
// part of the text. Lines without quotes keep their plain meaning. "LOG:"
// (in any case) names the log file, a marker like "DEV:" and "DEFDIR:" and
// tried before them, but after the switches told by their start ("@" and
// "HANDOVER:"), so that an uninstall key may hold "log:"; it is read after
// an "@" switch too, which ends every other reading, and so is "HANDOVER:"
// (case as written, at the start of a switch), which the removal adds for
// its temporary copy.
CommandLineOptions ParseCommandLine(std::string_view commandLine, const ClassesRootReader& readClassesRoot);

// The arguments of the temporary copy that a removal hands over to: the
// removal's own arguments, then the hand-over switch (in double quotes, as
// the program path may hold blanks) with the process id and the program of
// the removal. The copy reads from them what the removal read.
Text HandOverArguments(std::string_view arguments, uint32_t processId, const Text& program);

// True when `text` (the rest of the command line after a blank and a dash or
// slash) can start a switch: "SilentInstall", "S" or "NODRV" as the whole
// text, or text containing "LOG:" (in any case), "DEV:" or "DEFDIR:", or
// beginning with "@" or "HANDOVER:".
bool IsSwitchCandidate(std::string_view text);

}  // namespace quorvex
