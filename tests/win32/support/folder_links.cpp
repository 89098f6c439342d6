/*
 * Makes and removes Unix symbolic links for paths of the prefix. Each Windows path is turned into
 * its Unix path through Wine's exported conversion, /bin/ln or /bin/rm is started through Wine,
 * and success is judged by polling whether the Windows path appears or disappears within ten
 * seconds.
 */
#include "win32/support/folder_links.h"

#include <windows.h>

#include <vector>

#include "win32/support/support.h"

namespace test {

namespace {

// The Unix path of a Windows path of the prefix, through Wine's own call.
std::string UnixPath(const std::string& path)
{
    using ToUnix = char*(CDECL*)(const wchar_t*);
    // The export is looked up at run time, so where it is absent both helpers return false instead
    // of the program failing to load.
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (toUnix == nullptr)
        return std::string();
    std::vector<wchar_t> wide(path.size() + 1);
    // With -1 the terminating zero is converted too; size() + 1 wide characters always suffice,
    // since each wide character comes from at least one byte.
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    char* unix = toUnix(wide.data());
    if (unix == nullptr)
        return std::string();
    std::string result(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

bool Present(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool MakeLink(const std::string& link, const std::string& target)
{
    std::string from = UnixPath(link);
    std::string to = UnixPath(target);
    if (from.empty() || to.empty())
        return false;
    ChildProcess ln("/bin/ln -s \"" + to + "\" \"" + from + "\"");
    // The child's own result is not used: the link counts as made only once the Windows path
    // exists.
    return ln.Started() && WaitUntil([&] { return Present(link); }, 10000);
}

bool RemoveLink(const std::string& link)
{
    std::string path = UnixPath(link);
    if (path.empty())
        return false;
    ChildProcess rm("/bin/rm -f \"" + path + "\"");
    return rm.Started() && WaitUntil([&] { return !Present(link); }, 10000);
}

}  // namespace test
