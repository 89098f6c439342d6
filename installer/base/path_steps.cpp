/*
 * Splits a rooted path into the prefixes that end at each backslash past the root, and checks the
 * parts of any path for "." and "..".
 */
#include "base/path_steps.h"

namespace quorvex {

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where the first step starts: after "C:\" or after "\\server\share\";
// npos for a path without a root.
size_t RootLength(std::string_view path)
{
    // A drive root needs its backslash. "C:" alone or "C:A" has no root and so no steps.
    if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\')
        return 3;
    if (path.size() < 2 || path[0] != '\\' || path[1] != '\\')
        return std::string_view::npos;
    size_t server = path.find('\\', 2);
    // An empty server name, as in "\\\A", gives no root.
    if (server == std::string_view::npos || server == 2)
        return std::string_view::npos;
    size_t share = path.find('\\', server + 1);
    if (share == server + 1)
        return std::string_view::npos;
    // For "\\srv\sh\A", server is 5 and share is 8, so the first step starts at 9. "\\srv\sh" with
    // nothing after it is all root and has no steps.
    return share == std::string_view::npos ? path.size() : share + 1;
}

}  // namespace

std::vector<Text> PathSteps(std::string_view path)
{
    std::vector<Text> steps;
    size_t at = RootLength(path);
    if (at == std::string_view::npos)
        return steps;
    while (at < path.size()) {
        size_t end = path.find('\\', at);
        if (end == std::string_view::npos)
            end = path.size();
        // An empty part, from a doubled or trailing backslash, adds no step.
        if (end > at)
            steps.emplace_back(path.substr(0, end));
        at = end + 1;
    }
    return steps;
}

bool HasRelativeParts(std::string_view path)
{
    size_t at = 0;
    // Using `<=` also checks the empty part after a trailing backslash. An empty path is checked
    // once, as one empty part.
    while (at <= path.size()) {
        size_t end = path.find('\\', at);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(at, end - at);
        if (part == "." || part == "..")
            return true;
        at = end + 1;
    }
    return false;
}

}  // namespace quorvex
