#pragma once
// The questions the copy engine asks through the run's progress observer:
// the disk prompt (dialog 3), the version conflict (dialog 7) and the
// copy-error message box. Each is owned by the progress dialog (by the
// background window when there is none) and gives the engine's answer.

#include <cstdint>

#include "base/text.h"
#include "ops/copy_engine.h"
#include "ui/progress_state.h"

namespace quorvex {

// Dialog 3, offering the script's folder: the folder the user gave for the
// disk, or an empty text when the user gave up.
Text AskForDiskFolder(ProgressState& state, const Text& diskLabel);

// Dialog 7: "install the new file" (kInstallAnyway), "keep the existing
// one" (kSkip), or kStop.
CopyAnswer AskAboutVersionConflict(ProgressState& state, uint32_t flags, const FileCopyRecord& file);

// The copy-error box: Abort (kStop), Retry (kInstallAnyway) or Ignore
// (kSkip); skipped without a word for access and sharing violations and
// whenever the run asks nobody (a skipped file, counted by the run's
// decisions).
CopyAnswer AskAboutFailedCopy(ProgressState& state, uint32_t flags, const FileCopyRecord& file);

}  // namespace quorvex
