#include "core/command_line.h"

#include "base/fields.h"

namespace quorvex {

bool IsSwitchCandidate(std::string_view text)
{
    return EqualsNoCase(text, "SilentInstall") || EqualsNoCase(text, "S") || EqualsNoCase(text, "NODRV") ||
           text.find("DEV:") != std::string_view::npos || text.find("DEFDIR:") != std::string_view::npos ||
           (!text.empty() && text.front() == '@');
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

// The closing quote of a quoted value that begins at `at`: the value of
// "DEFDIR:" or of an "@" switch. npos when none begins there.
size_t QuotedValueEnd(std::string_view rest, size_t at)
{
    constexpr std::string_view kDefaultDirectory = "DEFDIR:\"";
    if (rest.substr(at, kDefaultDirectory.size()) == kDefaultDirectory)
        return ClosingQuote(rest, at + kDefaultDirectory.size() - 1);
    if (rest[at] == '@' && at >= 1 && IsSwitchMark(rest[at - 1]) && AtSwitchStart(rest, at - 1) &&
        at + 1 < rest.size() && rest[at + 1] == '"')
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

}  // namespace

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
        // A switch quoted as a whole, as programs quote an argument that
        // holds blanks.
        if (token.size() >= 2 && token.front() == '"' && IsSwitchMark(token[1]))
            token = WithoutQuotePair(token);
        if (token.empty() || !IsSwitchMark(token.front()))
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
            options.defaultDirectoryOverride = Text(WithoutQuotePair(value.substr(marker + 7)));
        } else if (!value.empty() && value.front() == '@') {
            options.uninstallKey = Text(WithoutQuotePair(value.substr(1)));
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
