#pragma once
// The stand-ins of what lies outside the installer for tablet detection: a
// device tree ("Cfgmgr32.dll" answering from "devices.txt"), the tablet
// driver's Wintab library ("WINTAB32.DLL" answering from "wintab.txt") and
// the client programs ("Halcord.EXE", "Vontrel.EXE", which log to
// "clients.log"), copied into the folder of the program under test. Wine
// takes those libraries from the program's folder only when told so: the
// programs are started with DllOverrides alive.

#include <string>
#include <vector>

namespace test {

// Copies stand-in `variant` (a library of tests/standins, e.g. "cfgmgr32" or
// "wintab32_no_close") into `folder` as `name`.
void PlaceStandin(const std::string& folder, const char* variant, const char* name);
// Copies the client stand-in into `folder` as "Halcord.EXE" and "Vontrel.EXE".
void PlaceTabletClients(const std::string& folder);
// Writes lines, each ended with a line feed.
void WriteLines(const std::string& path, const std::vector<std::string>& lines);
// The lines of a file without their ends; none when it is missing.
std::vector<std::string> ReadLines(const std::string& path);

// Makes Wine load "Cfgmgr32.dll" and "WINTAB32.DLL" from the program's
// folder (never its own) for the programs that tests start, for its
// lifetime: the per-program overrides of Wine's registry for Quorvex.exe and
// tablet_probe.exe. (WINEDLLOVERRIDES changed inside a Windows process does
// not reach the programs it starts.)
class DllOverrides {
public:
    DllOverrides();
    ~DllOverrides();
    DllOverrides(const DllOverrides&) = delete;
    DllOverrides& operator=(const DllOverrides&) = delete;
};

}  // namespace test
