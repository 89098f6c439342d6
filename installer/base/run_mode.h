#pragma once
// What this run of the installer does; every layer may ask. Portable.

namespace quorvex {

enum RunMode : int { kRunInstall = 0, kRunUninstall = 1, kRunUnusable = 2 };

}  // namespace quorvex
