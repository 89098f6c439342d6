/*
 * Runs the installer program from start to exit. It prepares the thread and the process (locale,
 * processor architecture, file-system redirection, privileges), reads the command line into
 * RunOptions and opens the log. It then either hands a removal over to its temporary copy or runs
 * the install or uninstall sequence, with COM and the window classes set up before it and taken
 * down after it. RunOutcome carries the sequence's exit code and restart decision back to
 * RunInstaller, which logs them, closes the log and only then restarts the computer.
 */
#include "core/startup.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstdio>

#include "base/files.h"
#include "base/messages.h"
#include "base/registry.h"
#include "base/resource_language.h"
#include "base/run_log.h"
#include "base/system_functions.h"
#include "base/system_libraries.h"
#include "base/windows_version.h"
#include "core/install_sequence.h"
#include "core/removal_copy.h"
#include "core/run_options.h"
#include "core/uninstall_names.h"
#include "core/uninstall_sequence.h"
#include "ops/change_journal.h"
#include "script/setup_script.h"
#include "script/uninstall_index.h"
#include "ui/background_window.h"
#include "ui/meter_control.h"
#include "ui/resource_ids.h"

namespace quorvex {

namespace {

void SetThreadLocaleFromSystem()
{
    // The thread language comes from the system's default language through ThreadLanguageFor, with
    // the default sort order.
    SetThreadLocale(MAKELCID(ThreadLanguageFor(GetSystemDefaultLangID()), SORT_DEFAULT));
}

void EnableInstallerPrivileges()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    UniqueHandle owner(token);
    // The shutdown privilege is the one that ExitWindowsEx with EWX_REBOOT needs at the end of
    // RunInstaller.
    const char* names[] = {SE_SHUTDOWN_NAME, SE_RESTORE_NAME, SE_BACKUP_NAME};
    // TOKEN_PRIVILEGES holds one entry; the two more make room for all three names.
    BYTE buffer[sizeof(TOKEN_PRIVILEGES) + 2 * sizeof(LUID_AND_ATTRIBUTES)] = {};
    auto* privileges = reinterpret_cast<TOKEN_PRIVILEGES*>(buffer);
    privileges->PrivilegeCount = 0;
    for (const char* name : names) {
        // A name that cannot be looked up does not advance the count, so the next name writes over
        // the same slot: if the second lookup fails, the third name lands in slot 1 and the count
        // ends at 2.
        LUID_AND_ATTRIBUTES& entry = privileges->Privileges[privileges->PrivilegeCount];
        if (LookupPrivilegeValueA(nullptr, name, &entry.Luid)) {
            entry.Attributes = SE_PRIVILEGE_ENABLED;
            ++privileges->PrivilegeCount;
        }
    }
    // The result is not looked at: the run goes on with whatever privileges the token allowed.
    AdjustTokenPrivileges(token, FALSE, privileges, 0, nullptr, nullptr);
}

void ApplyCommandLine(const CommandLineOptions& parsed, RunOptions& options)
{
    options.runMode = parsed.runMode;
    options.silent = parsed.silent;
    options.noDetection = parsed.noDetection;
    options.tabletKindGiven = parsed.tabletKindGiven;
    options.tabletKind = parsed.tabletKind;
    options.handingOverProgram = parsed.handingOverProgram;
    options.defaultDirectoryOverride = parsed.defaultDirectoryOverride;
    options.uninstallKey = parsed.uninstallKey;
    // Without that switch, the source folder stays the program's own folder, which RunInstaller
    // set before parsing.
    if (parsed.sourceFolderGiven)
        options.sourceFolder = parsed.sourceFolder;
    options.installationDirectory = parsed.installationDirectory;
}

// The options as the run uses them, for the log.
void LogRunOptions(const CommandLineOptions& parsed)
{
    // kRunUnusable, and any other mode, is logged as an unusable command line.
    const char* mode = parsed.runMode == kRunInstall     ? "install"
                       : parsed.runMode == kRunUninstall ? "removal"
                                                         : "unusable command line";
    LogEvent(Text::Format("run: %s, silent switch %s, tablet detection %s, tablet kind %d%s", mode, YesNo(parsed.silent),
                          parsed.noDetection ? "off" : "on", static_cast<int>(parsed.tabletKind),
                          parsed.tabletKindGiven ? " (command line)" : ""));
    if (!parsed.defaultDirectoryOverride.IsEmpty())
        LogEvent(Text("default folder from the command line: ") + parsed.defaultDirectoryOverride);
    if (parsed.sourceFolderGiven)
        LogEvent(Text("source folder from the command line: ") + parsed.sourceFolder);
    if (!parsed.uninstallKey.IsEmpty())
        LogEvent(Text("uninstall key: ") + parsed.uninstallKey + ", installation folder: " +
                 (parsed.installationDirectory.IsEmpty() ? Text("(not registered)") : parsed.installationDirectory));
    if (parsed.handedOver)
        LogEvent(Text::Format("temporary copy of the removal that process %lu started from ",
                              static_cast<unsigned long>(parsed.handingOverProcess)) +
                 parsed.handingOverProgram);
}

// The whole run after the command line was read.
int RunWithOptions(HINSTANCE instance, RunOptions& options, SetupScript& script, RunOutcome& outcome)
{
    // An unusable command line ends here, before any window class or COM is set up; the outcome
    // keeps its defaults, so no restart follows.
    if (options.runMode == kRunUnusable)
        return kExitRestartOrUnusable;

    // When this fails, the message is shown with no owner window and the run ends with the same
    // code as an unusable command line.
    if (RegisterBackgroundWindowClass(instance) == 0) {
        LogEvent("the window class cannot be registered");
        ShowMessage(nullptr, IDS_CANNOT_INITIALIZE, nullptr, MB_OK);
        return kExitRestartOrUnusable;
    }

    if (WindowsVersionCode() >= 400)
        EnableInstallerPrivileges();
    // CoInitialize is the apartment model and, unlike CoInitializeEx, part
    // of every Windows 95 (the other came with DCOM).
    if (FAILED(CoInitialize(nullptr))) {
        LogEvent("COM cannot be initialised");
        return kExitNoCom;
    }
    // From the system folder (base/system_libraries.h), kept loaded for the
    // dialogs and the wizard.
    auto initCommonControls = FindLibraryFunction<decltype(&InitCommonControls)>(kCommonControlsLibrary,
                                                                                "InitCommonControls");
    // When the common controls library or its function cannot be found, the run goes on without
    // the call.
    if (initCommonControls != nullptr)
        initCommonControls();
    RegisterMeterClass(instance);
    // The registered message number is kept in the options that the sequences receive.
    options.queryCancelAutoPlayMessage = RegisterWindowMessageA("QueryCancelAutoPlay");

    // The sequence fills the whole outcome; the code returned below is its exit code.
    outcome = options.runMode == kRunUninstall ? RunUninstall(options, script) : RunInstall(options, script);

    // The C streams are flushed before the meter class and COM are taken down, and again after.
    std::fflush(nullptr);
    UnregisterMeterClass(instance);
    CoUninitialize();
    std::fflush(nullptr);
    return outcome.exitCode;
}

}  // namespace

void SwitchRedirectionOff()
{
    using EnableRedirection = BOOLEAN(WINAPI*)(BOOLEAN);
    // The function is looked up at run time, so a kernel without it leaves redirection as it is
    // and the program still starts.
    auto enable = FindSystemFunction<EnableRedirection>("kernel32", "Wow64EnableWow64FsRedirection");
    if (enable != nullptr)
        enable(FALSE);
}

WORD FindNativeArchitecture()
{
    using IsWow64 = BOOL(WINAPI*)(HANDLE, PBOOL);
    using NativeInfo = void(WINAPI*)(LPSYSTEM_INFO);
    auto isWow64 = FindSystemFunction<IsWow64>("kernel32", "IsWow64Process");
    auto nativeInfo = FindSystemFunction<NativeInfo>("kernel32", "GetNativeSystemInfo");
    BOOL wow64 = FALSE;
    // The result is zero when either function is missing or when IsWow64Process fails.
    if (isWow64 == nullptr || nativeInfo == nullptr || !isWow64(GetCurrentProcess(), &wow64))
        return 0;
    // The answer of IsWow64Process itself is not consulted.
    SYSTEM_INFO info{};
    nativeInfo(&info);
    return info.wProcessorArchitecture;
}

int RunInstaller(HINSTANCE instance, const char* commandLine)
{
    // The run's options and its script tree, handed down to the sequences.
    RunOptions options;
    options.installStatusMessage = RegisterWindowMessageA("Korvane_InstallStatus");
    SetupScript script;

    SetThreadLocaleFromSystem();
    script.Settings().nativeArchitecture = FindNativeArchitecture();
    SwitchRedirectionOff();

    options.instance = instance;
    script.Settings().uninstallTitle = LoadResourceText(IDS_UNINSTALL_NAME);
    // An empty resource text leaves the script's uninstall word as it was.
    if (!script.Settings().uninstallTitle.IsEmpty())
        script.SetUninstallWord(script.Settings().uninstallTitle);
    // This is a default; a source folder given on the command line replaces it in
    // ApplyCommandLine.
    options.sourceFolder = ProgramFolder();

    // The callback lets the parser read values of the uninstall index by key, through
    // ReadUninstallIndexValue.
    CommandLineOptions parsed = ParseCommandLine(commandLine ? commandLine : "", [](const Text& key, Text& value) {
        return ReadUninstallIndexValue(key, value);
    });
    // A hand-over the copy cannot trust is refused before it does
    // anything: the copy would end the process it names and delete the
    // program.
    Text refusal = parsed.handedOver ? HandOverRefusal(parsed) : Text();
    // A refused hand-over runs as an unusable command line, so RunWithOptions returns at once.
    if (!refusal.IsEmpty())
        parsed.runMode = kRunUnusable;
    // A log that cannot be opened does not stop the run: it goes on without.
    if (!parsed.logPath.IsEmpty())
        (void)OpenRunLog(parsed.logPath);
    // The log is opened only after parsing, since its path comes from the command line; everything
    // logged from here on goes into it.
    LogPhase("start-up");
    LogEvent(Text("command line: ") + (commandLine ? commandLine : ""));
    if (!refusal.IsEmpty())
        LogEvent(Text("hand-over refused: ") + refusal);
    // A removal of a product whose last installation died before it wrote
    // the uninstall key: the key is missing, but the product's journal
    // names what is to be taken back.
    if (parsed.runMode == kRunUnusable && refusal.IsEmpty() && IsProductUninstallKey(parsed.uninstallKey) &&
        FilePresent(ChangeJournal::PathFor(ProductOfUninstallKey(parsed.uninstallKey))))
        parsed.runMode = kRunUninstall;
    // The options are applied after the recovery above, so a run that became a removal reaches the
    // options as one.
    ApplyCommandLine(parsed, options);
    LogRunOptions(parsed);
    LogEvent(Text::Format("Windows version code %u, native processor architecture %u, %u-bit installer",
                          WindowsVersionCode(), static_cast<unsigned>(script.Settings().nativeArchitecture),
                          static_cast<unsigned>(sizeof(void*) * 8)));
    LogEvent(Text("source folder: ") + options.sourceFolder);

    RunOutcome outcome;
    // A removal handed over to its temporary copy ends with the copy's
    // outcome.
    int exitCode = kExitDone;
    // When the removal is handed over, HandOverRemoval sets the exit code and this process runs no
    // sequence. The outcome then keeps its defaults, so this process never restarts the computer
    // itself.
    if (HandOverRemoval(parsed, Text(commandLine ? commandLine : ""), exitCode) != HandOver::kHandedOver)
        exitCode = RunWithOptions(instance, options, script, outcome);
    // Only a temporary copy whose hand-over was accepted finishes it, passing its own exit code
    // and script.
    if (parsed.handedOver && refusal.IsEmpty())
        FinishHandOver(parsed.handingOverProcess, exitCode, script);

    LogPhase("end");
    if (outcome.restart)
        LogEvent("restarting the computer");
    LogEvent(Text::Format("exit code %d", exitCode));
    CloseRunLog();
    // The restart comes after the log is closed, so the last lines are written first; the result
    // of ExitWindowsEx is not looked at, and the exit code is still returned.
    if (outcome.restart)
        ExitWindowsEx(EWX_REBOOT, 0);
    return exitCode;
}

}  // namespace quorvex
