#pragma once
// Functions that a newer Windows version added are looked up by name at run
// time, never imported: a program that imports a function its system lacks
// does not start at all. The program is built for Windows 95 and NT 4.0 (the
// headers declare nothing newer), so every caller of a newer function goes
// through here and has a fallback, or skips its step, when the function is
// missing.

#include <windows.h>

namespace quorvex {

// The entry point `name` of the already loaded system library `module`
// ("kernel32"); null when the library or the function is missing.
template <typename Function>
Function FindSystemFunction(const char* module, const char* name)
{
    HMODULE loaded = GetModuleHandleA(module);
    if (loaded == nullptr)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name)));
}

}  // namespace quorvex
