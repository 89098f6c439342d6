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

// True when the file can be opened for reading with read sharing.
bool FileCanBeRead(const Text& path);

// True when a file (not a folder) of that path exists; it is not opened.
bool FilePresent(const Text& path);

// The platform's short (8.3) form of an existing path; the path itself
// when there is none.
Text ShortPathOf(const Text& path);

// True when the folder exists: it is made current and the previous current
// folder is restored.
bool FolderExists(const Text& path);

// Sets the attributes to normal, then deletes the file.
bool DeleteFileForced(const Text& path);

// Removes every empty folder below `path`, and `path` itself when it ends
// up empty; with `deleteFiles` the files are deleted first. True when the
// folder itself was removed.
bool PruneFolderTree(const Text& path, bool deleteFiles);

// Reads a whole file, byte for byte.
bool ReadFileContent(const Text& path, std::string& content);

// Creates (or replaces) a file with exactly `content`, opened exclusively
// and written through to disk; false unless every byte was written.
bool WriteFileContent(const Text& path, std::string_view content);

// True when both files can be read and hold the same bytes (compared in
// blocks of 30000 bytes).
bool FilesHaveSameBytes(const Text& first, const Text& second);

// Copies with LZ expansion (a file compressed by the Windows compression
// tool arrives expanded, any other file as it is). Returns the number of
// bytes written, or a negative LZ error.
long CopyFileExpanded(const Text& source, const Text& destination);

// A unique new file with the prefix "ST~" in `folder`; empty on failure.
Text CreateScratchFile(const Text& folder);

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
