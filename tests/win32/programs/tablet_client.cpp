// Stand-in for the tablet software's client programs (copied as
// "Halcord.EXE" and "Vontrel.EXE"): appends its command line to
// "clients.log" beside itself, with whether the file that "watch.txt"
// there names existed when it started and the show command it was given.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main()
{
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    std::string folder(path, slash ? static_cast<size_t>(slash + 1 - path) : 0);
    std::string watched;
    if (FILE* in = std::fopen((folder + "watch.txt").c_str(), "rb")) {
        char line[MAX_PATH + 1] = {};
        if (std::fgets(line, sizeof line, in) != nullptr)
            watched = line;
        std::fclose(in);
        while (!watched.empty() && (watched.back() == '\n' || watched.back() == '\r'))
            watched.pop_back();
    }
    bool there = !watched.empty() && GetFileAttributesA(watched.c_str()) != INVALID_FILE_ATTRIBUTES;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
    FILE* out = std::fopen((folder + "clients.log").c_str(), "ab");
    if (out == nullptr)
        return 1;
    std::fprintf(out, "%s|watched=%d|show=%d\n", GetCommandLineA(), there ? 1 : 0, show);
    std::fclose(out);
    return 0;
}
