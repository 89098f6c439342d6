/*
 * Parses the buffers the profile services return into the parallel name and caption lists, and
 * recognises the placeholder name.
 */
#include "item_list.h"

#include <cstring>

namespace launcher {

void AppendSectionEntries(const char* buffer, size_t length, ItemList& list)
{
    size_t position = 0;
    while (position < length && buffer[position] != '\0') {
        // A truncated buffer may lack the final zero: never look past it.
        const void* end = std::memchr(buffer + position, '\0', length - position);
        size_t entryLength = end ? static_cast<const char*>(end) - (buffer + position) : length - position;
        std::string_view entry(buffer + position, entryLength);
        size_t equals = entry.find('=');
        if (equals == std::string_view::npos || equals + 1 == entry.size())
            return;
        list.names.emplace_back(entry.substr(0, equals));
        list.captions.emplace_back(entry.substr(equals + 1));
        // Steps past the entry and its zero: for "A=x\0B=y\0\0" the position goes 0, 4, then 8,
        // where the empty string stops the loop.
        position += entryLength + 1;
    }
}

bool IsPlaceholderItem(std::string_view name)
{
    return name == "EMPTYITEM";
}

}  // namespace launcher
