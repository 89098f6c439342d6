// Started by the launcher tests in place of the installer: appends one line
// "<show command>|<working folder>|<arguments>" to "launcher_record.txt"
// beside itself and ends. The show command is the one the starter asked
// for (the shell passes it on through the start-up information).
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int showCommand)
{
    char folder[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    char program[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string record = program;
    record = record.substr(0, record.find_last_of('\\') + 1) + "launcher_record.txt";
    std::string line =
        std::to_string(showCommand) + "|" + std::string(folder) + "|" + (arguments ? arguments : "") + "\r\n";
    // The test may be reading the record at this moment: try for a while.
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        file = CreateFileA(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            Sleep(20);
    }
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
