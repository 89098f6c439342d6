// Test program: appends one line to "actions.log" beside itself, telling
// its own name, its arguments, and whether "marker.dat" was there beside it
// when it started, so that tests can check order and arguments of the
// programs an installation runs.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    const char* name = slash ? slash + 1 : path;
    char folder[MAX_PATH] = {};
    std::strncpy(folder, path, static_cast<size_t>(name - path));
    char marker[MAX_PATH + 16];
    std::snprintf(marker, sizeof marker, "%smarker.dat", folder);
    bool markerThere = GetFileAttributesA(marker) != INVALID_FILE_ATTRIBUTES;
    char log[MAX_PATH + 16];
    std::snprintf(log, sizeof log, "%sactions.log", folder);
    // A short pause shows whether the installer waited for the program.
    Sleep(300);
    FILE* out = std::fopen(log, "a");
    if (out == nullptr)
        return 1;
    std::fprintf(out, "%s", name);
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, " %s", argv[i]);
    std::fprintf(out, " marker=%d\n", markerThere ? 1 : 0);
    std::fclose(out);
    return 0;
}
