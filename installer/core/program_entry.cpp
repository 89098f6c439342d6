// Program entry of the installer.
#include <windows.h>

#include "core/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return quorvex::RunInstaller(instance, commandLine);
}
