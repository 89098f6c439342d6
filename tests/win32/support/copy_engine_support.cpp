/*
 * Helpers for the copy engine tests. CopyMedium makes a scratch folder holding a source and a
 * destination subfolder, and binds parsed file lines to them. The free functions reach the build's
 * fixtures, copy files, read the pending-rename registry value and split it into deletions, count
 * the files that match a pattern, and wait for a file to appear.
 */
#include "win32/support/copy_engine_support.h"

#include "win32/support/registry_scope.h"

using namespace quorvex;

namespace test {

CopyMedium::CopyMedium()
{
    // root_ is declared before the three entries, so it is built first and its path is ready when
    // the body runs.
    disk_.number = 1;
    disk_.text = "Driver Disk 1";
    source_.number = 1;
    source_.path = Text(root_.Path() + "\\Disk1");
    destination_.number = 1;
    destination_.path = Text(root_.Path() + "\\Installed Files");
    CreateDirectoryA(source_.path.c_str(), nullptr);
    CreateDirectoryA(destination_.path.c_str(), nullptr);
}

CopyMedium::~CopyMedium() = default;

FileEntry CopyMedium::Entry(const char* line)
{
    FileEntry entry = ParseFileLine(line);
    // The entry keeps pointers into this medium, so it must not outlive it; copying is deleted for
    // the class, which keeps those addresses fixed.
    entry.disk = &disk_;
    entry.source = &source_;
    entry.destination = &destination_;
    return entry;
}

std::string FixturePath(const char* name)
{
    return BuildDir() + "\\tests\\fixtures\\" + name;
}

std::string ReadFixture(const char* name)
{
    return ReadFileBytes(FixturePath(name));
}

void CopyInto(const std::string& from, const std::string& to)
{
    // FALSE lets the copy overwrite an existing `to`; a failed copy is not reported.
    CopyFileA(from.c_str(), to.c_str(), FALSE);
}

std::string PendingRenames()
{
    DWORD type = 0;
    std::string bytes;
    ReadRegistryValue(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                      "PendingFileRenameOperations", type, bytes);
    return bytes;
}

std::vector<std::string> PendingDeletions()
{
    std::string bytes = PendingRenames();
    std::vector<std::string> texts;
    // Splits at each zero byte, and a run of zeros yields empty texts: "a\0\0b\0\0" gives "a", "",
    // "b", "".
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\0', at);
        if (end == std::string::npos)
            end = bytes.size();
        texts.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> deletions;
    for (size_t i = 0; i + 1 < texts.size(); i += 2) {
        if (!texts[i].empty() && texts[i + 1].empty())
            deletions.push_back(texts[i].rfind("\\??\\", 0) == 0 ? texts[i].substr(4) : texts[i]);
    }
    return deletions;
}

int CountFiles(const std::string& pattern)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do {
        // Folders that match the pattern are not counted; with no match at all the function has
        // already returned 0.
        count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

bool WaitForFile(const std::string& path, DWORD timeoutMs)
{
    return WaitUntil([&] { return FileExistsAt(path); }, timeoutMs);
}

}  // namespace test
