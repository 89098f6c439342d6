#include "base/resources.h"

#include <algorithm>
#include <vector>

#include "base/resource_language.h"

namespace quorvex {

namespace {

ResourceBytes ResourceIn(HMODULE module, LPCSTR type, LPCSTR name, LANGID language)
{
    HRSRC found = FindResourceExA(module, type, name, language);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data == nullptr)
        return ResourceBytes();
    return ResourceBytes{data, SizeofResource(module, found), language};
}

BOOL CALLBACK AddResourceLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR list)
{
    reinterpret_cast<std::vector<LANGID>*>(list)->push_back(language);
    return TRUE;
}

// The languages the module holds the resource in, in the module's order.
std::vector<LANGID> LanguagesOf(HMODULE module, LPCSTR type, LPCSTR name)
{
    std::vector<LANGID> languages;
    EnumResourceLanguagesA(module, type, name, AddResourceLanguage, reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

}  // namespace

ResourceBytes FindResourceByLanguage(HMODULE module, LPCSTR type, LPCSTR name, LANGID language,
                                     const std::function<bool(const ResourceBytes&)>& usable)
{
    // FindResourceEx itself falls back to other languages on some systems
    // (Wine: the neutral form, then neutral, then any); asking only for
    // languages the module really holds keeps the order the same everywhere.
    const std::vector<LANGID> held = LanguagesOf(module, type, name);
    const auto holds = [&held](LANGID wanted) { return std::find(held.begin(), held.end(), wanted) != held.end(); };
    const ResourceLanguageOrder order = ResourceLanguagesFor(language);
    std::vector<LANGID> tried(order.begin(), order.end());
    // A resource that exists in other languages only (the list check marks
    // of the wizard, for one) is still better than none.
    for (LANGID other : held) {
        if (std::find(order.begin(), order.end(), other) == order.end())
            tried.push_back(other);
    }
    for (LANGID candidate : tried) {
        if (!holds(candidate))
            continue;
        ResourceBytes bytes = ResourceIn(module, type, name, candidate);
        if (bytes && (!usable || usable(bytes)))
            return bytes;
    }
    return ResourceBytes();
}

LANGID ThreadResourceLanguage()
{
    return LANGIDFROMLCID(GetThreadLocale());
}

}  // namespace quorvex
