// Test and demo program: starts what a shell link names, the way the link
// would: its target and its arguments, read back from the link. The target
// is searched for as the platform searches for a program without a folder
// (this program's current folder among other places). Prints the command
// line, waits for the program and ends with its exit code; 100 when the link
// cannot be read, 101 when the program cannot be started. A program that
// hands its work over to another it starts and ends (a removal started from
// its installation folder and its temporary copy) is followed: then the
// other one's end is waited for, and its exit code is the result.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "win32/support/hand_over.h"

int main(int argc, char** argv)
{
    if (argc < 2 || FAILED(CoInitialize(nullptr)))
        return 100;
    std::string target;
    std::string arguments;
    bool loaded = false;
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            WCHAR wide[MAX_PATH] = {};
            MultiByteToWideChar(CP_ACP, 0, argv[1], -1, wide, MAX_PATH);
            if (SUCCEEDED(file->Load(wide, STGM_READ))) {
                char buffer[2048] = {};
                link->GetPath(buffer, sizeof buffer, nullptr, SLGP_RAWPATH);
                target = buffer;
                buffer[0] = '\0';
                link->GetArguments(buffer, sizeof buffer);
                arguments = buffer;
                loaded = !target.empty();
            }
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    if (!loaded)
        return 100;

    std::string commandLine = target.find(' ') != std::string::npos ? "\"" + target + "\"" : target;
    commandLine += arguments;
    std::printf("%s\n", commandLine.c_str());
    std::fflush(stdout);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // A start that fails is tried again a few times, with the platform's
    // error on standard error: under a loaded Wine a program that another
    // run has just left was seen refusing to start once.
    bool started = false;
    for (int attempt = 0; attempt < 10 && !started; ++attempt) {
        started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process) != 0;
        if (!started) {
            std::fprintf(stderr, "run_link: start failed with error %lu\n", GetLastError());
            Sleep(500);
        }
    }
    if (!started)
        return 101;
    HANDLE handedTo = test::WaitForHandOver(process.hProcess, process.dwProcessId, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (handedTo != nullptr) {
        WaitForSingleObject(handedTo, INFINITE);
        GetExitCodeProcess(handedTo, &code);
        CloseHandle(handedTo);
    }
    return static_cast<int>(code);
}
