#include "ops/rename_list.h"

#include <vector>

#include "base/text.h"

namespace quorvex {

namespace {

bool HasMarkerKey(std::string_view line)
{
    size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    Text key(line.substr(0, equals));
    return key.Trim().EqualsNoCase(kRenameMarkerKey);
}

// Splits a list into its lines, each with its line end as it was.
template <typename Visit>
void ForEachListLine(std::string_view list, Visit visit)
{
    while (!list.empty()) {
        size_t end = list.find('\n');
        size_t lineLength = end == std::string_view::npos ? list.size() : end + 1;
        std::string_view whole = list.substr(0, lineLength);
        list.remove_prefix(lineLength);
        std::string_view line = whole;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        visit(whole, line);
    }
}

// A source path as the system keeps it in its pending renames.
std::string_view WithoutSystemPrefix(std::string_view path)
{
    constexpr std::string_view kPrefix = "\\??\\";
    return path.substr(0, kPrefix.size()) == kPrefix ? path.substr(kPrefix.size()) : path;
}

}  // namespace

std::string RemoveRenameListSource(std::string_view list, std::string_view shortSource)
{
    std::string kept;
    kept.reserve(list.size());
    ForEachListLine(list, [&](std::string_view whole, std::string_view line) {
        size_t equals = line.find('=');
        if (equals != std::string_view::npos && Text(line.substr(equals + 1)).Trim().EqualsNoCase(shortSource))
            return;
        kept.append(whole);
    });
    return kept;
}

std::string RemovePendingRenameSource(std::string_view pairs, std::string_view source)
{
    std::vector<std::string_view> strings;
    while (!pairs.empty()) {
        size_t end = pairs.find('\0');
        if (end == std::string_view::npos)
            end = pairs.size();
        strings.push_back(pairs.substr(0, end));
        pairs.remove_prefix(end == pairs.size() ? end : end + 1);
    }
    // The list ends with an empty string; a target may be empty too, so
    // only a trailing empty string after whole pairs is the end.
    if (strings.size() % 2 == 1 && strings.back().empty())
        strings.pop_back();
    std::string kept;
    for (size_t i = 0; i < strings.size(); i += 2) {
        const bool whole = i + 1 < strings.size();
        if (whole && Text(WithoutSystemPrefix(strings[i])).EqualsNoCase(source))
            continue;
        kept.append(strings[i]).push_back('\0');
        if (whole)
            kept.append(strings[i + 1]).push_back('\0');
    }
    if (!kept.empty())
        kept.push_back('\0');
    return kept;
}

std::string RewriteRenameList(std::string_view list, std::string_view shortTarget)
{
    std::string rewritten;
    rewritten.reserve(list.size() + shortTarget.size());
    ForEachListLine(list, [&](std::string_view whole, std::string_view line) {
        if (!HasMarkerKey(line)) {
            rewritten.append(whole);
            return;
        }
        // The line end (CR LF, LF or none) is kept as it was.
        rewritten.append(shortTarget.empty() ? std::string_view("NUL") : shortTarget);
        rewritten.append(line.substr(line.find('=')));
        rewritten.append(whole.substr(line.size()));
    });
    return rewritten;
}

}  // namespace quorvex
