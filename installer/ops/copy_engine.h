#pragma once
// The file phase of installations and removals: copying file entries with
// LZ expansion and version checking, replacing files in use at the next
// restart, and deleting them again. Every question goes to the run's
// progress observer, so the same engine runs silently.

#include <cstdint>

#include "base/files.h"
#include "base/text.h"
#include "ops/change_journal.h"
#include "ops/file_copy_record.h"
#include "ops/file_entry.h"
#include "ops/phase_run.h"
#include "ops/run_progress.h"

namespace quorvex {

// The record of an entry with the folders of its bindings (empty when
// unbound).
FileCopyRecord MakeFileCopyRecord(const FileEntry& entry);

// Outcome of one version-checked copy.
enum class FileCopyResult : int {
    kInstalled = 0,
    kFailed = 1,            // the run stops
    kSkipped = 2,           // the user chose to keep the existing file
    kSourceUnreadable = 3,  // the run stops
    kReplaceAtRestart = 4,
};

// Installs one file entry; a replacement registered for the next restart is
// counted in the run's `replacements`. True when the run may continue;
// false when the file failed or the user cancelled. `detail`, when given,
// receives what was done in words: the paths, the decision and any error's
// text.
[[nodiscard]] bool InstallFileEntry(FileEntry& entry, PhaseRun& run, Text* detail = nullptr);

// Deletes the file of one entry (when its remove flag asks for it); a file
// held open is registered for deletion at the next system start and counted
// in `restartDeletions`. True unless the entry is unbound, the user
// cancelled, or the file could be neither deleted nor registered. `detail`
// as above.
[[nodiscard]] bool RemoveFileEntry(const FileEntry& entry, RunProgress& progress,
                                   RestartReplacements& restartDeletions, Text* detail = nullptr);

// The version-checked copy loop with the platform's file installation.
[[nodiscard]] FileCopyResult VersionedCopy(const FileCopyRecord& record, uint16_t nativeArchitecture,
                                          RunProgress& progress);

// Registers that `temporary` replaces `target` at the next system start (an
// empty target: `temporary` is deleted then), noted in `journal`.
[[nodiscard]] bool ReplaceAtRestart(const Text& target, const Text& temporary, ChangeJournal& journal);

// Registers that `path` is deleted at the next system start. Unlike a
// replacement it is not counted: nothing of the installation waits for it,
// so it asks for no restart.
[[nodiscard]] bool DeleteAtRestart(const Text& path);

// Copies with LZ expansion, creating the destination or, unless it is to be
// kept, truncating it. True when more than 0 bytes were written.
[[nodiscard]] bool ExpandCopy(const Text& source, const Text& destination,
                              ExistingFile existing = ExistingFile::kReplace);

// A folder joined with a name; an empty folder (a "0" directory text)
// leaves the name alone, relative to the current folder.
Text PathInFolder(const Text& folder, const Text& name);

}  // namespace quorvex
