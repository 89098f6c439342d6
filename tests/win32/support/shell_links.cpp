/*
 * Loads a link file through the shell's link object and its persist-file interface, then copies
 * four of the link's strings into LinkInfo.
 */
#include "win32/support/shell_links.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

namespace test {

LinkInfo ReadLink(const std::string& path)
{
    LinkInfo info;
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return info;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        WCHAR wide[MAX_PATH] = {};
        // The persist interface takes a wide path, so the ANSI path is converted through the ANSI
        // code page.
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
        if (SUCCEEDED(file->Load(wide, STGM_READ))) {
            info.loaded = true;
            char buffer[1024] = {};
            // SLGP_RAWPATH asks for the target as stored, without expanding environment strings.
            link->GetPath(buffer, sizeof buffer, nullptr, SLGP_RAWPATH);
            info.target = buffer;
            // Each buffer is reset before the next getter, so a getter that fails leaves an empty
            // field rather than the previous one.
            buffer[0] = '\0';
            link->GetWorkingDirectory(buffer, sizeof buffer);
            info.workingFolder = buffer;
            buffer[0] = '\0';
            link->GetDescription(buffer, sizeof buffer);
            info.description = buffer;
            buffer[0] = '\0';
            link->GetArguments(buffer, sizeof buffer);
            info.arguments = buffer;
        }
        file->Release();
    }
    link->Release();
    return info;
}

}  // namespace test
