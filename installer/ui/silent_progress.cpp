#include "ui/silent_progress.h"

#include "base/processes.h"
#include "ui/progress_context.h"

namespace quorvex {

uint32_t SilentProgress(uint32_t code, uintptr_t argument, uintptr_t detail, ProgressContext* context)
{
    switch (code) {
    case kProgressCopyBegin:
    case kProgressDeleteBegin:
        if (context != nullptr)
            ++context->filesStarted;
        DispatchPendingMessages();
        return 0;
    case kProgressCopyEnd:
    case kProgressDeleteEnd:
        DispatchPendingMessages();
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
