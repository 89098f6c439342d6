#include "core/command_line.h"

#include "base/fields.h"

namespace quorvex {

namespace {

// How a switch is told: by the whole text (without regard to case), by a
// marker anywhere in it (with regard to case; the value follows the marker),
// or by its first character (the value follows it).
enum class SwitchMatch { kWhole, kMarker, kFirst };
enum class SwitchKind { kSilent, kNoDetection, kTabletKind, kDefaultDirectory, kUninstallKey };

struct SwitchName {
    const char* name;
    SwitchMatch match;
    SwitchKind kind;
};

// The switches, in the order in which a text is tried against them.
constexpr SwitchName kSwitches[] = {
    {"SilentInstall", SwitchMatch::kWhole, SwitchKind::kSilent},
    {"S", SwitchMatch::kWhole, SwitchKind::kSilent},
    {"NODRV", SwitchMatch::kWhole, SwitchKind::kNoDetection},
    {"DEV:", SwitchMatch::kMarker, SwitchKind::kTabletKind},
    {"DEFDIR:", SwitchMatch::kMarker, SwitchKind::kDefaultDirectory},
    {"@", SwitchMatch::kFirst, SwitchKind::kUninstallKey},
};

// The switch that `text` is, with the position where its value begins; null
// when it is none.
const SwitchName* FindSwitch(std::string_view text, size_t& valueAt)
{
    for (const SwitchName& entry : kSwitches) {
        std::string_view name(entry.name);
        size_t at = std::string_view::npos;
        switch (entry.match) {
        case SwitchMatch::kWhole:
            at = EqualsNoCase(text, name) ? 0 : std::string_view::npos;
            break;
        case SwitchMatch::kMarker:
            at = text.find(name);
            break;
        case SwitchMatch::kFirst:
            at = text.substr(0, name.size()) == name ? 0 : std::string_view::npos;
            break;
        }
        if (at != std::string_view::npos) {
            valueAt = at + name.size();
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

bool IsSwitchCandidate(std::string_view text)
{
    size_t valueAt = 0;
    return FindSwitch(text, valueAt) != nullptr;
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
        size_t valueAt = 0;
        const SwitchName* found = FindSwitch(value, valueAt);
        if (found == nullptr) {
            options.sourceFolderGiven = true;
            options.sourceFolder = Text(value);
            continue;
        }
        switch (found->kind) {
        case SwitchKind::kSilent:
            options.silent = true;
            break;
        case SwitchKind::kNoDetection:
            options.noDetection = true;
            break;
        case SwitchKind::kTabletKind:
            options.tabletKindGiven = true;
            options.tabletKind = static_cast<TabletKind>(ParseNumber(value.substr(valueAt)));
            break;
        case SwitchKind::kDefaultDirectory:
            options.defaultDirectoryOverride = Text(value.substr(valueAt));
            break;
        case SwitchKind::kUninstallKey: {
            options.uninstallKey = Text(value.substr(valueAt));
            Text directory;
            if (readClassesRoot && readClassesRoot(options.uninstallKey, directory)) {
                options.installationDirectory = directory;
                options.runMode = kRunUninstall;
            } else {
                options.runMode = kRunUnusable;
            }
            return options;
        }
        }
    }
    options.runMode = kRunInstall;
    return options;
}

}  // namespace quorvex
