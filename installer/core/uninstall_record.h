#pragma once
// What an installation leaves for its later removal: the uninstall key with
// the registered records, the picture copies the uninstaller shows, and the
// uninstall shortcut; and their clean-up at the end of a removal.

#include "base/text.h"
#include "core/uninstall_names.h"

namespace quorvex {

class SetupScript;

// The end of an installation: the uninstall key with the records of every
// script file, the picture copies and the uninstall shortcut (nothing with
// DontKeepUninstallInfo, nor for a script that names no product). The
// shortcut starts the installed copy of the installer where the script
// installed one. False when a record could not be registered: the
// installation cannot be removed completely and must say so.
[[nodiscard]] bool WriteUninstallInformation(SetupScript& root);

// The end of a removal: every script file clears its registration; when
// nothing remains installed, the uninstall key, the picture copies, the
// installation folders and the uninstall shortcut go as well.
void ClearUninstallInformation(SetupScript& root);

// In the temporary copy of a removal, once the removal that handed over
// has ended: the installed installer it ran from (only a program of the
// installer's name in the installation folder), deleted now or at the next
// start of Windows.
void DeleteHandingOverProgram(const SetupScript& root);

}  // namespace quorvex
