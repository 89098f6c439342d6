#pragma once
// The installation run.

#include <windows.h>

// Returns 1 when the user agreed to a restart, else 0.
int RunInstall(HINSTANCE instance);
