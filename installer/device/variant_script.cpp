#include "device/variant_script.h"

#include <windows.h>

#include "base/files.h"
#include "base/run_log.h"
#include "base/windows_version.h"
#include "device/script_candidates.h"

namespace quorvex {

namespace {

// An empty source folder means the current folder, not the drive root that
// joining with a backslash would give.
Text CandidatePath(const Text& sourceFolder, const char* name)
{
    return sourceFolder.IsEmpty() ? Text(name) : JoinPath(sourceFolder, name);
}

}  // namespace

Text FindVariantScript(const Text& sourceFolder, uint16_t nativeArchitecture)
{
    for (const char* name : CandidateScriptNames(nativeArchitecture, WindowsVersionCode())) {
        Text candidate = CandidatePath(sourceFolder, name);
        bool present = FilePresent(candidate);
        LogEvent(Text("script variant ") + candidate + (present ? ": chosen" : ": not there"));
        if (present)
            return candidate;
    }
    return Text();
}

bool CopyVariantScript(const Text& destination, const Text& sourceFolder, uint16_t nativeArchitecture)
{
    Text chosen = FindVariantScript(sourceFolder, nativeArchitecture);
    return !chosen.IsEmpty() && CopyFileExpanded(chosen, destination) > 0;
}

}  // namespace quorvex
