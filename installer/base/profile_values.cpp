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

}  // namespace quorvex
