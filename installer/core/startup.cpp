#include "core/startup.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstdio>

#include "base/files.h"
#include "base/messages.h"
#include "base/registry.h"
#include "base/system_functions.h"
#include "base/windows_version.h"
#include "core/install_sequence.h"
#include "core/run_options.h"
#include "core/uninstall_sequence.h"
#include "script/language_table.h"
#include "script/setup_script.h"
#include "ui/background_window.h"
#include "ui/meter_control.h"
#include "ui/resource_ids.h"

namespace quorvex {

namespace {

void SetThreadLocaleFromSystem()
{
    SetThreadLocale(MAKELCID(ThreadLanguageFor(GetSystemDefaultLangID()), SORT_DEFAULT));
}

void EnableInstallerPrivileges()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    UniqueHandle owner(token);
    const char* names[] = {SE_SHUTDOWN_NAME, SE_RESTORE_NAME, SE_BACKUP_NAME};
    BYTE buffer[sizeof(TOKEN_PRIVILEGES) + 2 * sizeof(LUID_AND_ATTRIBUTES)] = {};
    auto* privileges = reinterpret_cast<TOKEN_PRIVILEGES*>(buffer);
    privileges->PrivilegeCount = 0;
    for (const char* name : names) {
        LUID_AND_ATTRIBUTES& entry = privileges->Privileges[privileges->PrivilegeCount];
        if (LookupPrivilegeValueA(nullptr, name, &entry.Luid)) {
            entry.Attributes = SE_PRIVILEGE_ENABLED;
            ++privileges->PrivilegeCount;
        }
    }
    AdjustTokenPrivileges(token, FALSE, privileges, 0, nullptr, nullptr);
}

void ApplyCommandLine(const CommandLineOptions& parsed, RunOptions& options, AppSettings& settings)
{
    options.runMode = parsed.runMode;
    if (parsed.silent)
        settings.silent = true;
    if (parsed.noDetection)
        settings.noDetection = true;
    if (parsed.tabletKindGiven)
        settings.tabletKind = parsed.tabletKind;
    options.defaultDirectoryOverride = parsed.defaultDirectoryOverride;
    options.uninstallKey = parsed.uninstallKey;
    if (parsed.sourceFolderGiven)
        options.sourceFolder = parsed.sourceFolder;
    options.installationDirectory = parsed.installationDirectory;
}

}  // namespace

void SwitchRedirectionOff()
{
    using EnableRedirection = BOOLEAN(WINAPI*)(BOOLEAN);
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
    if (isWow64 == nullptr || nativeInfo == nullptr || !isWow64(GetCurrentProcess(), &wow64))
        return 0;
    // The answer of IsWow64Process itself is not consulted.
    SYSTEM_INFO info{};
    nativeInfo(&info);
    return info.wProcessorArchitecture;
}

int RunInstaller(HINSTANCE instance, const char* commandLine)
{
    RunOptions& options = TheRunOptions();
    SetupScript& script = TheSetupScript();

    SetThreadLocaleFromSystem();
    script.Settings().nativeArchitecture = FindNativeArchitecture();
    SwitchRedirectionOff();

    options.instance = instance;
    script.Settings().uninstallTitle = LoadResourceText(IDS_UNINSTALL_NAME);
    if (!script.Settings().uninstallTitle.IsEmpty())
        script.SetUninstallWord(script.Settings().uninstallTitle);
    options.sourceFolder = ProgramFolder();

    CommandLineOptions parsed = ParseCommandLine(commandLine ? commandLine : "", [](const Text& key, Text& value) {
        return ReadDefaultValue(HKEY_CLASSES_ROOT, key, value, 255);
    });
    ApplyCommandLine(parsed, options, script.Settings());
    if (options.runMode == kRunUnusable)
        return kExitRestartOrUnusable;

    if (RegisterBackgroundWindowClass(instance) == 0) {
        ShowMessage(nullptr, IDS_CANNOT_INITIALIZE, nullptr, MB_OK);
        return kExitRestartOrUnusable;
    }

    if (WindowsVersionCode() >= 400)
        EnableInstallerPrivileges();
    // CoInitialize is the apartment model and, unlike CoInitializeEx, part
    // of every Windows 95 (the other came with DCOM).
    if (FAILED(CoInitialize(nullptr)))
        return kExitNoCom;
    InitCommonControls();
    RegisterMeterClass(instance);
    options.queryCancelAutoPlayMessage = RegisterWindowMessageA("QueryCancelAutoPlay");

    RunOutcome outcome = options.runMode == kRunUninstall ? RunUninstall(instance) : RunInstall(instance);

    std::fflush(nullptr);
    UnregisterMeterClass(instance);
    CoUninitialize();
    std::fflush(nullptr);

    if (outcome.restart)
        ExitWindowsEx(EWX_REBOOT, 0);
    return outcome.exitCode;
}

}  // namespace quorvex
