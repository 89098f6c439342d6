#pragma once
// The stand-ins of what lies outside the installer for tablet detection: a
// device tree ("Cfgmgr32.dll" answering from "devices.txt"), the tablet
// driver's Wintab library ("WINTAB32.DLL" answering from "wintab.txt") and
// the client programs ("Halcord.EXE", "Vontrel.EXE", which log to
// "clients.log"). The installer takes the libraries from the system folder
// of its own width and starts the client programs from the system folder,
// by their full paths, so the stand-ins are put there for the length of a
// test (Wine's own files of those names set aside and put back), and read
// and write their text files in a data folder that the tests name
// (StandinData). Wine takes such a library from the system folder only when
// told to prefer a native one: the programs are started with DllOverrides
// alive.

#include <string>
#include <vector>

#include "win32/support/support.h"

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

// The system folder's name. A program of this test's width takes its
// libraries from there as this process sees it with the file-system
// redirection on (the 32-bit system folder for a 32-bit test on a 64-bit
// Windows); the installer starts the client programs from there with the
// redirection off (the real one).
std::string SystemFolderName();
enum class Redirection { kOn, kOff };

// The redirection of a 32-bit test switched off for one scope when asked;
// nothing where there is none (a 64-bit test).
class RedirectionScope {
public:
    explicit RedirectionScope(Redirection redirection);
    ~RedirectionScope();
    RedirectionScope(const RedirectionScope&) = delete;
    RedirectionScope& operator=(const RedirectionScope&) = delete;

private:
    using Switch = BOOL(WINAPI*)(void*);
    Switch revert_ = nullptr;
    void* state_ = nullptr;
    bool off_ = false;
};

// A file put in place of `path` for the object's lifetime: a file of that
// name is renamed aside first and renamed back afterwards, so that a
// prefix's own file (shared with the template by a hard link) is never
// written into. Placements of one path nest. `source` empty: the file is only set aside. The paths are
// taken with the redirection as given.
class PlacedFile {
public:
    PlacedFile(const std::string& source, const std::string& path, Redirection redirection = Redirection::kOn);
    ~PlacedFile();
    PlacedFile(const PlacedFile&) = delete;
    PlacedFile& operator=(const PlacedFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string aside_;
    Redirection redirection_;
};

// Stand-in `variant` as library `name` in the system folder of this test's
// width; `variant` null: the system's own library of that name is only set
// aside, as on a machine without it.
class SystemStandin {
public:
    SystemStandin(const char* variant, const char* name);
    const std::string& Path() const { return file_.Path(); }

private:
    PlacedFile file_;
};

// The client stand-in as "Halcord.EXE" and "Vontrel.EXE" in the real
// system folder.
class SystemTabletClients {
public:
    SystemTabletClients();

private:
    PlacedFile usb_;
    PlacedFile serial_;
};

// Sets an environment variable of this process, which the programs it
// starts inherit, for the object's lifetime; the previous value (or none)
// afterwards.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const std::string& value);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    std::string name_;
    std::string previous_;
    bool hadValue_;
};

// A new folder put first on the PATH of the programs this test starts, for
// its lifetime.
class PathFolder {
public:
    PathFolder();
    const std::string& Path() const { return folder_.Path(); }

private:
    ScratchFolder folder_{"path"};
    EnvironmentScope path_;
};

// Names `folder` as the stand-ins' data folder (QUORVEX_STANDIN_DATA) for
// the programs this test starts, for its lifetime.
class StandinData {
public:
    explicit StandinData(const std::string& folder);

private:
    EnvironmentScope variable_;
};

// Makes Wine prefer a native library to its own for the programs that tests
// start, for its lifetime: the per-program overrides of Wine's registry
// (HKCU\Software\Wine\AppDefaults\<program>\DllOverrides). WINEDLLOVERRIDES
// changed inside a Windows process does not reach the programs it starts.
// By default "Cfgmgr32.dll" and "WINTAB32.DLL", native only, for
// Quorvex.exe and tablet_probe.exe. Without programs, for every program
// (a program whose name is not known beforehand, such as the removal's
// temporary copy).
class DllOverrides {
public:
    DllOverrides();
    DllOverrides(std::vector<std::string> programs, std::vector<std::string> libraries, const char* order);
    ~DllOverrides();
    DllOverrides(const DllOverrides&) = delete;
    DllOverrides& operator=(const DllOverrides&) = delete;

private:
    std::vector<std::string> programs_;
    std::vector<std::string> libraries_;
};

}  // namespace test
