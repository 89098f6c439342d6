#include "ui/silent_progress.h"

#include "base/processes.h"
#include "ui/progress_context.h"

namespace quorvex {

namespace {

// Often enough that the windows answer as if at every file.
constexpr DWORD kDispatchIntervalMs = 50;

// Dispatches the waiting window messages, at most once per interval within
// a run: a run of many small files would otherwise spend a good part of its
// time looking into an empty queue (under Wine each look asks the server and
// the X connection, and yields the processor).
void KeepWindowsAnswering(ProgressContext* context)
{
    if (context != nullptr) {
        const DWORD now = GetTickCount();
        if (context->messagesDispatched && now - context->messagesDispatchedAt < kDispatchIntervalMs)
            return;
        context->messagesDispatched = true;
        context->messagesDispatchedAt = now;
    }
    DispatchPendingMessages();
}

}  // namespace

uint32_t SilentProgress(uint32_t code, uintptr_t argument, uintptr_t detail, ProgressContext* context)
{
    switch (code) {
    case kProgressCopyBegin:
    case kProgressDeleteBegin:
        if (context != nullptr)
            ++context->filesStarted;
        KeepWindowsAnswering(context);
        return 0;
    case kProgressCopyEnd:
    case kProgressDeleteEnd:
        KeepWindowsAnswering(context);
        return 0;
    case kProgressSourceMissing:
        return 2;
    case kProgressVersionConflict:
        return 4;
    case kProgressCopyError:
        return 5;
    default:
        return 0;
    }
}

}  // namespace quorvex
