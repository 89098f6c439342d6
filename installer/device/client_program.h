#pragma once
// The tablet software's client programs, stopped before driver files are
// removed.

#include "base/tablet_kind.h"

namespace quorvex {

// Starts the client program of the tablet kind with "/StopClient" (kind 2
// "Halcord.EXE", kind 1 "Vontrel.EXE"), its window hidden, from the system
// folder by its full path: the installer runs elevated, and a search for a
// bare name would start a program of that name from the current folder or
// the PATH. Does not wait for it, then pauses 2000 ms. Kind 0 starts nothing
// and does not pause.
void StopClientProgram(TabletKind tabletKind);

}  // namespace quorvex
