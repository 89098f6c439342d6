#pragma once
// Well-known folders: the "%name%" forms of directory texts and the shell's
// special folders.

#include "base/text.h"

namespace quorvex {

// Expands a text that begins with "%name%" or "%AppPath:program%" into the
// folder found followed by the rest. A text not beginning with "%" is
// returned unchanged with success. On failure `expanded` is left empty and
// the caller keeps its own fallback.
[[nodiscard]] bool ExpandFolderName(const Text& text, Text& expanded);

// Shell special folder identifiers the installer uses.
enum SpecialFolderId : int {
    kFolderPrograms = 2,
    kFolderStartup = 7,
    kFolderDesktop = 16,
    kFolderCommonPrograms = 23,
    kFolderCommonStartup = 24,
    kFolderCommonDesktop = 25,
};

// The path of a shell special folder; empty when the shell has none.
Text SpecialFolderPath(int id);

}  // namespace quorvex
