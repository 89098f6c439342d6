#include "base/messages.h"

#include <cstdarg>

namespace quorvex {

// Strings live in blocks of 16 per RT_STRING resource; each entry is a
// length-prefixed UTF-16 string. Looking the block up by the thread locale
// (rather than through LoadString, which follows the UI language) makes the
// texts follow the locale that start-up chose.
static bool LoadStringForLanguage(HMODULE module, UINT id, LANGID language, Text& text)
{
    HRSRC block = FindResourceExA(module, RT_STRING, MAKEINTRESOURCEA(id / 16 + 1), language);
    if (block == nullptr)
        return false;
    HGLOBAL loaded = LoadResource(module, block);
    const WCHAR* entry = loaded ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
    if (entry == nullptr)
        return false;
    for (UINT skip = id % 16; skip > 0; --skip)
        entry += 1 + *entry;
    int length = *entry;
    if (length == 0)
        return false;
    if (length > 255)
        length = 255;
    char buffer[256 * 2] = {};
    int written = WideCharToMultiByte(CP_ACP, 0, entry + 1, length, buffer, 255, nullptr, nullptr);
    if (written <= 0)
        return false;
    text = Text(buffer, static_cast<size_t>(written));
    return true;
}

Text LoadResourceText(UINT id)
{
    HMODULE module = GetModuleHandleA(nullptr);
    Text text;
    if (LoadStringForLanguage(module, id, LANGIDFROMLCID(GetThreadLocale()), text))
        return text;
    char buffer[256] = {};
    int length = LoadStringA(module, id, buffer, sizeof buffer);
    return Text(buffer, length > 0 ? static_cast<size_t>(length) : 0);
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
