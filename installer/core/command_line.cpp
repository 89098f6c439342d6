#include "core/command_line.h"

#include "base/fields.h"

namespace quorvex {

bool IsSwitchCandidate(std::string_view text)
{
    return EqualsNoCase(text, "SilentInstall") || EqualsNoCase(text, "S") || EqualsNoCase(text, "NODRV") ||
           text.find("DEV:") != std::string_view::npos || text.find("DEFDIR:") != std::string_view::npos ||
           (!text.empty() && text.front() == '@');
}

// The first place where a blank is followed by "-" or "/" and the rest is a
// switch candidate; npos when there is none.
static size_t FindSplitPoint(std::string_view rest)
{
    for (size_t at = 0; at + 1 < rest.size(); ++at) {
        if (!IsBlank(rest[at]) || (rest[at + 1] != '-' && rest[at + 1] != '/'))
            continue;
        if (IsSwitchCandidate(rest.substr(at + 2)))
            return at;
    }
    return std::string_view::npos;
}

CommandLineOptions ParseCommandLine(std::string_view commandLine, const ClassesRootReader& readClassesRoot)
{
    CommandLineOptions options;
    std::string_view rest = TrimBlanks(commandLine);
    while (!rest.empty()) {
        std::string_view token;
        size_t split = FindSplitPoint(rest);
        if (split != std::string_view::npos) {
            token = rest.substr(0, split + 1);
            rest.remove_prefix(split + 1);
        } else {
            token = rest;
            rest = std::string_view();
        }
        token = TrimBlanks(token);
        if (token.empty() || (token.front() != '/' && token.front() != '-'))
            continue;
        std::string_view value = token.substr(1);
        size_t marker;
        if (EqualsNoCase(value, "SilentInstall") || EqualsNoCase(value, "S")) {
            options.silent = true;
        } else if (EqualsNoCase(value, "NODRV")) {
            options.noDetection = true;
        } else if ((marker = value.find("DEV:")) != std::string_view::npos) {
            options.tabletKindGiven = true;
            options.tabletKind = static_cast<TabletKind>(ParseNumber(value.substr(marker + 4)));
        } else if ((marker = value.find("DEFDIR:")) != std::string_view::npos) {
            options.defaultDirectoryOverride = Text(value.substr(marker + 7));
        } else if (!value.empty() && value.front() == '@') {
            options.uninstallKey = Text(value.substr(1));
            Text directory;
            if (readClassesRoot && readClassesRoot(options.uninstallKey, directory)) {
                options.installationDirectory = directory;
                options.runMode = kRunUninstall;
            } else {
                options.runMode = kRunUnusable;
            }
            return options;
        } else {
            options.sourceFolderGiven = true;
            options.sourceFolder = Text(value);
        }
    }
    options.runMode = kRunInstall;
    return options;
}

}  // namespace quorvex
