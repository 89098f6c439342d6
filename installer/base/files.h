#pragma once
// File and folder helpers: thin wrappers, no installer logic.

#include <string>
#include <string_view>

#include "base/handles.h"
#include "base/lines.h"
#include "base/text.h"

namespace quorvex {

// Creates a folder with all missing parents. Fails when part of the path is
// an existing file.
bool CreateFolderTree(const Text& path);
// The steps CreateFolderTree takes: the path without trailing backslashes,
// the folder above one (empty at the top), and whether a folder is a drive
// root, which is never made.
Text TrimmedFolderPath(const Text& path);
Text ParentFolderPath(const Text& folder);
bool IsFolderTreeRoot(const Text& folder);

// True when the file can be opened for reading with read sharing.
bool FileCanBeRead(const Text& path);

// True when a file (not a folder) of that path exists; it is not opened.
bool FilePresent(const Text& path);

// The platform's short (8.3) form of an existing path; the path itself
// when there is none.
Text ShortPathOf(const Text& path);

// True when both paths name the same file or folder as written, or in
// their short forms (a program started through an 8.3 path reports that
// path as its own).
bool SamePath(const Text& first, const Text& second);
// IsPathInFolder, as written or in the short forms of both.
bool PathLiesIn(const Text& path, const Text& folder);

// True when the folder exists: it is made current and the previous current
// folder is restored.
bool FolderExists(const Text& path);

// Sets the attributes to normal, then deletes the file.
bool DeleteFileForced(const Text& path);

// Whether a file operation's error means that another program holds the
// file open (the platforms tell it one way or the other).
bool HeldOpenError(DWORD error);

// What a prune does with the files it finds: they stay (and keep their
// folders), or they are deleted first.
enum class PruneFiles { kKeep, kDelete };

// Removes every empty folder below `path`, and `path` itself when it ends
// up empty; with PruneFiles::kDelete the files are deleted first. True when
// the folder itself was removed.
bool PruneFolderTree(const Text& path, PruneFiles files);

// Reads a whole file, byte for byte.
bool ReadFileContent(const Text& path, std::string& content);

// Creates (or replaces) a file with exactly `content`, opened exclusively
// and written through to disk; false unless every byte was written.
bool WriteFileContent(const Text& path, std::string_view content);

// Puts the complete file `replacement` in the place of `target` (which
// may be absent). The target is only ever replaced by the complete new
// file and is never lost: on failure it stays as it was (or, should even
// putting it back fail, under a "ST~" name beside it). The NT family does
// it in one step; the Windows 95 family has no MoveFileExA, so the original
// is set aside there and deleted only once the new file is in place.
// False when the target was not replaced.
[[nodiscard]] bool ReplaceFileWhole(const Text& target, const Text& replacement);

// True when both files can be read and hold the same bytes (compared in
// blocks of 30000 bytes).
bool FilesHaveSameBytes(const Text& first, const Text& second);

// What a copy does with a destination file that is already there.
enum class ExistingFile {
    kReplace,  // truncated and written anew
    kKeep,     // left as it is: the copy fails
};

// Copies with LZ expansion (a file compressed by the Windows compression
// tool arrives expanded, any other file as it is). Returns the number of
// bytes written, or a negative LZ error (LZERROR_BADOUTHANDLE for a
// destination that cannot be made, or that is kept). `made` (when given)
// tells whether the destination was opened for writing: with kKeep, whether
// the copy made a new file.
long CopyFileExpanded(const Text& source, const Text& destination, ExistingFile existing = ExistingFile::kReplace,
                      bool* made = nullptr);

// How many names (hard links) the open file has; 0 when it cannot be asked.
DWORD FileNameCount(HANDLE file);

// True when the open file `installed` holds exactly the bytes that
// CopyFileExpanded would write from `source` (expanded when the source is
// LZ-compressed); read from the file's current position, which is expected
// at its start. False when they differ or either cannot be read.
bool HoldsExpandedCopyOf(HANDLE installed, const Text& source);

// A unique new file with the prefix "ST~" in `folder`; empty when it could
// not be made there (a missing or read-only folder).
Text CreateScratchFile(const Text& folder);

// The user's temporary folder, without trailing backslash (but "C:\" stays).
Text TemporaryFolder();

// The folder of the running program, without trailing backslash.
Text ProgramFolder();
Text ProgramPath();

// The Windows and the system folder, without trailing backslash.
Text WindowsFolder();
Text SystemFolder();
Text CurrentFolder();

// Writes the characters without terminator and, when asked, carriage return
// and line feed; nothing for no file; write errors are not reported.
void WriteTextLine(HANDLE file, std::string_view text, bool lineEnd);

// A LineSink over an open file handle.
class FileLineSink : public LineSink {
public:
    explicit FileLineSink(HANDLE file) : file_(file) {}
    void Write(std::string_view text, bool lineEnd) override { WriteTextLine(file_, text, lineEnd); }

private:
    HANDLE file_;
};

}  // namespace quorvex
