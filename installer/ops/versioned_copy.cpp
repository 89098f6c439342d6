#include <windows.h>

#include "base/files.h"
#include "base/run_log.h"
#include "base/system_libraries.h"
#include "ops/copy_engine.h"

namespace quorvex {

namespace {

// Result bits of VerInstallFileA.
constexpr DWORD kConflictBits = VIF_MISMATCH | VIF_SRCOLD | VIF_DIFFLANG | VIF_DIFFCODEPG | VIF_DIFFTYPE;  // 0x3E
constexpr DWORD kErrorBits = VIF_WRITEPROT | VIF_OUTOFSPACE | VIF_ACCESSVIOLATION | VIF_SHARINGVIOLATION |
                             VIF_CANNOTCREATE | VIF_CANNOTDELETE | VIF_CANNOTRENAME | VIF_OUTOFMEMORY |
                             VIF_CANNOTREADDST;  // 0x2BF40
static_assert(kConflictBits == 0x3E, "conflict bits");
static_assert(kErrorBits == 0x2BF40, "error bits");

// Some platforms report an existing file held open by a program not as in
// use but as a sharing violation when deleting it. Either way only the
// restart can replace it; as a copy error it would be skipped silently.
bool InUse(DWORD result)
{
    constexpr DWORD kHeldOpen = VIF_CANNOTDELETE | VIF_SHARINGVIOLATION;
    return (result & VIF_FILEINUSE) != 0 || (result & kHeldOpen) == kHeldOpen;
}

// The platform's answer in words, for the log.
Text ResultWords(DWORD result)
{
    static const struct {
        DWORD bit;
        const char* words;
    } kBits[] = {
        {VIF_TEMPFILE, "scratch copy left"},
        {VIF_MISMATCH, "versions differ"},
        {VIF_SRCOLD, "the installed file is newer"},
        {VIF_DIFFLANG, "other language"},
        {VIF_DIFFCODEPG, "other code page"},
        {VIF_DIFFTYPE, "other file type"},
        {VIF_WRITEPROT, "write-protected"},
        {VIF_FILEINUSE, "in use"},
        {VIF_OUTOFSPACE, "out of space"},
        {VIF_ACCESSVIOLATION, "access denied"},
        {VIF_SHARINGVIOLATION, "sharing violation"},
        {VIF_CANNOTCREATE, "cannot create"},
        {VIF_CANNOTDELETE, "cannot delete"},
        {VIF_CANNOTRENAME, "cannot rename"},
        {VIF_CANNOTDELETECUR, "cannot delete the installed file"},
        {VIF_OUTOFMEMORY, "out of memory"},
        {VIF_CANNOTREADSRC, "cannot read the source"},
        {VIF_CANNOTREADDST, "cannot read the installed file"},
        {VIF_BUFFTOOSMALL, "buffer too small"},
    };
    if (result == 0)
        return Text("installed");
    Text words = Text::Format("0x%lX", static_cast<unsigned long>(result));
    for (const auto& each : kBits) {
        if ((result & each.bit) != 0)
            words.Append((Text(", ") + each.words).view());
    }
    return words;
}

bool SixtyFourBitSystem(uint16_t architecture)
{
    return architecture == PROCESSOR_ARCHITECTURE_AMD64 || architecture == PROCESSOR_ARCHITECTURE_IA64;
}

}  // namespace

FileCopyResult VersionedCopy(const FileCopyRecord& record, uint16_t nativeArchitecture, RunProgress& progress)
{
    // Some platforms' file installation works with 8.3 names only.
    Text source = PathInFolder(ShortPathOf(record.sourceFolder), record.sourceName);
    Text destination = PathInFolder(ShortPathOf(record.destinationFolder), record.destinationName);
    Text sourceFolder = FolderOf(source);
    Text sourceName = NameOf(source);
    Text destinationFolder = FolderOf(destination);
    Text destinationName = NameOf(destination);

    // From the system folder's "version.dll" (base/system_libraries.h).
    auto installFile = FindLibraryFunction<decltype(&VerInstallFileA)>(kVersionLibrary, "VerInstallFileA");
    if (installFile == nullptr) {
        LogEvent(Text("version check ") + destination + ": the system's version library cannot be loaded");
        return FileCopyResult::kFailed;
    }
    DWORD flags = 0;
    for (;;) {
        char scratchName[140] = {};
        UINT scratchLength = sizeof scratchName;
        // Some headers declare the names as writable; the platform does not
        // write into them.
        DWORD result = installFile(flags, const_cast<char*>(sourceName.c_str()),
                                   const_cast<char*>(destinationName.c_str()), const_cast<char*>(sourceFolder.c_str()),
                                   const_cast<char*>(destinationFolder.c_str()),
                                   const_cast<char*>(destinationFolder.c_str()), scratchName, &scratchLength);
        // A forced installation still reports the conflict it overrode;
        // asking about it again would never end.
        if ((flags & VIFF_FORCEINSTALL) != 0)
            result &= ~kConflictBits;
        LogEvent(Text("version check ") + destination + ((flags & VIFF_FORCEINSTALL) != 0 ? " (forced): " : ": ") +
                 ResultWords(result));
        if ((result & VIF_TEMPFILE) != 0 && scratchName[0] != '\0')
            DeleteFileForced(PathInFolder(destinationFolder, scratchName));
        if ((result & VIF_CANNOTREADSRC) != 0)
            return FileCopyResult::kSourceUnreadable;
        if (InUse(result))
            return FileCopyResult::kReplaceAtRestart;
        if ((result & kConflictBits) != 0) {
            const CopyAnswer answer = progress.AskAboutConflict(result & kConflictBits, record);
            if (answer == CopyAnswer::kInstallAnyway) {
                flags |= VIFF_FORCEINSTALL;
                continue;
            }
            return answer == CopyAnswer::kSkip ? FileCopyResult::kSkipped : FileCopyResult::kFailed;
        }
        // A 32-bit installer on a 64-bit system cannot tell which failures
        // (redirected or protected system files) the restart replacement
        // gets past, so it takes that way for every one.
        if (SixtyFourBitSystem(nativeArchitecture) && result != 0)
            return FileCopyResult::kReplaceAtRestart;
        DWORD errors = result & kErrorBits;
        if (errors == 0)
            return FileCopyResult::kInstalled;
        const CopyAnswer answer = progress.AskAboutCopyError(errors, record);
        if (answer == CopyAnswer::kInstallAnyway) {
            flags |= VIFF_FORCEINSTALL;
            continue;
        }
        return answer == CopyAnswer::kSkip ? FileCopyResult::kSkipped : FileCopyResult::kFailed;
    }
}

}  // namespace quorvex
