#include "device/client_program.h"

#include <windows.h>

#include <vector>

#include "base/files.h"
#include "base/handles.h"

namespace quorvex {

void StopClientProgram(TabletKind tabletKind)
{
    const char* program = nullptr;
    if (tabletKind == kTabletUsb)
        program = "Halcord.EXE";
    else if (tabletKind == kTabletSerial)
        program = "Vontrel.EXE";
    else
        return;
    // The system folder as the installer installs to it: with the
    // redirection off, the real one, also for a 32-bit installer.
    const Text path = JoinPath(SystemFolder(), program);
    const Text command = Text("\"") + path + "\" /StopClient";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    std::vector<char> line(command.c_str(), command.c_str() + command.view().size() + 1);
    if (!path.IsEmpty() && CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        UniqueHandle processHandle(process.hProcess);
        UniqueHandle threadHandle(process.hThread);
    }
    // The client needs the time to let go of the driver files.
    Sleep(2000);
}

}  // namespace quorvex
