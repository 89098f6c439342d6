// The system's libraries by their full paths in the system folder of the
// process's width, whatever the file-system redirection says.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "base/system_libraries.h"
#include "win32/support/tablet_rig.h"

using namespace quorvex;

namespace {

// The folder of this process's libraries as the platform names it: the
// 32-bit system folder for a 32-bit process on a 64-bit Windows.
std::string ExpectedLibraryFolder()
{
    using IsWow64 = BOOL(WINAPI*)(HANDLE, PBOOL);
    using Wow64Folder = UINT(WINAPI*)(LPSTR, UINT);
    HMODULE kernel = GetModuleHandleA("kernel32");
    auto isWow64 = reinterpret_cast<IsWow64>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
    BOOL wow64 = FALSE;
    char path[MAX_PATH + 1] = {};
    if (isWow64 != nullptr && isWow64(GetCurrentProcess(), &wow64) && wow64) {
        auto folder =
            reinterpret_cast<Wow64Folder>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetSystemWow64DirectoryA")));
        return std::string(path, folder(path, MAX_PATH));
    }
    return std::string(path, GetSystemDirectoryA(path, MAX_PATH));
}

std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH + 1] = {};
    return std::string(path, GetModuleFileNameA(module, path, MAX_PATH));
}

TEST(SystemLibraries, PathsLieInTheLibraryFolderOfTheProcessWidth)
{
    // The redirection off, as the installer runs: the library folder must
    // not follow it.
    test::RedirectionScope redirection(test::Redirection::kOff);
    const std::string folder = ExpectedLibraryFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(SystemLibraryFolder().str(), folder);
    for (const char* name : {"version.dll", "lz32.dll", "comctl32.dll", "WINTAB32.DLL"})
        EXPECT_EQ(SystemLibraryPath(name).str(), folder + "\\" + name) << name;
}

TEST(SystemLibraries, KeptLibrariesAreLoadedFromTheSystemFolderOnce)
{
    test::RedirectionScope redirection(test::Redirection::kOff);
    const std::string folder = ExpectedLibraryFolder();
    for (const char* name : {kVersionLibrary, kExpansionLibrary, kCommonControlsLibrary}) {
        HMODULE module = KeptSystemLibrary(name);
        ASSERT_NE(module, nullptr) << name;
        EXPECT_EQ(lstrcmpiA(ModulePath(module).c_str(), (folder + "\\" + name).c_str()), 0)
            << name << ": " << ModulePath(module);
        EXPECT_EQ(KeptSystemLibrary(name), module) << name;
    }
    // A function of a kept library is the one its module exports.
    EXPECT_EQ(reinterpret_cast<void*>(FindLibraryFunction<FARPROC>(kVersionLibrary, "VerQueryValueA")),
              reinterpret_cast<void*>(GetProcAddress(KeptSystemLibrary(kVersionLibrary), "VerQueryValueA")));
    EXPECT_EQ(FindLibraryFunction<FARPROC>(kVersionLibrary, "NoSuchFunction"), nullptr);
    EXPECT_EQ(KeptSystemLibrary("quorvex-no-such-library.dll"), nullptr);
    EXPECT_FALSE(LoadSystemLibrary("quorvex-no-such-library.dll").IsLoaded());
}

}  // namespace
