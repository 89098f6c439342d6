#include "item_actions.h"

#include <shellapi.h>

namespace launcher {

void RunItemAction(const ItemSettings& item, HWND owner, const std::string& launcherFolder)
{
    switch (item.action) {
    case ItemAction::ExecuteFile: {
        const std::string folder = ItemFolder(launcherFolder, item.path);
        // Through the shell, never CreateProcess: the installer's manifest
        // requires elevation, which only the shell asks for (a plain process
        // start fails with error 740). The shell reports failures itself
        // where it can; the menu stays.
        ShellExecuteA(owner, "open", item.exe.c_str(), item.parameters.empty() ? nullptr : item.parameters.c_str(),
                      folder.c_str(), SW_SHOW);
        break;
    }
    case ItemAction::Exit:
        PostMessageA(owner, WM_CLOSE, 0, 0);
        break;
    case ItemAction::OpenTarget:
        ShellExecuteA(owner, "open", item.target.c_str(), nullptr, nullptr, SW_SHOW);
        break;
    case ItemAction::None:
        break;
    }
}

}  // namespace launcher
