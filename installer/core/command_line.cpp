#include "core/command_line.h"

#include "base/fields.h"

namespace quorvex {

namespace {

// How a switch is told: by the whole text (without regard to case), by a
// marker anywhere in it (with regard to case, or without; the value follows
// the marker), or by its beginning (the value follows it).
enum class SwitchMatch { kWhole, kMarker, kMarkerNoCase, kFirst };
enum class SwitchKind { kSilent, kNoDetection, kLog, kTabletKind, kDefaultDirectory, kUninstallKey, kHandOver };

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
    // The switches told by their first characters come before every marker:
    // a product name in an uninstall key may hold "log:" ("Catalog: Pen"),
    // and such a switch never begins with a marker.
    {"@", SwitchMatch::kFirst, SwitchKind::kUninstallKey},
    {kHandOverSwitch, SwitchMatch::kFirst, SwitchKind::kHandOver},
    // Before the other markers: a log path may hold "DEV:" or "DEFDIR:",
    // while a folder holds no "LOG:".
    {"LOG:", SwitchMatch::kMarkerNoCase, SwitchKind::kLog},
    {"DEV:", SwitchMatch::kMarker, SwitchKind::kTabletKind},
    {"DEFDIR:", SwitchMatch::kMarker, SwitchKind::kDefaultDirectory},
};

size_t FindNoCase(std::string_view text, std::string_view name)
{
    for (size_t at = 0; at + name.size() <= text.size(); ++at) {
        if (EqualsNoCase(text.substr(at, name.size()), name))
            return at;
    }
    return std::string_view::npos;
}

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
        case SwitchMatch::kMarkerNoCase:
            at = FindNoCase(text, name);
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

namespace {

bool IsSwitchMark(char c)
{
    return c == '/' || c == '-';
}

// Where a switch may begin: the start of the rest or after a blank.
bool AtSwitchStart(std::string_view rest, size_t at)
{
    return at == 0 || IsBlank(rest[at - 1]);
}

// The closing quote of a quote opened at `open`, when it ends a word (the
// end of the rest or a blank follows); npos otherwise. A quote that closes
// nothing is an ordinary character, as it always was.
size_t ClosingQuote(std::string_view rest, size_t open)
{
    size_t close = rest.find('"', open + 1);
    if (close == std::string_view::npos || (close + 1 < rest.size() && !IsBlank(rest[close + 1])))
        return std::string_view::npos;
    return close;
}

// The closing quote of a whole switch in quotes ("/DEFDIR:C:\A B") that
// begins at `at`; npos when there is none there.
size_t QuotedSwitchEnd(std::string_view rest, size_t at)
{
    if (!AtSwitchStart(rest, at) || at + 1 >= rest.size() || rest[at] != '"' || !IsSwitchMark(rest[at + 1]))
        return std::string_view::npos;
    return ClosingQuote(rest, at);
}

// True when a switch mark at `at - 1` begins a switch there.
bool AfterSwitchMark(std::string_view rest, size_t at)
{
    return at >= 1 && IsSwitchMark(rest[at - 1]) && AtSwitchStart(rest, at - 1);
}

// The closing quote of a quoted value that begins at `at`: the value of
// "DEFDIR:", "LOG:" or of an "@" switch. npos when none begins there.
size_t QuotedValueEnd(std::string_view rest, size_t at)
{
    constexpr std::string_view kDefaultDirectory = "DEFDIR:\"";
    constexpr std::string_view kLog = "LOG:\"";
    if (rest.substr(at, kDefaultDirectory.size()) == kDefaultDirectory)
        return ClosingQuote(rest, at + kDefaultDirectory.size() - 1);
    if (AfterSwitchMark(rest, at) && EqualsNoCase(rest.substr(at, kLog.size()), kLog))
        return ClosingQuote(rest, at + kLog.size() - 1);
    if (rest[at] == '@' && AfterSwitchMark(rest, at) && at + 1 < rest.size() && rest[at + 1] == '"')
        return ClosingQuote(rest, at + 1);
    return std::string_view::npos;
}

// The first place where a blank is followed by "-" or "/" (or by a quoted
// switch) and the rest is a switch candidate; npos when there is none. A
// blank inside a pair of quotes around a switch or a value never splits,
// and the blank after such a pair splits before any switch.
size_t FindSplitPoint(std::string_view rest)
{
    for (size_t at = 0; at + 1 < rest.size(); ++at) {
        size_t quoteEnd = QuotedSwitchEnd(rest, at);
        if (quoteEnd == std::string_view::npos)
            quoteEnd = QuotedValueEnd(rest, at);
        if (quoteEnd != std::string_view::npos) {
            // The closing quote ends the switch: a switch that follows it
            // begins a new one, whether it is a candidate or not.
            size_t next = quoteEnd + 1;
            while (next < rest.size() && IsBlank(rest[next]))
                ++next;
            if (next < rest.size() && next > quoteEnd + 1 &&
                (IsSwitchMark(rest[next]) || QuotedSwitchEnd(rest, next) != std::string_view::npos))
                return next - 1;
            at = quoteEnd;
            continue;
        }
        if (!IsBlank(rest[at]))
            continue;
        if (IsSwitchMark(rest[at + 1])) {
            if (IsSwitchCandidate(rest.substr(at + 2)))
                return at;
            continue;
        }
        size_t close = QuotedSwitchEnd(rest, at + 1);
        if (close != std::string_view::npos && IsSwitchCandidate(rest.substr(at + 3, close - at - 3)))
            return at;
    }
    return std::string_view::npos;
}

// The text inside one pair of quotes that encloses all of it; the text as
// it is otherwise (a lone quote, or quotes inside, stay part of it).
std::string_view WithoutQuotePair(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.find('"', 1) == text.size() - 1)
        return text.substr(1, text.size() - 2);
    return text;
}

// A process id: decimal digits, up to the first other character.
uint32_t ParseProcessId(std::string_view text)
{
    uint64_t id = 0;
    for (size_t at = 0; at < text.size() && text[at] >= '0' && text[at] <= '9' && id <= UINT32_MAX; ++at)
        id = id * 10 + static_cast<uint64_t>(text[at] - '0');
    return id <= UINT32_MAX ? static_cast<uint32_t>(id) : 0;
}

}  // namespace

CommandLineOptions ParseCommandLine(std::string_view commandLine, const ClassesRootReader& readClassesRoot)
{
    CommandLineOptions options;
    std::string_view rest = TrimBlanks(commandLine);
    // After an "@" switch only the log and the hand-over are read: the
    // removal's own switches have always ended the line there.
    bool uninstallKeyRead = false;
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
        // A switch quoted as a whole, as programs quote an argument that
        // holds blanks.
        if (token.size() >= 2 && token.front() == '"' && IsSwitchMark(token[1]))
            token = WithoutQuotePair(token);
        if (token.empty() || !IsSwitchMark(token.front()))
            continue;
        std::string_view value = token.substr(1);
        size_t valueAt = 0;
        const SwitchName* found = FindSwitch(value, valueAt);
        if (uninstallKeyRead &&
            (found == nullptr || (found->kind != SwitchKind::kLog && found->kind != SwitchKind::kHandOver)))
            continue;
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
        case SwitchKind::kLog:
            options.logPath = Text(WithoutQuotePair(value.substr(valueAt)));
            break;
        case SwitchKind::kTabletKind:
            options.tabletKindGiven = true;
            options.tabletKind = static_cast<TabletKind>(ParseNumber(value.substr(valueAt)));
            break;
        case SwitchKind::kDefaultDirectory:
            options.defaultDirectoryOverride = Text(WithoutQuotePair(value.substr(valueAt)));
            break;
        case SwitchKind::kUninstallKey: {
            options.uninstallKey = Text(WithoutQuotePair(value.substr(valueAt)));
            Text directory;
            if (readClassesRoot && readClassesRoot(options.uninstallKey, directory)) {
                options.installationDirectory = directory;
                options.runMode = kRunUninstall;
            } else {
                options.runMode = kRunUnusable;
            }
            uninstallKeyRead = true;
            break;
        }
        case SwitchKind::kHandOver: {
            std::string_view handOver = value.substr(valueAt);
            options.handedOver = true;
            options.handingOverProcess = ParseProcessId(handOver);
            size_t colon = handOver.find(':');
            options.handingOverProgram = colon == std::string_view::npos ? Text() : Text(handOver.substr(colon + 1));
            break;
        }
        }
    }
    if (!uninstallKeyRead)
        options.runMode = kRunInstall;
    return options;
}

Text HandOverArguments(std::string_view arguments, uint32_t processId, const Text& program)
{
    Text line(TrimBlanks(arguments));
    if (!line.IsEmpty())
        line.Append(' ');
    line += Text::Format("\"/%s%lu:", kHandOverSwitch, static_cast<unsigned long>(processId));
    line += program;
    line.Append('"');
    return line;
}

}  // namespace quorvex
