#pragma once
// Where the uninstall index lies: the keys "SetupExt\<product>" with their
// record slots, in the machine's class key HKEY_LOCAL_MACHINE\Software\Classes.
//
// The index is never reached through HKEY_CLASSES_ROOT: from Windows 2000
// on that merged view shows a key of HKEY_CURRENT_USER\Software\Classes in
// place of the machine's, and every user may write there. A user's key
// would then name the records, and so the files and programs, that an
// elevated removal acts on. Only administrators write the machine's key.
// On the Windows 95 family and NT 4.0 HKEY_CLASSES_ROOT is this same key;
// on 64-bit Windows both registry views share it.
//
// Every reader and writer of the index goes through these functions.

#include "base/handles.h"
#include "base/text.h"

namespace quorvex {

// The key path of the index below its root, for an uninstall key such as
// "SetupExt\Product" (or "SetupExt" itself).
Text UninstallIndexPath(const Text& key);
// The same with the root's name, for the log.
Text UninstallIndexName(const Text& key);
// The root key the index lies under.
HKEY UninstallIndexRoot();

// Opens a key of the index; with `create` missing keys are made.
RegistryKey OpenUninstallIndexKey(const Text& key, bool create);
// The default value of a key of the index (at most 255 characters).
bool ReadUninstallIndexValue(const Text& key, Text& value);
// Deletes a key of the index with all its sub-keys.
bool DeleteUninstallIndexKey(const Text& key);

}  // namespace quorvex
