#pragma once
// Owners of kernel objects, search handles, registry keys, libraries and
// global memory blocks.

#include <windows.h>

#include "winapi/owner.h"

namespace winapi {

// Kernel handles (files, processes, threads, mappings): null and
// INVALID_HANDLE_VALUE both mean "none", since the functions that make them
// disagree on which they return.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle None() { return nullptr; }
    static bool Holds(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) { CloseHandle(handle); }
};
using UniqueHandle = Owner<KernelHandleTraits>;

// A search of FindFirstFileA, closed with FindClose (not CloseHandle).
struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static bool Holds(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) { FindClose(handle); }
};
using FindHandle = Owner<FindHandleTraits>;

// The predefined roots are the handle values 0x80000000 to 0x800000FF as a
// signed 32-bit number: a 64-bit build sees them sign-extended
// (0xFFFFFFFF80000000), so they are compared as the header defines them.
inline bool IsPredefinedKey(HKEY key)
{
    const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(key);
    const ULONG_PTR first = reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT);
    return value >= first && value - first <= 0xFF;
}

// An open registry key. A predefined root is held but never closed.
struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle None() { return nullptr; }
    static bool Holds(Handle key) { return key != nullptr; }
    static void Close(Handle key)
    {
        if (!IsPredefinedKey(key))
            RegCloseKey(key);
    }
};
class RegistryKey : public Owner<RegistryKeyTraits> {
public:
    using Owner::Owner;
    bool IsOpen() const { return IsValid(); }
    static bool IsPredefined(HKEY key) { return IsPredefinedKey(key); }
};

// A loaded library.
struct LibraryTraits {
    using Handle = HMODULE;
    static Handle None() { return nullptr; }
    static bool Holds(Handle module) { return module != nullptr; }
    static void Close(Handle module) { FreeLibrary(module); }
};
class LibraryHandle : public Owner<LibraryTraits> {
public:
    using Owner::Owner;
    bool IsLoaded() const { return IsValid(); }

    // Looks up an entry point by name; null when it is missing.
    template <typename Function>
    Function Find(const char* name) const
    {
        if (!IsValid())
            return nullptr;
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(Get(), name)));
    }
};

// A block of global memory, until something (a stream) takes it over.
struct GlobalBlockTraits {
    using Handle = HGLOBAL;
    static Handle None() { return nullptr; }
    static bool Holds(Handle block) { return block != nullptr; }
    static void Close(Handle block) { GlobalFree(block); }
};
using GlobalBlock = Owner<GlobalBlockTraits>;

}  // namespace winapi
