#include "device/variant_script.h"

#include <windows.h>

#include "base/files.h"
#include "base/windows_version.h"
#include "core/run_options.h"
#include "device/script_candidates.h"

namespace {

// Existence only: the candidate is not opened here.
bool FilePresent(const Text& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// An empty source folder means the current folder, not the drive root that
// joining with a backslash would give.
Text CandidatePath(const Text& sourceFolder, const char* name)
{
    return sourceFolder.IsEmpty() ? Text(name) : JoinPath(sourceFolder, name);
}

}  // namespace

bool CopyVariantScript(const Text& destination, const Text& sourceFolder)
{
    for (const char* name : CandidateScriptNames(TheRunOptions().nativeArchitecture, WindowsVersionCode())) {
        Text candidate = CandidatePath(sourceFolder, name);
        if (FilePresent(candidate))
            return CopyFileExpanded(candidate, destination) > 0;
    }
    return false;
}
