/*
 * Wraps the registry work the tests need. Scoped keys remove only what they added, and scoped
 * values are put back afterwards. Readers fetch one value or a whole tree, and two helpers edit
 * the system's pending-rename list. Each helper opens its key for the call and closes it before
 * returning. Setters and destructors return silently when a key cannot be opened, and readers
 * report false or an empty map.
 */
#include "win32/support/registry_scope.h"

#include <vector>

#include "ops/rename_list.h"

namespace test {

// Deletes a key together with everything below it, depth first, so the key itself is only deleted
// once its subkeys are gone.
static void DeleteTree(HKEY parent, const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        char name[300];
        for (;;) {
            DWORD length = sizeof name;
            // Index 0 each time: each pass deletes the child just found, so the next child moves
            // up to the first place.
            if (RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            DeleteTree(key, name);
        }
        RegCloseKey(key);
    }
    // Tried even when the open failed.
    RegDeleteKeyA(parent, path.c_str());
}

bool RegistryKeyExists(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool ReadRegistryValue(HKEY root, const std::string& path, const char* name, DWORD& type, std::string& bytes)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // A value longer than 4096 bytes makes the query fail, and it is then reported as false, like
    // a missing value.
    std::vector<char> buffer(4096);
    DWORD size = static_cast<DWORD>(buffer.size());
    LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return false;
    // size now holds the bytes actually stored, including the terminating null of a string value.
    bytes.assign(buffer.data(), size);
    return true;
}

namespace {

// below is the path relative to the starting key. The root's own value X becomes "\\X", and value
// X in subkey Sub becomes "\\Sub\\X".
void ReadTreeValues(HKEY root, const std::string& path, const std::string& below,
                    std::map<std::string, std::string>& values)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    for (DWORD index = 0;; ++index) {
        char name[300] = {};
        DWORD nameLength = sizeof name;
        std::vector<char> data(4096);
        DWORD size = static_cast<DWORD>(data.size());
        DWORD type = 0;
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                          &size) != ERROR_SUCCESS)
            break;
        // Type and raw bytes are joined, so a REG_SZ holding abc reads as "1:abc" followed by its
        // null byte, and a change of either shows in a comparison.
        values[below + "\\" + name] = std::to_string(type) + ":" + std::string(data.data(), size);
    }
    for (DWORD index = 0;; ++index) {
        char name[300] = {};
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // Each subkey is opened again by its full path from root.
        ReadTreeValues(root, path + "\\" + name, below + "\\" + name, values);
    }
    RegCloseKey(key);
}

}  // namespace

std::map<std::string, std::string> RegistryTreeValues(HKEY root, const std::string& path)
{
    std::map<std::string, std::string> values;
    ReadTreeValues(root, path, std::string(), values);
    return values;
}

// Walks the path's prefixes from the left to find the first missing key. For A\\B\\C with only A
// present, createdTop_ becomes A\\B. When every prefix exists, nothing is created and createdTop_
// stays empty.
ScopedRegistryKey::ScopedRegistryKey(HKEY root, const std::string& path) : root_(root), path_(path)
{
    size_t at = 0;
    for (;;) {
        size_t slash = path.find('\\', at);
        std::string prefix = path.substr(0, slash);
        if (!RegistryKeyExists(root, prefix)) {
            createdTop_ = prefix;
            break;
        }
        if (slash == std::string::npos)
            break;
        at = slash + 1;
    }
    HKEY key = nullptr;
    // A failed create clears createdTop_, so Created() reports false and the destructor deletes
    // nothing.
    if (createdTop_.empty() || RegCreateKeyA(root, path.c_str(), &key) != ERROR_SUCCESS) {
        createdTop_.clear();
        return;
    }
    RegCloseKey(key);
}

ScopedRegistryKey::~ScopedRegistryKey()
{
    // Deletes from the first missing key downwards, so keys that existed before the test stay.
    if (!createdTop_.empty())
        DeleteTree(root_, createdTop_);
}

void ScopedRegistryKey::SetString(const char* name, const std::string& value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    // The size counts the terminating null that REG_SZ data carries.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void ScopedRegistryKey::SetNumber(const char* name, DWORD value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

ScopedRegistryValue::ScopedRegistryValue(HKEY root, const std::string& path, const char* name)
    : root_(root), path_(path), name_(name)
{
    // Keeps the type and raw bytes, so the destructor restores the value exactly, whatever its
    // type.
    existed_ = ReadRegistryValue(root, path, name, type_, saved_);
}

ScopedRegistryValue::~ScopedRegistryValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    // When the key cannot be opened, nothing is restored or removed.
    if (existed_)
        RegSetValueExA(key, name_.c_str(), 0, type_, reinterpret_cast<const BYTE*>(saved_.data()),
                       static_cast<DWORD>(saved_.size()));
    else
        RegDeleteValueA(key, name_.c_str());
    RegCloseKey(key);
}

void ScopedRegistryValue::Set(const std::string& value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void ScopedRegistryValue::Remove()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, name_.c_str());
    RegCloseKey(key);
}

namespace {

constexpr char kSessionManagerKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr char kPendingRenames[] = "PendingFileRenameOperations";

}  // namespace

bool PendingRenameNames(const std::string& path)
{
    DWORD type = 0;
    std::string pending;
    // True only when taking path's pairs out changes the list, that is, when path is a source in
    // it.
    return ReadRegistryValue(HKEY_LOCAL_MACHINE, kSessionManagerKey, kPendingRenames, type, pending) &&
           quorvex::RemovePendingRenameSource(pending, path) != pending;
}

void ForgetPendingRename(const std::string& path)
{
    DWORD type = 0;
    std::string pending;
    if (!ReadRegistryValue(HKEY_LOCAL_MACHINE, kSessionManagerKey, kPendingRenames, type, pending))
        return;
    std::string kept = quorvex::RemovePendingRenameSource(pending, path);
    HKEY key = nullptr;
    if (kept == pending ||
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    // An empty remainder deletes the value rather than writing an empty multi-string.
    if (kept.empty())
        RegDeleteValueA(key, kPendingRenames);
    else
        RegSetValueExA(key, kPendingRenames, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(kept.data()),
                       static_cast<DWORD>(kept.size()));
    RegCloseKey(key);
}

}  // namespace test
