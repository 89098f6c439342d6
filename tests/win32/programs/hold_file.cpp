// Test helper: "hold_file [path ready-marker [read]]" keeps `path` open
// without sharing (with "read": sharing reading only, so that others can
// read it but not rename or delete it), then creates `ready-marker`; without
// arguments it only runs. It ends by itself after 60 seconds.
#include <windows.h>

int main(int argc, char** argv)
{
    HANDLE held = INVALID_HANDLE_VALUE;
    if (argc >= 3) {
        DWORD sharing = argc >= 4 && lstrcmpiA(argv[3], "read") == 0 ? FILE_SHARE_READ : 0;
        held = CreateFileA(argv[1], GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE)
            return 2;
        HANDLE marker = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (marker != INVALID_HANDLE_VALUE)
            CloseHandle(marker);
    }
    Sleep(60000);
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
    return 0;
}
