/*
 * Builds the uninstall key and the shortcut's arguments from the product name, and picks the
 * picture files the uninstaller shows.
 */
#include "core/uninstall_names.h"

#include "ops/file_entry.h"

namespace quorvex {

Text UninstallKeyPath(const Text& productName)
{
    return Text("SetupExt\\") + productName;
}

Text UninstallShortcutArguments(const Text& productName)
{
    return Text(" /@") + UninstallKeyPath(productName);
}

bool IsProductUninstallKey(const Text& key)
{
    // The 9 is the length of "SetupExt\". "SetupExt\Foo" passes, while "SetupExt\" alone, a blank
    // rest and a rest that starts with a backslash do not.
    return key.StartsWithNoCase("SetupExt\\") && !TrimBlanks(key.Mid(9).view()).empty() && key.Mid(9).Find('\\') != 0;
}

Text ProductOfUninstallKey(const Text& key)
{
    return IsProductUninstallKey(key) ? key.Mid(9) : key;
}

Text UninstallShortcutTarget(const Text& installedProgram)
{
    return installedProgram.IsEmpty() ? Text(kInstallerProgramName) : installedProgram;
}

std::vector<Text> UninstallPictureNames(const AppSettings& settings, const LeadBytes& leadBytes)
{
    std::vector<Text> names;
    auto add = [&names, &leadBytes](const Text& name) {
        // A name is skipped when it is empty or not a plain file name; the result tells whether it
        // was added.
        if (name.IsEmpty() || !IsPlainFileName(name.view(), leadBytes))
            return false;
        names.push_back(name);
        return true;
    };
    add(settings.uninstallBackgroundPictureFile);
    if (add(settings.logoPictureFile))
        add(settings.logoMaskFile);
    return names;
}

}  // namespace quorvex
