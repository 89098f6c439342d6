#pragma once
// The progress callback of a run without dialogs.

#include <cstdint>

#include "base/progress.h"

namespace quorvex {

// Answers as a silent run answers: a missing source gives up (2), a version
// conflict installs the new file (4), a copy error skips the file (5); every
// other code 0. Waiting window messages are dispatched after the file
// events, at most every 50 ms of a run (with a context; without one after
// every event).
uint32_t SilentProgress(uint32_t code, uintptr_t argument, uintptr_t detail, ProgressContext* context);

}  // namespace quorvex
