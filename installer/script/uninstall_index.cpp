/*
 * Builds every path of the uninstall index below HKEY_LOCAL_MACHINE\Software\Classes and runs each
 * open, read and delete against that one root.
 */
#include "script/uninstall_index.h"

#include "base/registry.h"

namespace quorvex {

namespace {

constexpr char kClassesPath[] = "Software\\Classes";
constexpr char kRootName[] = "HKEY_LOCAL_MACHINE";

}  // namespace

Text UninstallIndexPath(const Text& key)
{
    return JoinPath(Text(kClassesPath), key.view());
}

Text UninstallIndexName(const Text& key)
{
    // For the log only: the root's name joined before the same path, which is never opened.
    return JoinPath(Text(kRootName), UninstallIndexPath(key).view());
}

HKEY UninstallIndexRoot()
{
    return HKEY_LOCAL_MACHINE;
}

RegistryKey OpenUninstallIndexKey(const Text& key, bool create)
{
    return OpenRegistryKey(UninstallIndexRoot(), UninstallIndexPath(key), create);
}

bool ReadUninstallIndexValue(const Text& key, Text& value)
{
    // Passes a limit of 255 characters to the read.
    return ReadDefaultValue(UninstallIndexRoot(), UninstallIndexPath(key), value, 255);
}

bool DeleteUninstallIndexKey(const Text& key)
{
    return DeleteRegistryTree(UninstallIndexRoot(), UninstallIndexPath(key));
}

}  // namespace quorvex
