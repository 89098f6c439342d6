#pragma once
// Small owners of platform handles: each closes its handle in one place.

#include <windows.h>

#include <utility>

namespace quorvex {

// Owns a kernel handle (files, processes, mappings). INVALID_HANDLE_VALUE and
// null both mean "none".
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    bool IsValid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return IsValid(); }
    HANDLE Get() const { return handle_; }
    HANDLE Release() { return std::exchange(handle_, nullptr); }
    void Reset(HANDLE handle = nullptr)
    {
        if (IsValid())
            CloseHandle(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_ = nullptr;
};

// Owns an open registry key. Predefined roots are never closed.
class RegistryKey {
public:
    RegistryKey() = default;
    explicit RegistryKey(HKEY key) : key_(key) {}
    ~RegistryKey() { Reset(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.key_, nullptr));
        return *this;
    }

    bool IsOpen() const { return key_ != nullptr; }
    explicit operator bool() const { return IsOpen(); }
    HKEY Get() const { return key_; }
    void Reset(HKEY key = nullptr)
    {
        if (key_ != nullptr && !IsPredefined(key_))
            RegCloseKey(key_);
        key_ = key;
    }

    // The predefined roots are the handle values 0x80000000 to 0x800000FF as
    // a signed 32-bit number: a 64-bit build sees them sign-extended
    // (0xFFFFFFFF80000000), so they are compared as the header defines them.
    static bool IsPredefined(HKEY key)
    {
        const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(key);
        const ULONG_PTR first = reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT);
        return value >= first && value - first <= 0xFF;
    }

private:
    HKEY key_ = nullptr;
};

// Owns a search handle of FindFirstFileA.
class FindHandle {
public:
    FindHandle() = default;
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle()
    {
        if (IsValid())
            FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Owns a loaded library.
class LibraryHandle {
public:
    LibraryHandle() = default;
    explicit LibraryHandle(HMODULE module) : module_(module) {}
    ~LibraryHandle() { Reset(); }
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;
    LibraryHandle(LibraryHandle&& other) noexcept : module_(std::exchange(other.module_, nullptr)) {}
    LibraryHandle& operator=(LibraryHandle&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.module_, nullptr));
        return *this;
    }
    bool IsLoaded() const { return module_ != nullptr; }
    HMODULE Get() const { return module_; }
    HMODULE Release() { return std::exchange(module_, nullptr); }
    void Reset(HMODULE module = nullptr)
    {
        if (module_ != nullptr)
            FreeLibrary(module_);
        module_ = module;
    }

    // Looks up an entry point by name; null when it is missing.
    template <typename Function>
    Function Find(const char* name) const
    {
        if (module_ == nullptr)
            return nullptr;
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_ = nullptr;
};

// Owns one reference to a COM interface.
template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer() { Reset(); }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ComPointer(ComPointer&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPointer& operator=(ComPointer&& other) noexcept
    {
        if (this != &other) {
            Reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }

    explicit operator bool() const { return pointer_ != nullptr; }
    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    // For the functions that hand out a new reference; releases the old one.
    Interface** Receive()
    {
        Reset();
        return &pointer_;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
    void Reset()
    {
        if (pointer_ != nullptr)
            std::exchange(pointer_, nullptr)->Release();
    }

private:
    Interface* pointer_ = nullptr;
};

// Makes a folder current for its lifetime and restores the previous current
// folder afterwards.
class CurrentFolderScope {
public:
    CurrentFolderScope();
    ~CurrentFolderScope();
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

private:
    char previous_[MAX_PATH + 1];
    bool saved_ = false;
};

}  // namespace quorvex
