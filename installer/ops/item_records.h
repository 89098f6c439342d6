#pragma once
// The installation status of an item under its uninstall-record slot key,
// and the removal of a driver class's stale INF copies.

#include <windows.h>

#include "base/text.h"

namespace quorvex {

// Sets the default value of the sub-key `registrationName` of the status
// key to the item's display name; false when it could not be written.
[[nodiscard]] bool RecordItemInstalled(HKEY statusKey, const Text& registrationName, const Text& displayName);

// Deletes the sub-key `registrationName` of the status key with all its
// sub-keys.
void DeleteItemRecord(HKEY statusKey, const Text& registrationName);

// Deletes the "oem*.inf" files of the Windows folder's "INF" and the "*.inf"
// files of its "INF\OTHER" whose [Version] Class equals `className` (without
// regard to case). False when one of the folders cannot be entered, in
// which case the item's record must stay.
bool RemoveOemInfFiles(const Text& windowsFolder, const Text& className);

}  // namespace quorvex
