// Imports GetFileVersionInfoSizeA from VERSION.dll at load time, as the
// installer did before it loaded that library from the system folder: the
// check of the imported libraries fails on it, naming VERSION.dll; the
// function itself is one that Windows XP has.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    DWORD ignored = 0;
    return GetFileVersionInfoSizeA("imports_version_library.exe", &ignored) != 0 ? 0 : 1;
}
