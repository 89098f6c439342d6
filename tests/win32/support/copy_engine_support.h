#pragma once
// A small medium for the copy engine tests: a source and a destination
// folder bound to a file entry, and the fixtures the build makes.

#include <windows.h>

#include <string>
#include <vector>

#include "ops/file_entry.h"
#include "win32/support/support.h"

namespace test {

using namespace quorvex;

class CopyMedium {
public:
    CopyMedium();
    ~CopyMedium();
    CopyMedium(const CopyMedium&) = delete;
    CopyMedium& operator=(const CopyMedium&) = delete;

    // A file entry of `line` bound to this medium's disk and folders.
    FileEntry Entry(const char* line);
    std::string Source(const std::string& name) const { return source_.path.str() + "\\" + name; }
    std::string Destination(const std::string& name) const { return destination_.path.str() + "\\" + name; }
    DirectoryEntry& SourceFolder() { return source_; }
    DirectoryEntry& DestinationFolder() { return destination_; }
    // The processor the copies are made for (0 x86 unless set).
    WORD NativeArchitecture() const { return architecture_; }
    void SetNativeArchitecture(WORD architecture) { architecture_ = architecture; }

private:
    ScratchFolder root_{"copy"};
    DirectoryEntry disk_;
    DirectoryEntry source_;
    DirectoryEntry destination_;
    WORD architecture_ = 0;
};

// Files the build makes for these tests (tests\fixtures: "packed.txt" and
// its compressed form "packed.txt_", "version_two.exe_") and the programs
// of tests\programs.
std::string FixturePath(const char* name);
std::string ReadFixture(const char* name);
void CopyInto(const std::string& from, const std::string& to);

// The system's list of renames at the next restart, as "\??\path" texts
// ("!" marks replacements) separated by zeros.
std::string PendingRenames();
// The files of that list that are deleted then (a source without a
// target), as plain paths.
std::vector<std::string> PendingDeletions();

// The number of files matching a pattern such as "folder\\ST~*".
int CountFiles(const std::string& pattern);

// Waits up to `timeoutMs` (stretched, see Stretched) for a file to appear.
bool WaitForFile(const std::string& path, DWORD timeoutMs);

}  // namespace test
