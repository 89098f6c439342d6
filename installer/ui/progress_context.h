#pragma once
// The progress context passed with every notification of one install or
// uninstall run.

#include <windows.h>

#include <cstdint>

namespace quorvex {

struct ProgressContext {
    HWND dialog = nullptr;       // the progress dialog, none until it exists
    uint32_t filesStarted = 0;
    uint32_t fileCount = 0;
    // When the silent callback last dispatched window messages.
    bool messagesDispatched = false;
    DWORD messagesDispatchedAt = 0;
};

}  // namespace quorvex
