#pragma once
// The names an installation leaves for its removal: the uninstall key, the
// uninstall shortcut's target and arguments, and the picture copies the
// uninstaller shows. Portable.

#include <vector>

#include "base/text.h"
#include "script/app_settings.h"

namespace quorvex {

// "SetupExt\" + product name, a key of the uninstall index
// (script/uninstall_index.h).
Text UninstallKeyPath(const Text& productName);

// The arguments of the uninstall shortcut: " /@" + the uninstall key.
Text UninstallShortcutArguments(const Text& productName);

// True for a key this installer's removal may delete: a product's key
// below "SetupExt" (never "SetupExt" itself, nor a key elsewhere that a
// command line named).
bool IsProductUninstallKey(const Text& key);

// The product an uninstall key names, for the user: the name below
// "SetupExt" of a product's key, else the key as it was given.
Text ProductOfUninstallKey(const Text& key);

// The target of the uninstall shortcut: the installed copy of the
// installer where the installation put one (the removal then needs no
// medium), else the bare program name, which the platform looks for as it
// looks for any program named without a folder.
Text UninstallShortcutTarget(const Text& installedProgram);

// The picture files the uninstaller's background shows: the uninstall
// background picture, the logo picture and, only together with that
// picture, its mask (a mask alone is never drawn, and the record names it
// only beside a logo picture). The installation copies exactly these and
// the removal, reading them back from the record, deletes them again. Only
// plain names (in the code page of the lead bytes): they are joined to
// folders.
std::vector<Text> UninstallPictureNames(const AppSettings& settings, const LeadBytes& leadBytes);

}  // namespace quorvex
