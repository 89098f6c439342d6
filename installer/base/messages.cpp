#include "base/messages.h"

#include <cstdarg>
#include <string>

#include "base/resources.h"

namespace quorvex {

namespace {

constexpr int kResourceTextLimit = 255;

// Strings live in blocks of 16 per RT_STRING resource (block id / 16 + 1);
// each entry is a length-prefixed UTF-16 string, empty for a missing one.
// The entry of `id` in a block, or null when the block does not hold it.
const WCHAR* StringEntry(const ResourceBytes& block, UINT id)
{
    const WCHAR* entry = static_cast<const WCHAR*>(block.data);
    const WCHAR* end = entry + block.size / sizeof(WCHAR);
    for (UINT skip = id % 16; skip > 0 && entry < end; --skip)
        entry += 1 + *entry;
    if (entry >= end || *entry == 0 || entry + 1 + *entry > end)
        return nullptr;
    return entry;
}

}  // namespace

Text LoadResourceText(HMODULE module, UINT id, LANGID language, UINT codePage)
{
    ResourceBytes block =
        FindResourceByLanguage(module, RT_STRING, MAKEINTRESOURCEA(id / 16 + 1), language,
                               [id](const ResourceBytes& found) { return StringEntry(found, id) != nullptr; });
    if (!block)
        return Text();
    const WCHAR* entry = StringEntry(block, id);
    int length = entry[0] < kResourceTextLimit ? entry[0] : kResourceTextLimit;
    // Measured first: a character of an East Asian code page takes two
    // bytes, so 255 characters may need up to 510.
    int needed = WideCharToMultiByte(codePage, 0, entry + 1, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return Text();
    std::string bytes(static_cast<size_t>(needed), '\0');
    int written = WideCharToMultiByte(codePage, 0, entry + 1, length, &bytes[0], needed, nullptr, nullptr);
    return Text(bytes.data(), written > 0 ? static_cast<size_t>(written) : 0);
}

Text LoadResourceText(UINT id)
{
    return LoadResourceText(GetModuleHandleA(nullptr), id, ThreadResourceLanguage(), CP_ACP);
}

int ShowMessage(HWND owner, UINT id, const char* caption, UINT style, ...)
{
    Text format = LoadResourceText(id);
    va_list arguments;
    va_start(arguments, style);
    Text message = Text::FormatList(format.c_str(), arguments);
    va_end(arguments);
    return MessageBoxA(owner ? owner : GetActiveWindow(), message.c_str(), caption, style);
}

}  // namespace quorvex
