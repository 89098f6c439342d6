#pragma once
// Process helpers: starting programs, waiting with message dispatch, and
// ending a program by its file name.

#include "base/text.h"

namespace quorvex {

// Dispatches every message waiting in the thread's queue.
void DispatchPendingMessages();

// What became of a started program.
struct ProgramRun {
    bool started = false;
    unsigned long processId = 0;
    unsigned long error = 0;  // why it could not be started
    bool waited = false;      // it ended, with this code
    unsigned long exitCode = 0;
};

// Starts a command line (no inheritance, default environment; in `folder`,
// or in the current folder when it is empty). With `wait`, waits for the
// program to end, dispatching the thread's messages every 100 ms.
ProgramRun RunProgram(const Text& commandLine, bool wait, const Text& folder = Text());

// Ends the first running process whose executable file name equals
// `fileName` (without regard to case) and waits 500 ms. False when no such
// process was running. The calling process is never ended: the installer
// deletes files named like itself (its own installed copy).
bool EndProcessNamed(const Text& fileName);

// The file name (without folder) of the program that process `processId`
// runs, from the list of processes; empty when it is not there.
Text ProcessFileName(unsigned long processId);

}  // namespace quorvex
