// Fuzzes the command-line parser: any text gives a defined run mode, and a
// folder given as /DEFDIR:V, /DEFDIR:"V" or "/DEFDIR:V" between other
// switches gives the same run options whatever V holds (as long as V can
// stand unquoted: no quote, no trailing blank, no blank before "/" or "-");
// so does a log path given as /LOG:V, /LOG:"V" or "/LOG:V", which arrives
// whole whatever markers it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "core/command_line.h"

using namespace quorvex;

namespace {

CommandLineOptions Parse(std::string_view line)
{
    return ParseCommandLine(line, [](const Text&, Text& value) {
        value = Text("C:\\X");
        return true;
    });
}

bool CanStandUnquoted(std::string_view value)
{
    if (!value.empty() && IsBlank(value.back()))
        return false;
    for (size_t at = 0; at < value.size(); ++at) {
        char c = value[at];
        if (c == '"' || c == '\0')
            return false;
        if (IsBlank(c) && at + 1 < value.size() && (value[at + 1] == '/' || value[at + 1] == '-'))
            return false;
    }
    return true;
}

bool SameOptions(const CommandLineOptions& a, const CommandLineOptions& b)
{
    return a.runMode == b.runMode && a.silent == b.silent && a.noDetection == b.noDetection &&
           a.tabletKindGiven == b.tabletKindGiven && a.tabletKind == b.tabletKind &&
           a.defaultDirectoryOverride == b.defaultDirectoryOverride && a.uninstallKey == b.uninstallKey &&
           a.sourceFolderGiven == b.sourceFolderGiven && a.sourceFolder == b.sourceFolder &&
           a.installationDirectory == b.installationDirectory && a.logPath == b.logPath;
}

bool HoldsLogMarker(std::string_view value)
{
    for (size_t at = 0; at + 4 <= value.size(); ++at) {
        if (EqualsNoCase(value.substr(at, 4), "LOG:"))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    CommandLineOptions any = Parse(input);
    if (any.runMode != 0 && any.runMode != 1 && any.runMode != 2)
        __builtin_trap();

    if (!CanStandUnquoted(input))
        return 0;
    const std::string value(input);
    // A folder never holds "LOG:" or "DEV:" (a colon only follows the drive
    // letter): the log switch's marker, tried first, would take the rest.
    if (!HoldsLogMarker(value)) {
        CommandLineOptions plain = Parse("/S /DEFDIR:" + value + " /NODRV");
        CommandLineOptions valueQuoted = Parse("/S /DEFDIR:\"" + value + "\" /NODRV");
        CommandLineOptions switchQuoted = Parse("/S \"/DEFDIR:" + value + "\" /NODRV");
        if (!SameOptions(plain, valueQuoted) || !SameOptions(plain, switchQuoted))
            __builtin_trap();
        // Without "DEV:" the value arrives whole.
        if (value.find("DEV:") == std::string::npos &&
            (plain.defaultDirectoryOverride.str() != value || !plain.silent || !plain.noDetection))
            __builtin_trap();
    }

    // A log path arrives whole whatever markers it holds.
    CommandLineOptions logPlain = Parse("/S /LOG:" + value + " /NODRV");
    CommandLineOptions logValueQuoted = Parse("/S /LOG:\"" + value + "\" /NODRV");
    CommandLineOptions logSwitchQuoted = Parse("/S \"/LOG:" + value + "\" /NODRV");
    if (!SameOptions(logPlain, logValueQuoted) || !SameOptions(logPlain, logSwitchQuoted))
        __builtin_trap();
    if (logPlain.logPath.str() != value || !logPlain.silent || !logPlain.noDetection || logPlain.sourceFolderGiven)
        __builtin_trap();
    return 0;
}
