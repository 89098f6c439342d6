#include "core/removal_copy.h"

#include <windows.h>

#include <vector>

#include "base/files.h"
#include "base/handles.h"
#include "base/processes.h"
#include "base/run_log.h"
#include "base/run_mode.h"
#include "base/system_functions.h"
#include "ops/copy_engine.h"

namespace quorvex {

namespace {

// The removal ends right after starting the copy; a minute covers a slow
// end under a loaded system.
constexpr DWORD kHandOverWaitMs = 60000;
constexpr int kCopyAttempts = 8;

// The reserved scratch name with a program's extension: the copy is
// started, and shown in the list of processes, as the program it is.
Text ProgramNameFor(const Text& reserved)
{
    int dot = reserved.FindLast('.');
    int slash = reserved.FindLast('\\');
    Text stem = dot > slash ? reserved.Left(static_cast<size_t>(dot)) : reserved;
    return stem + ".EXE";
}

// A copy of the running program in the user's temporary folder, under a
// name no file there has; empty when none can be made. A scratch file
// reserves each name tried; the reservations go once a copy is made.
Text CopyProgramToTemporaryFolder()
{
    Text folder = TemporaryFolder();
    if (folder.IsEmpty())
        return Text();
    Text program = ProgramPath();
    std::vector<Text> reservations;
    Text copy;
    for (int attempt = 0; attempt < kCopyAttempts && copy.IsEmpty(); ++attempt) {
        Text reserved = CreateScratchFile(folder);
        if (reserved.IsEmpty())
            break;
        reservations.push_back(reserved);
        Text candidate = ProgramNameFor(reserved);
        // An earlier removal's copy that waits for the restart keeps its
        // name: never overwritten.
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

}  // namespace

HandOver HandOverRemoval(const CommandLineOptions& options, const Text& arguments)
{
    if (options.runMode != kRunUninstall || options.handedOver || options.installationDirectory.IsEmpty() ||
        !PathLiesIn(ProgramFolder(), options.installationDirectory))
        return HandOver::kNotNeeded;
    Text copy = CopyProgramToTemporaryFolder();
    if (copy.IsEmpty()) {
        LogEvent(Text("the program runs from the installation folder, and no copy of it can be made in the "
                      "temporary folder: the removal runs here and keeps the program: ") +
                 LastErrorText());
        return HandOver::kFailed;
    }
    // Registered before the start: even a copy that fails goes.
    if (!DeleteAtRestart(copy))
        LogEvent(Text("temporary copy ") + copy +
                 ": its deletion at the next start of Windows cannot be registered: " + LastErrorText());
    Text commandLine =
        Text("\"") + copy + "\" " + HandOverArguments(arguments.view(), GetCurrentProcessId(), ProgramPath());
    ProgramRun run = RunProgram(commandLine, false, TemporaryFolder());
    if (!run.started) {
        SetLastError(run.error);
        LogEvent(Text("temporary copy ") + copy + ": cannot be started: " + LastErrorText() +
                 "; the removal runs here and keeps the program");
        DeleteFileForced(copy);
        return HandOver::kFailed;
    }
    LetTakeForeground(run.processId);
    LogEvent(Text("the program runs from the installation folder: the removal goes on in the temporary copy ") + copy +
             Text::Format(" (process %lu), deleted at the next start of Windows", run.processId));
    return HandOver::kHandedOver;
}

void WaitForHandingOverRemoval(uint32_t processId)
{
    UniqueHandle removal(OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId)));
    // A process that cannot be opened has ended already.
    if (removal)
        WaitForSingleObject(removal.Get(), kHandOverWaitMs);
}

}  // namespace quorvex
