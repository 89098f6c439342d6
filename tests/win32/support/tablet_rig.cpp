#include "win32/support/tablet_rig.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <utility>

#include "win32/standins/standin_files.h"
#include "win32/support/support.h"

namespace test {

void PlaceStandin(const std::string& folder, const char* variant, const char* name)
{
    // CopyFileA with FALSE overwrites a file already there, and a failed copy is not reported.
    std::string from = BuildDir() + "\\tests\\standins\\" + variant + ".dll";
    CopyFileA(from.c_str(), (folder + "\\" + name).c_str(), FALSE);
}

void PlaceTabletClients(const std::string& folder)
{
    // Both names are copies of the one tablet_client program.
    for (const char* name : {"Halcord.EXE", "Vontrel.EXE"})
        CopyFileA(ProgramPath("tablet_client").c_str(), (folder + "\\" + name).c_str(), FALSE);
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    // Every line gets its own line feed, so {"a", "b"} writes "a\nb\n" and an empty list writes an
    // empty file.
    for (const std::string& line : lines)
        text += line + "\n";
    WriteFileBytes(path, text);
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    // A missing file reads as no lines rather than as a failure.
    if (!FileExistsAt(path))
        return lines;
    std::string text = ReadFileBytes(path);
    std::string line;
    for (char c : text) {
        // Carriage returns are dropped, so "a\r\nb" reads as {"a", "b"}, the same as "a\nb";
        // "a\n\n" reads as {"a", ""}.
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        }
        else if (c != '\r')
            line += c;
    }
    // A final line feed adds no empty last line; only text after the last line feed makes one.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

RedirectionScope::RedirectionScope(Redirection redirection)
{
    // With the redirection left on, off_ stays false and the destructor does nothing.
    if (redirection == Redirection::kOn)
        return;
    // The two functions are looked up by name so the test still runs where kernel32 lacks them;
    // either one missing leaves the redirection as it is.
    HMODULE kernel = GetModuleHandleA("kernel32");
    auto disable = reinterpret_cast<Switch>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "Wow64DisableWow64FsRedirection")));
    revert_ = reinterpret_cast<Switch>(reinterpret_cast<void*>(GetProcAddress(kernel, "Wow64RevertWow64FsRedirection")));
    // off_ is true only when switching off succeeded, and only then does the destructor revert
    // with the state the switch saved.
    off_ = disable != nullptr && revert_ != nullptr && disable(&state_);
}

RedirectionScope::~RedirectionScope()
{
    if (off_)
        revert_(state_);
}

namespace {

const char* const kTabletOverridePrograms[] = {"Quorvex.exe", "tablet_probe.exe"};

std::string AppDefaultsKey(const std::string& program)
{
    return "Software\\Wine\\AppDefaults\\" + program;
}

}  // namespace

std::string SystemFolderName()
{
    char path[MAX_PATH + 1] = {};
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    // GetSystemDirectoryA returns the length without the terminator, or the size it would need
    // when the buffer is too small, or 0 on failure; a length above MAX_PATH therefore gives an
    // empty name.
    return std::string(path, length <= MAX_PATH ? length : 0);
}

PlacedFile::PlacedFile(const std::string& source, const std::string& path, Redirection redirection)
    : path_(path), redirection_(redirection)
{
    // A name of its own for each placement: placements of one path nest,
    // and each puts back what it found.
    static int placements = 0;
    // For example "...\\wintab32.dll.aside-1234-1"; the process id and the running count keep
    // nested or repeated placements of one path from sharing a name.
    aside_ = path + ".aside-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++placements);
    // The scope covers both the rename and the copy, so both see the same system folder.
    RedirectionScope scope(redirection_);
    // No file at the path is not an error: nothing is set aside and the destructor has nothing to
    // put back.
    if (FileExistsAt(path_) && !MoveFileA(path_.c_str(), aside_.c_str()))
        ADD_FAILURE() << path_ << " cannot be set aside, error " << GetLastError();
    // TRUE makes the copy fail if the path is still taken, so a failed rename is not followed by
    // writing over the file; an empty source leaves the path empty.
    if (!source.empty() && !CopyFileA(source.c_str(), path_.c_str(), TRUE))
        ADD_FAILURE() << source << " cannot be put in place of " << path_ << ", error " << GetLastError();
}

PlacedFile::~PlacedFile()
{
    RedirectionScope scope(redirection_);
    // Whatever is at the path now goes first, the copy or anything the test wrote, then the file
    // set aside returns; nested placements unwind correctly only when the inner one is destroyed
    // first.
    DeleteFileA(path_.c_str());
    if (FileExistsAt(aside_))
        MoveFileA(aside_.c_str(), path_.c_str());
}

namespace {

// The system's own files are named in lower case; a stand-in takes the
// same name, so that the file put back keeps its name as it was.
std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// A null variant gives an empty source, so the library is only set aside.
SystemStandin::SystemStandin(const char* variant, const char* name)
    : file_(variant != nullptr ? BuildDir() + "\\tests\\standins\\" + variant + ".dll" : std::string(),
            SystemFolderName() + "\\" + LowerCase(name))
{
}

SystemTabletClients::SystemTabletClients()
    : usb_(ProgramPath("tablet_client"), SystemFolderName() + "\\Halcord.EXE", Redirection::kOff),
      serial_(ProgramPath("tablet_client"), SystemFolderName() + "\\Vontrel.EXE", Redirection::kOff)
{
}

EnvironmentScope::EnvironmentScope(const char* name, const std::string& value) : name_(name)
{
    char previous[32768];
    DWORD length = GetEnvironmentVariableA(name, previous, sizeof previous);
    // A value too long for the buffer, or an empty one, counts as none, and the destructor then
    // removes the variable.
    hadValue_ = length > 0 && length < sizeof previous;
    if (hadValue_)
        previous_.assign(previous, length);
    SetEnvironmentVariableA(name, value.c_str());
}

EnvironmentScope::~EnvironmentScope()
{
    // A null value removes the variable.
    SetEnvironmentVariableA(name_.c_str(), hadValue_ ? previous_.c_str() : nullptr);
}

namespace {

std::string PathWithFolderFirst(const std::string& folder)
{
    static char path[32768];
    DWORD length = GetEnvironmentVariableA("PATH", path, sizeof path);
    // For example folder "C:\\p" and PATH "C:\\w" give "C:\\p;C:\\w"; with no PATH readable the
    // folder stands alone.
    return length > 0 && length < sizeof path ? folder + ";" + path : folder;
}

}  // namespace

// folder_ is declared before path_, so the folder exists when its path is read, and PATH is
// restored before the folder is removed.
PathFolder::PathFolder() : path_("PATH", PathWithFolderFirst(folder_.Path())) {}

StandinData::StandinData(const std::string& folder) : variable_(standin::kDataFolderVariable, folder) {}

// The overrides of every program of the prefix.
const char kEveryProgramsOverrides[] = "Software\\Wine\\DllOverrides";

DllOverrides::DllOverrides()
    : DllOverrides(std::vector<std::string>(std::begin(kTabletOverridePrograms), std::end(kTabletOverridePrograms)),
                   {"cfgmgr32", "wintab32"}, "native")
{
}

DllOverrides::DllOverrides(std::vector<std::string> programs, std::vector<std::string> libraries, const char* order)
    : programs_(std::move(programs)), libraries_(std::move(libraries))
{
    if (programs_.empty()) {
        HKEY key = nullptr;
        // Without programs the values go to the key for every program; a key that cannot be made
        // leaves nothing set.
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kEveryProgramsOverrides, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return;
        for (const std::string& library : libraries_)
            RegSetValueExA(key, library.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                           static_cast<DWORD>(lstrlenA(order) + 1));
        RegCloseKey(key);
        return;
    }
    for (const std::string& program : programs_) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, (AppDefaultsKey(program) + "\\DllOverrides").c_str(), 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
            continue;
        for (const std::string& library : libraries_)
            RegSetValueExA(key, library.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                           static_cast<DWORD>(lstrlenA(order) + 1));
        RegCloseKey(key);
    }
}

DllOverrides::~DllOverrides()
{
    if (programs_.empty()) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kEveryProgramsOverrides, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            // Only the values this object set are removed, so other overrides for every program
            // stay.
            for (const std::string& library : libraries_)
                RegDeleteValueA(key, library.c_str());
            RegCloseKey(key);
        }
    }
    for (const std::string& program : programs_) {
        // The subkey goes first because RegDeleteKeyA removes only a key without subkeys.
        RegDeleteKeyA(HKEY_CURRENT_USER, (AppDefaultsKey(program) + "\\DllOverrides").c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, AppDefaultsKey(program).c_str());
    }
}

}  // namespace test
