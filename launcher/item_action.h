#pragma once
// What choosing a menu item does, and the words of setup.inf that name it.

#include <string>
#include <string_view>

namespace launcher {

enum class ItemAction {
    None = 0,
    ExecuteFile = 1,  // "EXECUTEFILE": open `exe` in the folder `path`
    Exit = 2,         // "EXIT": close the menu
    OpenTarget = 3,   // "PROGRAMMANAGER": open a folder or document
};

// The action a `Type` word gives, compared without regard to case; any other
// word gives ItemAction::None. False (action unchanged) for an empty word.
bool ActionFromTypeWord(std::string_view word, ItemAction& action);

// The working folder of an execute-file item: the item's path appended to the
// launcher folder as written (no separator added).
std::string ItemFolder(const std::string& launcherFolder, const std::string& path);

}  // namespace launcher
