#include "base/files.h"

#include <lzexpand.h>

#include <cstring>
#include <memory>

#include "base/links.h"
#include "base/system_functions.h"
#include "base/system_lead_bytes.h"
#include "base/system_libraries.h"
#include "base/windows_version.h"

namespace quorvex {

namespace {

// Puts the current folder back as it was when the scope began.
class CurrentFolderScope {
public:
    CurrentFolderScope()
    {
        DWORD length = GetCurrentDirectoryA(sizeof previous_, previous_);
        saved_ = length > 0 && length < sizeof previous_;
    }
    ~CurrentFolderScope()
    {
        if (saved_)
            SetCurrentDirectoryA(previous_);
    }
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

private:
    char previous_[MAX_PATH + 1];
    bool saved_ = false;
};

}  // namespace

Text TrimmedFolderPath(const Text& path)
{
    // Separators are characters of their own: the second byte of a
    // double-byte character ("ソ" is 83 5C in code page 932) ends no folder.
    Text trimmed = path;
    size_t slash = FindLastCharacter(trimmed.view(), '\\', SystemLeadBytes());
    while (trimmed.Length() > 1 && slash == trimmed.Length() - 1) {
        trimmed = trimmed.Left(slash);
        slash = FindLastCharacter(trimmed.view(), '\\', SystemLeadBytes());
    }
    return trimmed;
}

Text ParentFolderPath(const Text& folder)
{
    size_t slash = FindLastCharacter(folder.view(), '\\', SystemLeadBytes());
    if (slash == std::string_view::npos || slash == 0)
        return Text();
    return folder.Left(slash);
}

bool IsFolderTreeRoot(const Text& folder)
{
    // A drive root ("C:") or a UNC server part needs no creation.
    return folder.Length() == 2 && folder[1] == ':';
}

bool CreateFolderTree(const Text& path)
{
    if (path.IsEmpty())
        return false;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    Text trimmed = TrimmedFolderPath(path);
    Text parent = ParentFolderPath(trimmed);
    if (!parent.IsEmpty() && !IsFolderTreeRoot(parent) && !CreateFolderTree(parent))
        return false;
    if (CreateDirectoryA(trimmed.c_str(), nullptr))
        return true;
    attributes = GetFileAttributesA(trimmed.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileCanBeRead(const Text& path)
{
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsValid();
}

bool FilePresent(const Text& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

Text ShortPathOf(const Text& path)
{
    if (path.IsEmpty())
        return path;
    char shortPath[MAX_PATH + 1] = {};
    DWORD length = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
    if (length == 0 || length >= sizeof shortPath)
        return path;
    return Text(shortPath, length);
}

bool SamePath(const Text& first, const Text& second)
{
    return first.EqualsNoCase(second.view()) || ShortPathOf(first).EqualsNoCase(ShortPathOf(second).view());
}

bool PathLiesIn(const Text& path, const Text& folder)
{
    return IsPathInFolder(path.view(), folder.view()) ||
           IsPathInFolder(ShortPathOf(path).view(), ShortPathOf(folder).view());
}

bool FolderExists(const Text& path)
{
    if (path.IsEmpty())
        return false;
    // A folder counts as there when it can be entered (a folder without
    // the right to pass through is not), so it is made current for a moment.
    CurrentFolderScope restore;
    return SetCurrentDirectoryA(path.c_str()) != FALSE;
}

namespace {

// Deletes a file that is no link, on a path known to have none.
bool DeleteFileBehindNoLink(const Text& path)
{
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileA(path.c_str()) != FALSE;
}

}  // namespace

bool DeleteFileForced(const Text& path)
{
    if (PathGoesThroughLink(FolderOf(path))) {
        SetLastError(ERROR_CANT_ACCESS_FILE);
        return false;
    }
    // A link itself goes as it is: its attributes would be set on the file
    // it points to.
    if (IsLink(path))
        return DeleteFileA(path.c_str()) != FALSE;
    return DeleteFileBehindNoLink(path);
}

bool HeldOpenError(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

namespace {

// PruneFolderTree below a folder whose path holds no link: what the search
// finds in it is a link itself or not, so the path is not walked again.
bool PruneBelowNoLink(const Text& path, PruneFiles files)
{
    if (!SetCurrentDirectoryA(path.c_str()))
        return true;
    {
        WIN32_FIND_DATAA found;
        FindHandle search(FindFirstFileA(JoinPath(path, "*.*").c_str(), &found));
        if (search.IsValid()) {
            do {
                Text full = Text::Format("%s\\%s", path.c_str(), found.cFileName);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                    continue;  // a link keeps its folder, and what it points to stays
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    if (found.cFileName[0] != '.') {
                        PruneBelowNoLink(full, files);
                        SetCurrentDirectoryA(path.c_str());
                    }
                } else if (files == PruneFiles::kDelete) {
                    DeleteFileBehindNoLink(full);
                }
            } while (FindNextFileA(search.Get(), &found));
        }
    }
    // A folder cannot be removed while it is current.
    SetCurrentDirectoryA("\\");
    return RemoveDirectoryA(path.c_str()) != FALSE;
}

}  // namespace

bool PruneFolderTree(const Text& path, PruneFiles files)
{
    // A link is left as it is: what it points to is not the tree's.
    if (PathGoesThroughLink(path))
        return false;
    return PruneBelowNoLink(path, files);
}

bool ReadFileContent(const Text& path, std::string& content)
{
    content.clear();
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    char buffer[16384];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr))
            return false;
        if (read == 0)
            return true;
        content.append(buffer, read);
    }
}

bool WriteFileContent(const Text& path, std::string_view content)
{
    UniqueHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return false;
    size_t done = 0;
    while (done < content.size()) {
        DWORD chunk = static_cast<DWORD>(content.size() - done > 0x100000 ? 0x100000 : content.size() - done);
        DWORD written = 0;
        if (!WriteFile(file.Get(), content.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return FlushFileBuffers(file.Get()) != FALSE;
}

namespace {

// The block of the copies and comparisons: large enough that a file of a
// few hundred kilobytes takes a handful of reads, each a call into the
// system that costs more than the bytes it moves.
constexpr DWORD kBlock = 64 * 1024;

// Reads until `length` bytes are there or the file ends; false on an error.
bool ReadBlock(HANDLE file, char* buffer, DWORD length, DWORD& got)
{
    got = 0;
    while (got < length) {
        DWORD read = 0;
        if (!ReadFile(file, buffer + got, length - got, &read, nullptr))
            return false;
        if (read == 0)
            return true;
        got += read;
    }
    return true;
}

// Compares two streams block by block, each read by `read(buffer, length,
// got)` (false on an error; `got` below `length` only at the end): true
// when they end together with the same bytes.
template <typename First, typename Second>
bool SameBlocks(First readFirst, Second readSecond)
{
    std::unique_ptr<char[]> first(new char[kBlock]);
    std::unique_ptr<char[]> second(new char[kBlock]);
    for (;;) {
        DWORD firstLength = 0;
        DWORD secondLength = 0;
        if (!readFirst(first.get(), kBlock, firstLength) || !readSecond(second.get(), kBlock, secondLength))
            return false;
        if (firstLength != secondLength || std::memcmp(first.get(), second.get(), firstLength) != 0)
            return false;
        if (firstLength == 0)
            return true;
    }
}

// A reader of an open file for SameBlocks.
auto BlocksOf(HANDLE file)
{
    return [file](char* buffer, DWORD length, DWORD& got) { return ReadBlock(file, buffer, length, got); };
}

}  // namespace

bool FilesHaveSameBytes(const Text& first, const Text& second)
{
    UniqueHandle a(CreateFileA(first.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    UniqueHandle b(CreateFileA(second.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!a || !b)
        return false;
    return SameBlocks(BlocksOf(a.Get()), BlocksOf(b.Get()));
}

namespace {
// The expansion functions come from the system folder's "lz32.dll", loaded
// at the first copy (base/system_libraries.h); without it nothing is read.
INT ExpansionInit(HFILE file)
{
    auto init = FindLibraryFunction<decltype(&LZInit)>(kExpansionLibrary, "LZInit");
    return init != nullptr ? init(file) : LZERROR_BADINHANDLE;
}

// Owns an LZ file handle.
class LzFile {
public:
    explicit LzFile(INT handle) : handle_(handle) {}
    ~LzFile()
    {
        if (handle_ < 0)
            return;
        auto close = FindLibraryFunction<decltype(&LZClose)>(kExpansionLibrary, "LZClose");
        if (close != nullptr)
            close(handle_);
    }
    LzFile(const LzFile&) = delete;
    LzFile& operator=(const LzFile&) = delete;
    INT Get() const { return handle_; }
    bool IsOpen() const { return handle_ >= 0; }

private:
    INT handle_;
};

INT ExpansionRead(INT source, char* buffer, INT length)
{
    auto read = FindLibraryFunction<decltype(&LZRead)>(kExpansionLibrary, "LZRead");
    return read != nullptr ? read(source, buffer, length) : LZERROR_BADINHANDLE;
}

LONG ExpansionSeek(INT source, LONG offset, INT origin)
{
    auto seek = FindLibraryFunction<decltype(&LZSeek)>(kExpansionLibrary, "LZSeek");
    return seek != nullptr ? seek(source, offset, origin) : LZERROR_BADINHANDLE;
}

// Opens `path` for reading (`flags`: CreateFileA's) through LZInit, which
// expands a compressed file and hands a plain one back as it is: the LZ
// handle, or a negative LZ error. For a plain file `plain` is its handle
// (which the LZ handle is then too), else null. LZInit takes the file over:
// LZClose closes it.
INT OpenExpanded(const Text& path, DWORD flags, HANDLE& plain)
{
    plain = nullptr;
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, flags, nullptr));
    if (!file)
        return LZERROR_BADINHANDLE;
    const INT expanded = ExpansionInit(static_cast<HFILE>(reinterpret_cast<INT_PTR>(file.Get())));
    if (expanded < 0)
        return expanded;
    if (static_cast<INT_PTR>(expanded) == reinterpret_cast<INT_PTR>(file.Get()))
        plain = file.Get();
    file.Release();
    return expanded;
}

// A reader for SameBlocks and CopyBlocks of a source opened by
// OpenExpanded: the expanded bytes of a compressed file, or the bytes of a
// plain one (`plain`, else null). Both in whole blocks: LZCopy would read
// and write in pieces of a thousand bytes, a call into the system each.
auto ExpandedBlocksOf(INT expanded, HANDLE plain)
{
    return [expanded, plain](char* buffer, DWORD length, DWORD& got) {
        if (plain != nullptr)
            return ReadBlock(plain, buffer, length, got);
        const INT read = ExpansionRead(expanded, buffer, static_cast<INT>(length));
        got = read < 0 ? 0 : static_cast<DWORD>(read);
        return read >= 0;
    };
}

// Writes everything `read` gives to `destination`; the bytes written, or an
// LZ error like LZCopy's.
template <typename Reader>
long CopyBlocks(Reader read, HANDLE destination)
{
    // Not zeroed: every byte written has been read first.
    std::unique_ptr<char[]> buffer(new char[kBlock]);
    long total = 0;
    for (;;) {
        DWORD got = 0;
        if (!read(buffer.get(), kBlock, got))
            return LZERROR_READ;
        if (got == 0)
            return total;
        DWORD written = 0;
        if (!WriteFile(destination, buffer.get(), got, &written, nullptr) || written != got)
            return LZERROR_WRITE;
        total += static_cast<long>(written);
    }
}
}  // namespace

long CopyFileExpanded(const Text& source, const Text& destination, ExistingFile existing, bool* made)
{
    if (made != nullptr)
        *made = false;
    // Both files are opened here rather than by LZOpenFileA: that one falls
    // back to the name with its last character replaced by "_" when a file
    // cannot be opened, so a destination in use would quietly be written
    // as a stray "name.ex_" instead. CreateFileA also has no 128-character
    // path limit.
    // A destination that must be new is tried first: where one is there
    // (every file of a re-installation) the source is then not opened for
    // nothing. One made for a source that cannot be read goes again.
    UniqueHandle destinationFile;
    if (existing == ExistingFile::kKeep) {
        destinationFile = UniqueHandle(
            CreateFileA(destination.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!destinationFile)
            return LZERROR_BADOUTHANDLE;
    }
    const auto unmake = [&] {
        if (existing == ExistingFile::kKeep) {
            destinationFile = UniqueHandle();
            DeleteFileA(destination.c_str());
        }
    };
    HANDLE plainSource = nullptr;
    LzFile in(OpenExpanded(source, FILE_ATTRIBUTE_NORMAL, plainSource));
    if (!in.IsOpen()) {
        unmake();
        return in.Get();
    }
    if (existing == ExistingFile::kReplace) {
        destinationFile = UniqueHandle(
            CreateFileA(destination.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!destinationFile)
            return LZERROR_BADOUTHANDLE;
    }
    if (made != nullptr)
        *made = true;
    return CopyBlocks(ExpandedBlocksOf(in.Get(), plainSource), destinationFile.Get());
}


DWORD FileNameCount(HANDLE file)
{
    // The standard information holds the count alone. The whole file
    // information also names the volume's serial number, which Wine asks
    // its mount manager for: a round trip of milliseconds per file. The
    // function came with Windows Vista; older systems answer the long way.
    struct StandardInformation {
        LARGE_INTEGER allocationSize;
        LARGE_INTEGER endOfFile;
        DWORD numberOfLinks;
        BOOLEAN deletePending;
        BOOLEAN directory;
    };
    constexpr int kFileStandardInfo = 1;
    using InformationFunction = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD);
    static const auto askInformation =
        FindSystemFunction<InformationFunction>("kernel32", "GetFileInformationByHandleEx");
    if (askInformation != nullptr) {
        StandardInformation standard{};
        return askInformation(file, kFileStandardInfo, &standard, sizeof standard) ? standard.numberOfLinks : 0;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(file, &information) ? information.nNumberOfLinks : 0;
}

bool HoldsExpandedCopyOf(HANDLE installed, const Text& source)
{
    HANDLE plainSource = nullptr;
    LzFile in(OpenExpanded(source, FILE_FLAG_SEQUENTIAL_SCAN, plainSource));
    if (!in.IsOpen())
        return false;
    // The lengths first: a file of another length is told apart without
    // reading it (the compressed format's header holds the expanded length).
    const DWORD installedLength = GetFileSize(installed, nullptr);
    LONG sourceLength = 0;
    if (plainSource != nullptr) {
        DWORD length = GetFileSize(plainSource, nullptr);
        sourceLength = length == INVALID_FILE_SIZE ? -1 : static_cast<LONG>(length);
    } else {
        sourceLength = ExpansionSeek(in.Get(), 0, FILE_END);
        if (sourceLength < 0 || ExpansionSeek(in.Get(), 0, FILE_BEGIN) != 0)
            return false;
    }
    if (installedLength == INVALID_FILE_SIZE || sourceLength < 0 ||
        installedLength != static_cast<DWORD>(sourceLength))
        return false;
    return SameBlocks(ExpandedBlocksOf(in.Get(), plainSource), BlocksOf(installed));
}

Text CreateScratchFile(const Text& folder)
{
    char name[MAX_PATH + 1] = {};
    if (GetTempFileNameA(folder.c_str(), "ST~", 0, name) == 0)
        return Text();
    // Wine returns a name even when the file could not be created (a
    // read-only folder): only a file that is there counts.
    if (!FilePresent(Text(name)))
        return Text();
    return Text(name);
}

bool ReplaceFileWhole(const Text& target, const Text& replacement)
{
    if (IsNtFamily(WindowsVersionCode())) {
        return MoveFileExA(replacement.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    if (!FilePresent(target))
        return MoveFileA(replacement.c_str(), target.c_str()) != FALSE;
    // A unique name beside the original, in the same folder, so that setting
    // it aside is a rename; MoveFileA does not replace, so only the name is
    // kept.
    Text aside = CreateScratchFile(FolderOf(target));
    if (aside.IsEmpty() || !DeleteFileForced(aside))
        return false;
    if (!MoveFileA(target.c_str(), aside.c_str()))
        return false;
    if (!MoveFileA(replacement.c_str(), target.c_str())) {
        MoveFileA(aside.c_str(), target.c_str());
        return false;
    }
    DeleteFileForced(aside);
    return true;
}

Text TemporaryFolder()
{
    char path[MAX_PATH + 1] = {};
    DWORD length = GetTempPathA(MAX_PATH, path);
    if (length == 0 || length > MAX_PATH)
        return Text();
    Text folder(path, length);
    if (length > 3 && folder[length - 1] == '\\')
        folder = folder.Left(length - 1);
    return folder;
}

Text ProgramPath()
{
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return Text(path, length);
}

Text ProgramFolder()
{
    return FolderOf(ProgramPath());
}

Text WindowsFolder()
{
    char path[MAX_PATH + 1] = {};
    UINT length = GetWindowsDirectoryA(path, MAX_PATH);
    return Text(path, length <= MAX_PATH ? length : 0);
}

Text SystemFolder()
{
    char path[MAX_PATH + 1] = {};
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    return Text(path, length <= MAX_PATH ? length : 0);
}

Text CurrentFolder()
{
    char path[MAX_PATH + 1] = {};
    DWORD length = GetCurrentDirectoryA(sizeof path, path);
    return Text(path, length < sizeof path ? length : 0);
}

void WriteTextLine(HANDLE file, std::string_view text, bool lineEnd)
{
    if (file == nullptr || file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    if (!text.empty())
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    if (lineEnd)
        WriteFile(file, "\r\n", 2, &written, nullptr);
}

}  // namespace quorvex
