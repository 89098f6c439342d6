// Stands for a logged-on user's desktop, which on Windows is always there
// when a program starts: "desktop_session" makes Wine start its desktop
// process and keeps it for as long as it runs, which is until its standard
// input ends. Without it each start of a windowed program in a prefix
// without other windowed programs would also start (and later end) Wine's
// desktop. Used by scripts/bench-install; not run by the tests.
#include <windows.h>

int main()
{
    if (GetDesktopWindow() == nullptr)
        return 1;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    char buffer[64];
    DWORD read = 0;
    while (ReadFile(input, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    }
    return 0;
}
