#pragma once
// Shared by the stand-ins of the tablet driver's library and the device
// tree: they read their answers from a text file beside themselves and
// append what they were asked to a log file there.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace standin {

inline std::string BesideModule(HMODULE module, const char* name)
{
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    std::string folder(path, slash ? static_cast<size_t>(slash + 1 - path) : 0);
    return folder + name;
}

// The lines of a text file, without line ends; none when it is missing.
inline std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return lines;
    std::string line;
    int c;
    while ((c = std::fgetc(in)) != EOF) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        }
        else if (c != '\r')
            line += static_cast<char>(c);
    }
    if (!line.empty())
        lines.push_back(line);
    std::fclose(in);
    return lines;
}

// The number after "key=" in the lines, or `fallback`.
inline unsigned long Setting(const std::vector<std::string>& lines, const char* key, unsigned long fallback)
{
    const std::string prefix = std::string(key) + "=";
    for (const std::string& line : lines) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtoul(line.c_str() + prefix.size(), nullptr, 0);
    }
    return fallback;
}

inline void AppendLine(const std::string& path, const std::string& text)
{
    FILE* out = std::fopen(path.c_str(), "ab");
    if (out == nullptr)
        return;
    std::fprintf(out, "%s\n", text.c_str());
    std::fclose(out);
}

}  // namespace standin
