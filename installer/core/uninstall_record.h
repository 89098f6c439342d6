#pragma once
// What an installation leaves for its later removal: the uninstall key with
// the registered records, the picture copies the uninstaller shows, and the
// uninstall shortcut; and their clean-up at the end of a removal.

#include "base/text.h"

namespace quorvex {

class SetupScript;

// "SetupExt\" + product name, under HKEY_CLASSES_ROOT.
Text UninstallKeyPath(const Text& productName);

// The arguments of the uninstall shortcut: " /@" + the uninstall key.
Text UninstallShortcutArguments(const Text& productName);

// The target of the uninstall shortcut, without a folder: the platform
// finds the installer the way it finds any bare program name.
constexpr const char kUninstallShortcutTarget[] = "Quorvex.EXE";

// True for a key this installer's removal may delete: a product's key
// below "SetupExt" (never "SetupExt" itself, nor a key elsewhere that a
// command line named).
bool IsProductUninstallKey(const Text& key);

// The end of an installation: the uninstall key with the records of every
// script file, the picture copies and the uninstall shortcut (nothing with
// DontKeepUninstallInfo, nor for a script that names no product). False when a record could not be registered: the
// installation cannot be removed completely and must say so.
[[nodiscard]] bool WriteUninstallInformation(SetupScript& root);

// The end of a removal: every script file clears its registration; when
// nothing remains installed, the uninstall key, the picture copies, the
// installation folders and the uninstall shortcut go as well.
void ClearUninstallInformation(SetupScript& root);

}  // namespace quorvex
