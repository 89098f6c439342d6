#pragma once
// Registry keys that a test creates and removes again: only the part of the
// path that did not exist before is deleted afterwards.

#include <windows.h>

#include <map>
#include <string>

namespace test {

class ScopedRegistryKey {
public:
    ScopedRegistryKey(HKEY root, const std::string& path);
    ~ScopedRegistryKey();
    ScopedRegistryKey(const ScopedRegistryKey&) = delete;
    ScopedRegistryKey& operator=(const ScopedRegistryKey&) = delete;

    // False when the key existed already (nothing will be removed then) or
    // could not be created.
    bool Created() const { return !createdTop_.empty(); }
    void SetString(const char* name, const std::string& value);
    void SetNumber(const char* name, DWORD value);

private:
    HKEY root_;
    std::string path_;
    std::string createdTop_;  // the first key of the path that was missing
};

// Keeps a string value of an existing key and puts it back afterwards (or
// removes it when it was absent).
class ScopedRegistryValue {
public:
    ScopedRegistryValue(HKEY root, const std::string& path, const char* name);
    ~ScopedRegistryValue();
    ScopedRegistryValue(const ScopedRegistryValue&) = delete;
    ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;
    void Set(const std::string& value);
    void Remove();

private:
    HKEY root_;
    std::string path_;
    std::string name_;
    bool existed_ = false;
    DWORD type_ = REG_SZ;
    std::string saved_;
};

bool RegistryKeyExists(HKEY root, const std::string& path);
// The value's type and bytes; false when the key or the value is missing.
bool ReadRegistryValue(HKEY root, const std::string& path, const char* name, DWORD& type, std::string& bytes);

// The system's pending renames of the next start: whether `path` is the
// source of one, and taking the pairs of that source out again (a test's
// registration is the test's to undo).
bool PendingRenameNames(const std::string& path);
void ForgetPendingRename(const std::string& path);

// Every value of the key and of the keys below it, as "subkey\\name" (the
// key's own values as "\\name") mapped to "type:bytes"; empty when the key
// is missing. Two readings compare whole trees.
std::map<std::string, std::string> RegistryTreeValues(HKEY root, const std::string& path);

}  // namespace test
