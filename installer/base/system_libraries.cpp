#include "base/system_libraries.h"

#include <string>
#include <vector>

#include "base/system_functions.h"

namespace quorvex {

namespace {

// LOAD_LIBRARY_SEARCH_SYSTEM32: the headers of the oldest targets do not
// declare it.
constexpr DWORD kSearchSystemFolderOnly = 0x00000800;

bool RunsUnderWow64()
{
    using IsWow64 = BOOL(WINAPI*)(HANDLE, PBOOL);
    auto isWow64 = FindSystemFunction<IsWow64>("kernel32", "IsWow64Process");
    BOOL wow64 = FALSE;
    return isWow64 != nullptr && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

Text FolderFrom(UINT(WINAPI* read)(LPSTR, UINT))
{
    char path[MAX_PATH + 1] = {};
    UINT length = read(path, MAX_PATH);
    return Text(path, length <= MAX_PATH ? length : 0);
}

struct KeptLibrary {
    std::string name;
    HMODULE module;
};

// Never let go: the functions found in them are called until the process
// ends, window classes of the common controls included.
std::vector<KeptLibrary>& KeptLibraries()
{
    static std::vector<KeptLibrary> kept;
    return kept;
}

}  // namespace

void RestrictLibrarySearch()
{
    using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
    using SetDirectory = BOOL(WINAPI*)(LPCSTR);
    auto setDefault = FindSystemFunction<SetDefaultDirectories>("kernel32", "SetDefaultDllDirectories");
    if (setDefault != nullptr && setDefault(kSearchSystemFolderOnly))
        return;
    // An empty folder takes the current folder out of the search order; the
    // program's own folder stays in it, which is why nothing is loaded by a
    // bare name.
    auto setDirectory = FindSystemFunction<SetDirectory>("kernel32", "SetDllDirectoryA");
    if (setDirectory != nullptr)
        setDirectory("");
}

Text SystemLibraryFolder()
{
    using Wow64Folder = UINT(WINAPI*)(LPSTR, UINT);
    if (RunsUnderWow64()) {
        // Present wherever IsWow64Process reports a 32-bit process on a
        // 64-bit Windows.
        auto wow64Folder = FindSystemFunction<Wow64Folder>("kernel32", "GetSystemWow64DirectoryA");
        return wow64Folder != nullptr ? FolderFrom(wow64Folder) : Text();
    }
    return FolderFrom(GetSystemDirectoryA);
}

Text SystemLibraryPath(const char* name)
{
    Text folder = SystemLibraryFolder();
    return folder.IsEmpty() ? Text() : JoinPath(folder, name);
}

LibraryHandle LoadSystemLibrary(const char* name)
{
    Text path = SystemLibraryPath(name);
    if (path.IsEmpty())
        return LibraryHandle();
    return LibraryHandle(LoadLibraryA(path.c_str()));
}

HMODULE KeptSystemLibrary(const char* name)
{
    for (const KeptLibrary& kept : KeptLibraries()) {
        if (lstrcmpiA(kept.name.c_str(), name) == 0)
            return kept.module;
    }
    LibraryHandle loaded = LoadSystemLibrary(name);
    if (!loaded.IsLoaded())
        return nullptr;
    HMODULE module = loaded.Release();
    KeptLibraries().push_back({name, module});
    return module;
}

}  // namespace quorvex
