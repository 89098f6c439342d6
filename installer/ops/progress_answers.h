#pragma once
// Sending the engine's codes through the progress callback. An absent
// callback answers 0 to everything.

#include <cstdint>

#include "ops/copy_engine.h"

namespace quorvex {

inline uint32_t Ask(ProgressCallback callback, ProgressContext* context, uint32_t code, uintptr_t argument,
                    const FileCopyRecord& record)
{
    if (callback == nullptr)
        return 0;
    return callback(code, argument, reinterpret_cast<uintptr_t>(&record), context);
}

inline uintptr_t TextArgument(const Text& text)
{
    return reinterpret_cast<uintptr_t>(text.c_str());
}

inline bool ForcesInstallation(uint32_t answer)
{
    return answer == kAnswerRetry || answer == kAnswerInstallNew;
}

inline bool SkipsFile(uint32_t answer)
{
    return answer == kAnswerIgnore || answer == kAnswerKeepExisting;
}

}  // namespace quorvex
