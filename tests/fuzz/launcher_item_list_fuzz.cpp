// Fuzzes the launcher's reading of an item-list section and its geometry with
// arbitrary bytes and numbers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "item_action.h"
#include "item_list.h"
#include "menu_geometry.h"

using namespace launcher;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The exact bytes, with no terminator past them.
    std::vector<char> buffer(data, data + size);
    ItemList list;
    AppendSectionEntries(buffer.data(), buffer.size(), list);
    if (list.names.size() != list.captions.size())
        __builtin_trap();
    for (const auto& caption : list.captions) {
        if (caption.empty())
            __builtin_trap();  // an empty caption ends the list
    }
    ItemAction action = ItemAction::None;
    ActionFromTypeWord(std::string_view(buffer.data(), buffer.size()), action);

    std::vector<int> numbers;
    for (size_t i = 0; i + 4 <= size && numbers.size() < 64; i += 4) {
        int value;
        std::memcpy(&value, data + i, 4);
        numbers.push_back(value);
    }
    if (numbers.size() >= 4) {
        CentredWindowBox(numbers[0], numbers[1], numbers[2], numbers[3]);
        AlignedLeft(numbers[0], numbers[1], numbers[2], numbers[3]);
        CentredTop(numbers[0], numbers[1], numbers[2]);
        std::vector<int> heights(numbers.begin() + 2, numbers.end());
        if (StackedItemTops(heights, numbers[0], numbers[1]).size() != heights.size())
            __builtin_trap();
        MovedBox(Box{numbers[0], numbers[1], numbers[2], numbers[3]}, numbers[1], numbers[0]);
    }
    return 0;
}
