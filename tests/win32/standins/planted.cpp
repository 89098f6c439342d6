// A library planted where an elevated program must not look for libraries
// (beside the program, in the current folder, on the PATH), under the name
// of one it uses ("version.dll", "lz32.dll", "comctl32.dll",
// "WINTAB32.DLL"). It exports nothing: once loaded it only notes its own
// file name in "planted.log" beside itself, so that a test sees that it
// was loaded at all.
#include <string>

#include "standin_files.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        char path[MAX_PATH + 1] = {};
        GetModuleFileNameA(instance, path, MAX_PATH);
        standin::AppendLine(standin::BesideModule(instance, "planted.log"), path);
    }
    return TRUE;
}
