// Stand-in for the tablet software's client programs (copied as
// "Halcord.EXE" and "Vontrel.EXE"): appends its own path and its command
// line to "clients.log" in the stand-ins' data folder
// (win32/standins/standin_files.h), with whether the file that "watch.txt" there names existed when it
// started and the show command it was given.
#include <windows.h>

#include <cstdio>
#include <string>

#include "win32/standins/standin_files.h"

int main()
{
    std::string watched;
    if (FILE* in = std::fopen(standin::DataFile(nullptr, "watch.txt").c_str(), "rb")) {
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
    FILE* out = std::fopen(standin::DataFile(nullptr, "clients.log").c_str(), "ab");
    if (out == nullptr)
        return 1;
    char self[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::fprintf(out, "%s|%s|watched=%d|show=%d\n", self, GetCommandLineA(), there ? 1 : 0, show);
    std::fclose(out);
    return 0;
}
