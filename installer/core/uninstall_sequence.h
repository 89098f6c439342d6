#pragma once
// The uninstallation run.

#include <windows.h>

namespace quorvex {

// Returns 1 when the user agreed to a restart, else 0.
int RunUninstall(HINSTANCE instance);

}  // namespace quorvex
