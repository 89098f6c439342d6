#include "device/client_program.h"

#include <windows.h>

#include <vector>

#include "base/handles.h"

namespace quorvex {

void StopClientProgram(TabletKind tabletKind)
{
    const char* command = nullptr;
    if (tabletKind == kTabletUsb)
        command = "Halcord.EXE /StopClient";
    else if (tabletKind == kTabletSerial)
        command = "Vontrel.EXE /StopClient";
    else
        return;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    std::vector<char> line(command, command + lstrlenA(command) + 1);
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        UniqueHandle processHandle(process.hProcess);
        UniqueHandle threadHandle(process.hThread);
    }
    // The client needs the time to let go of the driver files.
    Sleep(2000);
}

}  // namespace quorvex
