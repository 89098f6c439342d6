#include "base/profile_values.h"

#include <windows.h>

#include <vector>

namespace quorvex {

bool ReadProfileValue(const Text& path, const Text& section, const Text& key, Text& value)
{
    // The profile functions tell an absent key only by the default they
    // return: one no INI value can hold.
    static const char kAbsent[] = "\x01\x02\x03";
    std::vector<char> buffer;
    for (DWORD size = 256;; size *= 2) {
        buffer.assign(size, '\0');
        DWORD length =
            GetPrivateProfileStringA(section.c_str(), key.c_str(), kAbsent, buffer.data(), size, path.c_str());
        if (length < size - 1 || size >= 0x100000) {
            value = Text(buffer.data(), length < size ? length : size - 1);
            break;
        }
    }
    if (value == Text(kAbsent)) {
        value = Text();
        return false;
    }
    return true;
}

Text ProfileValue(const Text& path, const Text& section, const Text& key)
{
    Text value;
    (void)ReadProfileValue(path, section, key, value);
    return value;
}

bool WriteProfileText(const Text& path, const Text& section, const Text& key, const char* value)
{
    bool written = WritePrivateProfileStringA(section.c_str(), key.c_str(), value, path.c_str()) != FALSE;
    FlushProfile(path);
    return written;
}

void FlushProfile(const Text& path)
{
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

bool ProfileSectionPresent(const Text& path, const Text& section)
{
    // The names, each ended by a null, the list by a second one; a buffer
    // that was too small comes back filled to its size less two.
    std::vector<char> names;
    DWORD length = 0;
    for (DWORD size = 1024;; size *= 2) {
        names.assign(size, '\0');
        length = GetPrivateProfileSectionNamesA(names.data(), size, path.c_str());
        if (length < size - 2 || size >= 0x100000)
            break;
    }
    for (size_t at = 0; at < length && names[at] != '\0';) {
        Text name(names.data() + at);
        if (name.EqualsNoCase(section.view()))
            return true;
        at += name.Length() + 1;
    }
    return false;
}

bool ProfileSectionEmpty(const Text& path, const Text& section)
{
    char lines[4] = {};
    return GetPrivateProfileSectionA(section.c_str(), lines, sizeof lines, path.c_str()) == 0;
}

bool DeleteProfileSection(const Text& path, const Text& section)
{
    bool deleted = WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, path.c_str()) != FALSE;
    FlushProfile(path);
    return deleted;
}

}  // namespace quorvex
