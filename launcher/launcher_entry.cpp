// Program entry of the autorun launcher.
#include <windows.h>
#include <objbase.h>

#include "launcher_window.h"

namespace {

// Libraries are looked for in the system folder only where the running
// Windows offers it (SetDefaultDllDirectories, from Windows 8, and on 7 and
// Vista with their update); else the current folder is taken out of the
// search (SetDllDirectoryA, from XP Service Pack 1). Both are looked up by
// name, so that the menu still starts on the oldest systems. The menu lies
// on a medium or in a download folder beside anything, and a library found
// there by its bare name would run in the user's session.
void RestrictLibrarySearch()
{
    constexpr DWORD kSearchSystemFolderOnly = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
    using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
    using SetDirectory = BOOL(WINAPI*)(LPCSTR);
    HMODULE kernel = GetModuleHandleA("kernel32");
    if (kernel == nullptr)
        return;
    auto setDefault = reinterpret_cast<SetDefaultDirectories>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (setDefault != nullptr && setDefault(kSearchSystemFolderOnly))
        return;
    auto setDirectory =
        reinterpret_cast<SetDirectory>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryA")));
    if (setDirectory != nullptr)
        setDirectory("");
}

// The OLE picture loader wants COM on this thread for the whole run.
class ComScope {
public:
    ComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComScope()
    {
        if (initialised_)
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Before anything could load a library by name.
    RestrictLibrarySearch();
    ComScope com;
    return launcher::RunLauncher(instance);
}
