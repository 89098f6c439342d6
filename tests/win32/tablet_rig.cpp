#include "win32/tablet_rig.h"

#include <windows.h>

#include "win32/support.h"

namespace test {

void PlaceStandin(const std::string& folder, const char* variant, const char* name)
{
    std::string from = BuildDir() + "\\tests\\standins\\" + variant + ".dll";
    // FALSE lets the copy replace a file of that name already in the folder.
    CopyFileA(from.c_str(), (folder + "\\" + name).c_str(), FALSE);
}

void PlaceTabletClients(const std::string& folder)
{
    for (const char* name : {"Halcord.EXE", "Vontrel.EXE"})
        CopyFileA(ProgramPath("tablet_client").c_str(), (folder + "\\" + name).c_str(), FALSE);
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    WriteFileBytes(path, text);
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    if (!FileExistsAt(path))
        return lines;
    std::string text = ReadFileBytes(path);
    std::string line;
    // Carriage returns are dropped, so a file written with CRLF reads like one with LF: "a\r\nb"
    // gives {"a", "b"}, and "a\n\n" gives {"a", ""}.
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        }
        else if (c != '\r')
            line += c;
    }
    // Text after the last line feed still counts as a line; an empty file gives no lines.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

namespace {

const char* const kOverriddenPrograms[] = {"Quorvex.exe", "tablet_probe.exe"};

std::string OverridesKey(const char* program)
{
    return std::string("Software\\Wine\\AppDefaults\\") + program + "\\DllOverrides";
}

}  // namespace

DllOverrides::DllOverrides()
{
    for (const char* program : kOverriddenPrograms) {
        HKEY key = nullptr;
        // A key that cannot be created skips that program and leaves the other one's overrides in
        // place.
        if (RegCreateKeyExA(HKEY_CURRENT_USER, OverridesKey(program).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            continue;
        for (const char* library : {"cfgmgr32", "wintab32"})
            RegSetValueExA(key, library, 0, REG_SZ, reinterpret_cast<const BYTE*>("native"), 7);
        RegCloseKey(key);
    }
}

DllOverrides::~DllOverrides()
{
    for (const char* program : kOverriddenPrograms) {
        // RegDeleteKeyA removes only a key without subkeys, so DllOverrides must go before its
        // parent AppDefaults\<program> key.
        RegDeleteKeyA(HKEY_CURRENT_USER, OverridesKey(program).c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, (std::string("Software\\Wine\\AppDefaults\\") + program).c_str());
    }
}

}  // namespace test
