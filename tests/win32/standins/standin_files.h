#pragma once
// Shared by the stand-ins of the tablet driver's library, the device tree
// and the client programs: they read their answers from a text file and
// append what they were asked to a log file, in the folder that the
// environment variable QUORVEX_STANDIN_DATA names, else beside themselves.
// The installer takes them from the system folder only, where the tests
// keep no files of their own.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace standin {

constexpr char kDataFolderVariable[] = "QUORVEX_STANDIN_DATA";

inline std::string BesideModule(HMODULE module, const char* name)
{
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    std::string folder(path, slash ? static_cast<size_t>(slash + 1 - path) : 0);
    return folder + name;
}

// The file `name` in the data folder of the stand-in `module` (null: the
// program).
inline std::string DataFile(HMODULE module, const char* name)
{
    char folder[MAX_PATH + 1] = {};
    DWORD length = GetEnvironmentVariableA(kDataFolderVariable, folder, sizeof folder);
    if (length == 0 || length >= sizeof folder)
        return BesideModule(module, name);
    return std::string(folder) + "\\" + name;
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
