/*
 * Maps the Type words of item sections to actions, and builds an execute-file item's working
 * folder by plain concatenation.
 */
#include "item_action.h"

namespace launcher {

namespace {

bool SameWordNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only ASCII a to z are folded to upper case; every other byte must match exactly.
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 'a' + 'A') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

bool ActionFromTypeWord(std::string_view word, ItemAction& action)
{
    if (word.empty())
        return false;
    if (SameWordNoCase(word, "EXECUTEFILE"))
        action = ItemAction::ExecuteFile;
    else if (SameWordNoCase(word, "EXIT"))
        action = ItemAction::Exit;
    else if (SameWordNoCase(word, "PROGRAMMANAGER"))
        action = ItemAction::OpenTarget;
    else
        action = ItemAction::None;
    // Any non-empty word succeeds, unknown words included, so only the empty word leaves the
    // action as it was.
    return true;
}

std::string ItemFolder(const std::string& launcherFolder, const std::string& path)
{
    return launcherFolder + path;
}

}  // namespace launcher
