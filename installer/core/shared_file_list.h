#pragma once
// Which shared files (ops/shared_files.h) an installation of the product
// counted, kept in its uninstall key as the multi-string "SharedFiles" of
// "found:PATH" (the file was there before) and "made:PATH": a
// re-installation does not count them twice, and the removal lowers the
// counts of these files only.

#include "script/setup_script.h"

namespace quorvex {

// The end of an installation: each file it installed (or found, newer)
// outside its own folder is counted once for the product, noted in the
// run's journal first. False when a count could not be written.
[[nodiscard]] bool CountInstalledSharedFiles(SetupScript& root, HKEY uninstallKey);

// Before a removal's walk: marks the file entries whose use the product
// counted.
void MarkCountedSharedFiles(SetupScript& root, HKEY uninstallKey);

// After a removal that leaves items installed: the files of the removed
// items leave the product's list.
void ForgetReleasedSharedFiles(SetupScript& root, HKEY uninstallKey);

}  // namespace quorvex
