#pragma once
// Start-up, the run and clean-up of the installer program.

#include <windows.h>

#include "script/run_results.h"

namespace quorvex {

// The whole run: start-up, the install or uninstall sequence, clean-up and
// the restart request. Returns the process exit code.
int RunInstaller(HINSTANCE instance, const char* commandLine);

// Native processor architecture as start-up finds it (0 when the kernel
// lacks IsWow64Process or GetNativeSystemInfo).
WORD FindNativeArchitecture();

// Switches the 32-on-64 file-system redirection off for the calling thread,
// where the system has it: the installer's system-folder paths then reach
// the real system folder. Does nothing for a 64-bit program or elsewhere.
void SwitchRedirectionOff();

}  // namespace quorvex
