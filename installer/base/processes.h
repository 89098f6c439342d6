#pragma once
// Process helpers: starting programs, waiting with message dispatch, and
// ending a program by its file name.

#include "base/text.h"

namespace quorvex {

// Dispatches every message waiting in the thread's queue.
void DispatchPendingMessages();

// Starts a command line (no inheritance, default environment and folder).
// With `wait`, waits for the program to end, dispatching the thread's
// messages every 100 ms. False when the program could not be started.
bool RunProgram(const Text& commandLine, bool wait);

// Ends the first running process whose executable file name equals
// `fileName` (without regard to case) and waits 500 ms. False when no such
// process was running.
bool EndProcessNamed(const Text& fileName);

}  // namespace quorvex
