/*
 * Reads the file system's reparse-point attribute, either for one path or for each step of a path
 * from below its root down to the path itself.
 */
#include "base/links.h"

#include <windows.h>

#include "base/path_steps.h"

namespace quorvex {

bool IsLink(const Text& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool PathGoesThroughLink(const Text& path)
{
    for (const Text& step : PathSteps(path.view())) {
        DWORD attributes = GetFileAttributesA(step.c_str());
        // What is not there holds nothing further down either.
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return false;
        // The first link found answers, and the steps below it are not looked at.
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return true;
    }
    return false;
}

}  // namespace quorvex
