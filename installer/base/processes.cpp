#include "base/processes.h"

#include <windows.h>
#include <tlhelp32.h>

#include <vector>

#include "base/handles.h"

namespace quorvex {

void DispatchPendingMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool RunProgram(const Text& commandLine, bool wait)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line buffer.
    std::vector<char> buffer(commandLine.c_str(), commandLine.c_str() + commandLine.Length() + 1);
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    UniqueHandle processHandle(process.hProcess);
    UniqueHandle threadHandle(process.hThread);
    if (wait) {
        do {
            DispatchPendingMessages();
        } while (WaitForSingleObject(processHandle.Get(), 100) == WAIT_TIMEOUT);
    }
    return true;
}

bool EndProcessNamed(const Text& fileName)
{
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.Get(), &entry); more; more = Process32Next(snapshot.Get(), &entry)) {
        if (!NameOf(Text(entry.szExeFile)).EqualsNoCase(fileName.view()))
            continue;
        UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID));
        if (!process)
            return false;
        TerminateProcess(process.Get(), 0);
        Sleep(500);
        return true;
    }
    return false;
}

}  // namespace quorvex
