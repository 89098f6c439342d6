#pragma once
// One installation or removal at a time on the machine, of any product: two
// runs would take each other's changes back, or copy over each other. The
// turn is a machine-wide mutex that the run holds until its process ends;
// one whose process died leaves it free.

#include <windows.h>

#include "base/handles.h"
#include "base/text.h"

namespace quorvex {

class RunTurn {
public:
    RunTurn() = default;
    RunTurn(const RunTurn&) = delete;
    RunTurn& operator=(const RunTurn&) = delete;
    ~RunTurn();

    // Takes the turn when no other run holds it. True when it is this
    // run's (also when it already was).
    bool TryTake();
    bool Held() const { return held_; }

private:
    UniqueHandle mutex_;
    bool held_ = false;
};

// Takes the turn for a run: a silent one that finds another running ends
// at once (logged); an interactive one tells the user and offers to try
// again or to cancel. False when the run may not go on: it changes nothing
// and ends with kExitAnotherRunning.
bool WaitForRunTurn(RunTurn& turn, bool silent, HWND owner, const char* title);

}  // namespace quorvex
