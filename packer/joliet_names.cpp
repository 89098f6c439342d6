/*
 * Splits each relative path at "/" and counts the characters of each name by its UTF-8 lead bytes.
 * A path is reported once, at the first name that is longer than kJolietNameLimit.
 */
#include "packer/joliet_names.h"

namespace qvpack {

namespace {

// Example: "é" is the bytes C3 A9. C3 counts and A9 (10xxxxxx) does not, so the count is 1.
size_t Characters(const std::string& name)
{
    size_t count = 0;
    for (unsigned char c : name)
        count += (c & 0xC0) != 0x80;  // continuation bytes belong to the character before
    return count;
}

}  // namespace

std::vector<std::string> NamesTooLongForJoliet(const std::vector<std::string>& paths)
{
    std::vector<std::string> tooLong;
    for (const std::string& path : paths) {
        size_t start = 0;
        bool found = false;
        // Using <= lets the name after the last "/" be checked too, including an empty one.
        while (!found && start <= path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos)
                end = path.size();
            found = Characters(path.substr(start, end - start)) > kJolietNameLimit;
            start = end + 1;
        }
        if (found)
            tooLong.push_back(path);
    }
    return tooLong;
}

}  // namespace qvpack
