#include "core/removal_copy.h"

#include <windows.h>

#include <vector>

#include "base/admin_folder.h"
#include "base/files.h"
#include "base/handles.h"
#include "base/links.h"
#include "base/path_steps.h"
#include "base/processes.h"
#include "base/run_log.h"
#include "base/run_mode.h"
#include "base/system_functions.h"
#include "core/uninstall_record.h"
#include "ops/copy_engine.h"
#include "script/run_results.h"
#include "script/uninstall_index.h"

namespace quorvex {

namespace {

// The removal ends as soon as the copy ends it; a minute covers a slow end
// under a loaded system.
constexpr DWORD kHandOverWaitMs = 60000;
constexpr int kCopyAttempts = 8;
constexpr int kFolderAttempts = 4;

// The reserved scratch name with a program's extension: the copy is
// started, and shown in the list of processes, as the program it is.
Text ProgramNameFor(const Text& reserved)
{
    int dot = reserved.FindLast('.');
    int slash = reserved.FindLast('\\');
    Text stem = dot > slash ? reserved.Left(static_cast<size_t>(dot)) : reserved;
    return stem + ".EXE";
}

// A new folder for the copy inside the system's temporary folder, under a
// name nobody can guess, that only administrators and the system may
// change: the copy runs elevated, so nobody else may swap it or put a
// library beside it. Empty when none can be made.
Text MakePrivateFolder()
{
    Text parent = JoinPath(WindowsFolder(), "Temp");
    CreateDirectoryA(parent.c_str(), nullptr);  // the Windows 95 family may lack it
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
        Text folder = JoinPath(parent, (Text("QV") + RandomHexName()).view());
        if (CreateAdminOnlyFolder(folder))
            return folder;
    }
    return Text();
}

// A copy of the running program in `folder`, under a name no file there
// has; empty when none can be made. A scratch file reserves each name
// tried; the reservations go once a copy is made.
Text CopyProgramInto(const Text& folder)
{
    Text program = ProgramPath();
    std::vector<Text> reservations;
    Text copy;
    for (int attempt = 0; attempt < kCopyAttempts && copy.IsEmpty(); ++attempt) {
        Text reserved = CreateScratchFile(folder);
        if (reserved.IsEmpty())
            break;
        reservations.push_back(reserved);
        Text candidate = ProgramNameFor(reserved);
        if (CopyFileA(program.c_str(), candidate.c_str(), TRUE))
            copy = candidate;
    }
    for (const Text& reserved : reservations)
        DeleteFileForced(reserved);
    return copy;
}

// A program started by one that may take the foreground may take it too
// only when allowed: the copy's dialogs are the removal's own.
void LetTakeForeground(unsigned long processId)
{
    using Allow = BOOL(WINAPI*)(DWORD);
    auto allow = FindSystemFunction<Allow>("user32", "AllowSetForegroundWindow");
    if (allow != nullptr)
        allow(static_cast<DWORD>(processId));
}

// The program file of a running process, as the platform names it: the
// whole path where the system tells it (Vista and later), else only the
// file name from the list of processes; empty when the process is gone.
Text ProgramOfProcess(uint32_t processId)
{
    using QueryImageName = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);
    constexpr DWORD kProcessQueryLimitedInformation = 0x1000;
    auto query = FindSystemFunction<QueryImageName>("kernel32", "QueryFullProcessImageNameA");
    if (query != nullptr) {
        UniqueHandle process(OpenProcess(kProcessQueryLimitedInformation, FALSE, static_cast<DWORD>(processId)));
        char path[MAX_PATH] = {};
        DWORD length = sizeof path;
        if (process && query(process.Get(), 0, path, &length))
            return Text(path, length);
    }
    return ProcessFileName(processId);
}

bool StillRunning(uint32_t processId)
{
    UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId)));
    return process && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
}

}  // namespace

Text HandOverRefusal(const CommandLineOptions& options)
{
    const Text& program = options.handingOverProgram;
    char whole[MAX_PATH] = {};
    DWORD length = GetFullPathNameA(program.c_str(), sizeof whole, whole, nullptr);
    if (program.IsEmpty() || HasRelativeParts(program.view()) || length == 0 || length >= sizeof whole ||
        !Text(whole, length).EqualsNoCase(program.view()) || PathGoesThroughLink(program))
        return Text("the program it names is not a whole path without links: ") + program;
    // A process that has ended already is not waited for; one that runs
    // must be the installed program that handed over.
    if (StillRunning(options.handingOverProcess)) {
        Text running = ProgramOfProcess(options.handingOverProcess);
        bool same = running.Find('\\') >= 0 ? SamePath(running, program) : running.EqualsNoCase(NameOf(program).view());
        if (!same)
            return Text::Format("process %lu runs ", static_cast<unsigned long>(options.handingOverProcess)) +
                   (running.IsEmpty() ? Text("an unknown program") : running) + ", not " + program;
    }
    return Text();
}

HandOver HandOverRemoval(const CommandLineOptions& options, const Text& arguments, int& exitCode)
{
    if (options.runMode != kRunUninstall || options.handedOver || options.installationDirectory.IsEmpty() ||
        !PathLiesIn(ProgramFolder(), options.installationDirectory))
        return HandOver::kNotNeeded;
    Text folder = MakePrivateFolder();
    Text copy = folder.IsEmpty() ? Text() : CopyProgramInto(folder);
    if (copy.IsEmpty()) {
        LogEvent(Text("the program runs from the installation folder, and no copy of it can be made in a "
                      "folder of its own in the system's temporary folder: the removal runs here and keeps the "
                      "program: ") +
                 LastErrorText());
        if (!folder.IsEmpty())
            RemoveDirectoryA(folder.c_str());
        return HandOver::kFailed;
    }
    // Registered before the start: even a copy that fails goes, and its
    // folder after it.
    if (!DeleteAtRestart(copy) || !DeleteAtRestart(folder))
        LogEvent(Text("temporary copy ") + copy +
                 ": its deletion at the next start of Windows cannot be registered: " + LastErrorText());
    Text commandLine =
        Text("\"") + copy + "\" " + HandOverArguments(arguments.view(), GetCurrentProcessId(), ProgramPath());
    // The system folder as its current folder: nothing there is the user's.
    ProgramRun run = RunProgram(commandLine, false, SystemFolder());
    if (!run.started) {
        SetLastError(run.error);
        LogEvent(Text("temporary copy ") + copy + ": cannot be started: " + LastErrorText() +
                 "; the removal runs here and keeps the program");
        DeleteFileForced(copy);
        RemoveDirectoryA(folder.c_str());
        return HandOver::kFailed;
    }
    UniqueHandle copyProcess(
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, static_cast<DWORD>(run.processId)));
    LetTakeForeground(run.processId);
    LogEvent(Text("the program runs from the installation folder: the removal goes on in the temporary copy ") + copy +
             Text::Format(" (process %lu), deleted at the next start of Windows; this run waits for its outcome",
                          run.processId));
    // The copy ends this process with its exit code once it has removed
    // the product; a copy that ended first (refused, another run) hands
    // back its own.
    DWORD code = static_cast<DWORD>(kExitNotFinished);
    if (copyProcess && WaitForSingleObject(copyProcess.Get(), INFINITE) == WAIT_OBJECT_0)
        GetExitCodeProcess(copyProcess.Get(), &code);
    exitCode = static_cast<int>(code);
    return HandOver::kHandedOver;
}

void FinishHandOver(uint32_t processId, int exitCode, SetupScript& root)
{
    UniqueHandle removal(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(processId)));
    if (removal && WaitForSingleObject(removal.Get(), 0) == WAIT_TIMEOUT) {
        LogEvent(Text::Format("the removal that handed over (process %lu) ends with exit code %d",
                              static_cast<unsigned long>(processId), exitCode));
        TerminateProcess(removal.Get(), static_cast<UINT>(exitCode));
        WaitForSingleObject(removal.Get(), kHandOverWaitMs);
    }
    // Only a removal that took the whole product (its uninstall key is gone)
    // takes the program: one refused, cancelled, busy or partial leaves it,
    // for the uninstall shortcut that still starts it.
    if (root.ResultCode() == kRemovalFilesFailed || !root.NothingRemains() || root.LoadedFrom().IsEmpty() ||
        OpenUninstallIndexKey(root.LoadedFrom(), false))
        return;
    DeleteHandingOverProgram(root);
    root.RemoveDirectories();
}

}  // namespace quorvex
