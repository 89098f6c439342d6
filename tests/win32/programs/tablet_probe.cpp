// Test helper that runs the tablet detection of the engine in a process of
// its own, set up as the installer sets itself up (the library search
// limited, the file-system redirection off), against the stand-ins of the
// device tree and the Wintab library in the system folder (which Wine loads
// when told to prefer native libraries). Runs each argument in turn and
// appends one line per argument to "probe.txt" beside itself:
//   usb           usb=<instance id of the node found, or 0> loaded=<1 when
//                 Cfgmgr32.dll stays loaded>
//   wintab        wintab=0|1
//   port:N        port:N=0|1  (the serial probe of COMN)
//   attached      attached=0|1 cursor=kept|changed
//   kind          kind=0|1|2 cursor=kept|changed
//   reenumerate:show|quiet   reenumerate=0|1
//   stop:K        stop:K ms=<milliseconds StopClientProgram took>
//   time-kind     time-kind=<kind> ms=<milliseconds DetectTabletKind took,
//                 the configuration manager already loaded>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/system_libraries.h"
#include "core/startup.h"
#include "device/client_program.h"
#include "device/configuration_manager.h"
#include "device/device_reenumeration.h"
#include "device/serial_probe.h"
#include "device/tablet_detection.h"
#include "device/usb_tablet_search.h"
#include "device/wintab_query.h"

using namespace quorvex;

namespace {

std::string Beside(const char* name)
{
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    return std::string(path, slash ? static_cast<size_t>(slash + 1 - path) : 0) + name;
}

double Milliseconds(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Detection shows the wait cursor; whether the cursor of before is back.
const char* CursorAfter(HCURSOR before)
{
    return GetCursor() == before ? "kept" : "changed";
}

std::string Run(const std::string& command)
{
    char line[512];
    if (command == "usb") {
        DeviceInstance node = FindUsbTablet();
        char id[256] = "0";
        if (node != 0) {
            const DeviceTreeFunctions* cm = LoadedDeviceTreeFunctions();
            if (cm == nullptr || cm->deviceId(node, id, sizeof id, 0) != 0)
                std::strcpy(id, "?");
        }
        std::snprintf(line, sizeof line, "usb=%s loaded=%d", id, GetModuleHandleA("Cfgmgr32.dll") != nullptr ? 1 : 0);
    }
    else if (command == "wintab")
        std::snprintf(line, sizeof line, "wintab=%d", QueryWintabTablet() ? 1 : 0);
    else if (command.compare(0, 5, "port:") == 0) {
        int port = std::atoi(command.c_str() + 5);
        std::snprintf(line, sizeof line, "%s=%d", command.c_str(), ProbeSerialTablet(port) ? 1 : 0);
    }
    else if (command == "attached" || command == "kind") {
        HCURSOR before = LoadCursorA(nullptr, IDC_CROSS);
        SetCursor(before);
        int result = command == "kind" ? static_cast<int>(DetectTabletKind()) : (DetectAttachedTablet() ? 1 : 0);
        std::snprintf(line, sizeof line, "%s=%d cursor=%s", command.c_str(), result, CursorAfter(before));
    }
    else if (command.compare(0, 12, "reenumerate:") == 0) {
        DeviceMessages messages = command == "reenumerate:quiet" ? DeviceMessages::kQuiet : DeviceMessages::kShow;
        std::snprintf(line, sizeof line, "reenumerate=%d", ReenumerateDevices(messages) ? 1 : 0);
    }
    else if (command.compare(0, 5, "stop:") == 0) {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        StopClientProgram(static_cast<TabletKind>(std::atoi(command.c_str() + 5)));
        std::snprintf(line, sizeof line, "%s ms=%.0f", command.c_str(), Milliseconds(start));
    }
    else if (command == "time-kind") {
        // The configuration manager is loaded once per run: not timed.
        (void)LoadedDeviceTreeFunctions();
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        TabletKind kind = DetectTabletKind();
        std::snprintf(line, sizeof line, "time-kind=%d ms=%.1f", static_cast<int>(kind), Milliseconds(start));
    }
    else
        std::snprintf(line, sizeof line, "unknown %s", command.c_str());
    return line;
}

}  // namespace

int main(int argc, char** argv)
{
    RestrictLibrarySearch();
    SwitchRedirectionOff();
    std::string out = Beside("probe.txt");
    for (int i = 1; i < argc; ++i) {
        std::string result = Run(argv[i]);
        FILE* file = std::fopen(out.c_str(), "ab");
        if (file == nullptr)
            return 1;
        std::fprintf(file, "%s\n", result.c_str());
        std::fclose(file);
    }
    return 0;
}
