// Program entry of the installer.
#include <windows.h>

#include "base/system_libraries.h"
#include "core/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    // Before anything could load a library by name.
    quorvex::RestrictLibrarySearch();
    return quorvex::RunInstaller(instance, commandLine);
}
