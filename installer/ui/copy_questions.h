#pragma once
// The questions the copy engine asks through the progress notifications:
// the disk prompt (dialog 3), the version conflict (dialog 7) and the
// copy-error message box. Each is owned by the progress dialog (by the
// background window when there is none) and gives the engine's answer.

#include <cstdint>

#include "ops/copy_engine.h"
#include "ui/progress_dialog.h"

namespace quorvex {

// Dialog 3. kAnswerLookAgain when the user gave a source folder (it is the
// tree's source folder from then on and the tree is resolved again), 2 when
// the user gave up.
uint32_t AskForDisk(ProgressContext& context, const char* diskLabel);

// Dialog 7. kAnswerInstallNew, kAnswerKeepExisting or kAnswerAbort.
uint32_t AskAboutConflict(ProgressContext& context, uint32_t flags, const FileCopyRecord& file);

// The copy-error box: kAnswerAbort, kAnswerRetry or kAnswerIgnore; ignore
// without a word for access and sharing violations.
uint32_t AskAboutCopyError(ProgressContext& context, uint32_t flags, const FileCopyRecord& file);

}  // namespace quorvex
