#pragma once
// The tablet software's client programs, stopped before driver files are
// removed.

#include "base/tablet_kind.h"

namespace quorvex {

// Starts the client program of the tablet kind with "/StopClient" (kind 2
// "Halcord.EXE", kind 1 "Vontrel.EXE"), its window hidden, found by the
// platform's search for a command without a path; does not wait for it,
// then pauses 2000 ms. Kind 0 starts nothing and does not pause.
void StopClientProgram(TabletKind tabletKind);

}  // namespace quorvex
