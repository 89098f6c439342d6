/*
 * Thin wrappers over the ANSI registry calls that turn each status into a bool or a key that tests
 * false, and assign the caller's output only on success. DeleteRegistryTree builds on
 * OpenRegistryKey and removes sub-keys by recursion before the key itself.
 */
#include "base/registry.h"

#include <vector>

namespace quorvex {

RegistryKey OpenRegistryKey(HKEY root, const Text& path, bool create)
{
    HKEY key = nullptr;
    LONG status = create ? RegCreateKeyA(root, path.c_str(), &key) : RegOpenKeyA(root, path.c_str(), &key);
    if (status != ERROR_SUCCESS)
        return RegistryKey();
    return RegistryKey(key);
}

bool ReadDefaultValue(HKEY root, const Text& path, Text& value, size_t limit)
{
    std::vector<char> buffer(limit + 1, '\0');
    LONG size = static_cast<LONG>(buffer.size());
    if (RegQueryValueA(root, path.c_str(), buffer.data(), &size) != ERROR_SUCCESS)
        return false;
    buffer.back() = '\0';
    value = Text(buffer.data());
    return true;
}

bool WriteDefaultValue(HKEY root, const Text& path, const Text& value)
{
    return RegSetValueA(root, path.c_str(), REG_SZ, value.c_str(), static_cast<DWORD>(value.Length())) ==
           ERROR_SUCCESS;
}

bool ReadStringValue(HKEY key, const char* name, Text& value, size_t limit)
{
    std::vector<char> buffer(limit + 1, '\0');
    // The size passed is limit, one byte short of the buffer, so the terminator written below
    // always fits: a 10-character value stored with its null reports size 11, and buffer[11] is
    // cleared.
    DWORD size = static_cast<DWORD>(limit);
    DWORD type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
        ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    buffer[size < buffer.size() ? size : buffer.size() - 1] = '\0';
    value = Text(buffer.data());
    return true;
}

bool WriteStringValue(HKEY key, const char* name, const Text& value)
{
    // The count includes the terminating null, so the stored data ends with it.
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.Length() + 1)) == ERROR_SUCCESS;
}

bool HasNamedValue(HKEY key, const char* name)
{
    DWORD type = 0;
    DWORD size = 0;
    // Only the size is asked for, with no buffer; a value too large for zero bytes reports
    // ERROR_MORE_DATA, which still means it exists.
    LONG status = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    return status == ERROR_SUCCESS || status == ERROR_MORE_DATA;
}

bool DeleteRegistryTree(HKEY parent, const Text& path)
{
    {
        RegistryKey key = OpenRegistryKey(parent, path, false);
        if (key) {
            DWORD count = 0;
            if (RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
                // Counting down keeps the indexes not yet visited valid while later sub-keys are
                // removed.
                for (DWORD index = count; index-- > 0;) {
                    char name[257];
                    DWORD length = sizeof name;
                    if (RegEnumKeyExA(key.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) ==
                        ERROR_SUCCESS)
                        DeleteRegistryTree(key.Get(), Text(name));
                }
            }
        }
    }
    // Failures among the sub-keys are not reported; only this deletion decides the result.
    return RegDeleteKeyA(parent, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace quorvex
