// Imports GetFileSizeEx, which Windows 2000 and XP have and the Windows 95
// family lacks: the import check passes and names it in its report.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    LARGE_INTEGER size{};
    HANDLE file = CreateFileA("calls_file_size_ex.exe", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    const BOOL known = GetFileSizeEx(file, &size);
    CloseHandle(file);
    return known ? 0 : 1;
}
