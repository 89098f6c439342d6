#include "ops/rename_list.h"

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

}  // namespace

std::string RewriteRenameList(std::string_view list, std::string_view shortTarget)
{
    std::string rewritten;
    rewritten.reserve(list.size() + shortTarget.size());
    while (!list.empty()) {
        size_t end = list.find('\n');
        size_t lineLength = end == std::string_view::npos ? list.size() : end + 1;
        std::string_view whole = list.substr(0, lineLength);
        list.remove_prefix(lineLength);
        // The line end (CR LF, LF or none) is kept as it was.
        std::string_view line = whole;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        std::string_view lineEnd = whole.substr(line.size());
        if (!HasMarkerKey(line)) {
            rewritten.append(whole);
            continue;
        }
        rewritten.append(shortTarget.empty() ? std::string_view("NUL") : shortTarget);
        rewritten.append(line.substr(line.find('=')));
        rewritten.append(lineEnd);
    }
    return rewritten;
}

}  // namespace quorvex
