/*
 * Starts programs and waits for them while keeping the thread's window messages flowing. It walks
 * the platform's process list to end a program by name or to name a process by its id. The
 * process-list functions are looked up at run time, and each walk takes its own snapshot.
 */
#include "base/processes.h"

#include <windows.h>
#include <tlhelp32.h>

#include <vector>

#include "base/handles.h"
#include "base/system_functions.h"

namespace quorvex {

void DispatchPendingMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

ProgramRun RunProgram(const Text& commandLine, bool wait, const Text& folder)
{
    ProgramRun run;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line buffer.
    std::vector<char> buffer(commandLine.c_str(), commandLine.c_str() + commandLine.Length() + 1);
    // Handles are not inherited and no creation flags are given. The working folder is passed only
    // when one is named.
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.IsEmpty() ? nullptr : folder.c_str(), &startup, &process)) {
        run.error = GetLastError();
        return run;
    }
    run.started = true;
    run.processId = process.dwProcessId;
    // Both handles are owned here, so they are closed on return whether or not the call waits.
    UniqueHandle processHandle(process.hProcess);
    UniqueHandle threadHandle(process.hThread);
    if (wait) {
        // Messages are dispatched before every 100 ms wait, so the caller's windows keep
        // repainting while the program runs.
        do {
            DispatchPendingMessages();
        } while (WaitForSingleObject(processHandle.Get(), 100) == WAIT_TIMEOUT);
        DWORD code = 0;
        // The exit code counts only if it could be read. Otherwise `waited` stays false.
        run.waited = GetExitCodeProcess(processHandle.Get(), &code) != FALSE;
        run.exitCode = code;
    }
    return run;
}

namespace {

// Calls `visit` with each entry of the list of processes until it returns
// true; false when the list cannot be read. The process list functions are
// missing on Windows NT 4.0: there no program is found.
template <typename Visit>
bool VisitProcesses(Visit visit)
{
    using Snapshot = HANDLE(WINAPI*)(DWORD, DWORD);
    using Walk = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);
    const auto snapshotFunction = FindSystemFunction<Snapshot>("kernel32", "CreateToolhelp32Snapshot");
    const auto first = FindSystemFunction<Walk>("kernel32", "Process32First");
    const auto next = FindSystemFunction<Walk>("kernel32", "Process32Next");
    if (snapshotFunction == nullptr || first == nullptr || next == nullptr)
        return false;
    // The snapshot handle is closed when the walk returns, including after an early stop.
    UniqueHandle snapshot(snapshotFunction(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    // The list is walked until it ends or `visit` returns true.
    for (BOOL more = first(snapshot.Get(), &entry); more; more = next(snapshot.Get(), &entry)) {
        if (visit(entry))
            break;
    }
    return true;
}

}  // namespace

bool EndProcessNamed(const Text& fileName)
{
    const DWORD self = GetCurrentProcessId();
    bool ended = false;
    VisitProcesses([&](const PROCESSENTRY32& entry) {
        // Only the file name part of the entry is compared. The calling process is passed over
        // even when its name matches.
        if (entry.th32ProcessID == self || !NameOf(Text(entry.szExeFile)).EqualsNoCase(fileName.view()))
            return false;
        // A matching process that cannot be opened still stops the walk, and the result stays
        // false.
        UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID));
        if (process) {
            TerminateProcess(process.Get(), 0);
            Sleep(500);
            ended = true;
        }
        return true;
    });
    return ended;
}

Text ProcessFileName(unsigned long processId)
{
    Text name;
    VisitProcesses([&](const PROCESSENTRY32& entry) {
        if (entry.th32ProcessID != processId)
            return false;
        // The folder is stripped so the result is the file name alone.
        name = NameOf(Text(entry.szExeFile));
        return true;
    });
    return name;
}

}  // namespace quorvex
