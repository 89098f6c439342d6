// Imports GetTickCount64, which only Windows Vista and later have: the import
// check must fail on this program.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return GetTickCount64() == 0 ? 1 : 0;
}
