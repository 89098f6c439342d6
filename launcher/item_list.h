#pragma once
// The menu's item list as read from the "Items" sections of setup.inf.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// Two parallel ordered lists: the item's section name and its caption.
struct ItemList {
    std::vector<std::string> names;
    std::vector<std::string> captions;
};

// Appends the entries of one section as the profile services return it
// (zero-terminated "name=caption" strings, ending with an empty one or at
// `length`). An entry without "=" or with an empty caption ends the
// section; the entries before it are kept.
void AppendSectionEntries(const char* buffer, size_t length, ItemList& list);

// The name that reserves a line of the list without making an item.
bool IsPlaceholderItem(std::string_view name);

}  // namespace launcher
