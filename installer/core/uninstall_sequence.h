#pragma once
// The uninstallation run.

#include <windows.h>

#include "core/run_outcome.h"

namespace quorvex {

// The exit code is 1 when the user agreed to a restart (the outcome's
// restart flag), else 0.
RunOutcome RunUninstall(HINSTANCE instance);

}  // namespace quorvex
