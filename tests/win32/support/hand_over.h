#pragma once
// Following a program that hands its work over to another it starts and
// then ends, as a removal started from its installation folder hands over
// to its temporary copy: the process a program started, found in the
// process list by its parent. Header only: the test programs use it too.

#include <windows.h>
#include <tlhelp32.h>

namespace test {

// The first process that `parent` started and that still runs; 0 when
// there is none.
inline DWORD ChildProcessOf(DWORD parent)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD child = 0;
    for (BOOL more = Process32First(snapshot, &entry); more && child == 0; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ParentProcessID == parent && entry.th32ProcessID != parent)
            child = entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    return child;
}

// Waits at most `timeoutMs` for the process to end and returns the process
// it handed over to: one it started that still runs when it has ended
// (opened, so that its exit code stays readable); null when there is none.
// The child is looked for while the process runs and once more when it has
// ended: the copy of a removal begins its work only then. A program it
// started that ended before it is no hand-over and is let go. `childId`
// receives the child's process id.
inline HANDLE WaitForHandOver(HANDLE process, DWORD processId, DWORD timeoutMs, DWORD* childId = nullptr)
{
    HANDLE child = nullptr;
    DWORD id = 0;
    const DWORD started = GetTickCount();
    for (;;) {
        bool ended = WaitForSingleObject(process, 50) == WAIT_OBJECT_0;
        if (child != nullptr && WaitForSingleObject(child, 0) == WAIT_OBJECT_0) {
            CloseHandle(child);
            child = nullptr;
        }
        if (child == nullptr) {
            id = ChildProcessOf(processId);
            if (id != 0)
                child = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, id);
        }
        if (ended || GetTickCount() - started > timeoutMs) {
            if (child != nullptr && (!ended || WaitForSingleObject(child, 0) == WAIT_OBJECT_0)) {
                CloseHandle(child);
                child = nullptr;
            }
            if (childId != nullptr)
                *childId = child != nullptr ? id : 0;
            return child;
        }
    }
}

}  // namespace test
