/*
 * Resolves "%name%" folder macros to folders on Windows. ExpandFolderName splits the text and
 * MacroFolder picks the folder for the classified kind. The Windows and system folders come
 * directly. Program Files, the word processor's install root and App Paths entries are read from
 * HKEY_LOCAL_MACHINE. The found folder is then prefixed to the macro's rest. SpecialFolderPath
 * separately turns a shell folder id into a file system path.
 */
#include "ops/folder_macros.h"

#include <shlobj.h>

#include "base/files.h"
#include "base/registry.h"
#include "base/shell_items.h"
#include "base/system_lead_bytes.h"
#include "ops/folder_macro_text.h"

namespace quorvex {

namespace {

constexpr size_t kPathValueLimit = 256;
constexpr size_t kProgramFilesLimit = 512;

bool AppPathFolder(const Text& program, Text& folder)
{
    // The argument becomes part of a key path: a name with separators would
    // read another application's (or any other) key.
    if (!IsPlainProgramName(program.view(), SystemLeadBytes()))
        return false;
    RegistryKey key = OpenRegistryKey(
        HKEY_LOCAL_MACHINE, JoinPath("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths", program.view()), false);
    if (!key)
        return false;
    // The Path value wins; without it the key's default value, the program's full path, is cut to
    // its folder, e.g. C:\Tools\tool.exe gives C:\Tools.
    if (!ReadStringValue(key.Get(), "Path", folder, kPathValueLimit)) {
        Text programPath;
        folder = ReadStringValue(key.Get(), nullptr, programPath, kPathValueLimit) ? ProgramFolderOfPath(programPath, SystemLeadBytes())
                                                                                   : Text();
    }
    return !folder.IsEmpty();
}

bool ProgramFilesFolder(Text& folder)
{
    RegistryKey key = OpenRegistryKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", false);
    return key && ReadStringValue(key.Get(), "ProgramFilesDir", folder, kProgramFilesLimit) && !folder.IsEmpty();
}

bool WordInstallRoot(Text& folder)
{
    // The first version whose key has a Path value decides, even if unquoting leaves it empty:
    // older versions are then not tried.
    for (const char* version : kWordVersions) {
        RegistryKey key = OpenRegistryKey(
            HKEY_LOCAL_MACHINE, Text::Format("Software\\Microsoft\\Office\\%s\\Word\\InstallRoot", version), false);
        Text value;
        if (key && ReadStringValue(key.Get(), "Path", value, kPathValueLimit)) {
            folder = UnquoteInstallRoot(value);
            return !folder.IsEmpty();
        }
    }
    return false;
}

bool MacroFolder(const FolderMacro& macro, Text& folder)
{
    switch (ClassifyFolderMacro(macro)) {
    case FolderMacroKind::kWindows:
        folder = WindowsFolder();
        return !folder.IsEmpty();
    case FolderMacroKind::kSystem:
        folder = SystemFolder();
        return !folder.IsEmpty();
    // Always true: System32 is joined to the Windows folder without looking either up.
    case FolderMacroKind::kSystem32:
        folder = JoinPath(WindowsFolder(), "System32");
        return true;
    case FolderMacroKind::kProgramFiles:
        return ProgramFilesFolder(folder);
    case FolderMacroKind::kOfficeWord:
        return WordInstallRoot(folder);
    case FolderMacroKind::kAppPath:
        return AppPathFolder(macro.argument, folder);
    case FolderMacroKind::kUnknown:
        break;
    }
    return false;
}

}  // namespace

bool ExpandFolderName(const Text& text, Text& expanded)
{
    expanded = Text();
    // A text not starting with "%" passes through unchanged and counts as expanded.
    if (text[0] != '%') {
        expanded = text;
        return true;
    }
    FolderMacro macro;
    Text folder;
    if (!SplitFolderMacro(text.view(), macro) || !MacroFolder(macro, folder))
        return false;
    // With a Windows folder of C:\Windows, "%Windows%\Fonts" gives C:\Windows\Fonts: the rest
    // keeps its own backslash.
    expanded = folder + macro.rest;
    return true;
}

Text SpecialFolderPath(int id)
{
    ShellItemList list;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, id, list.Receive())) || list.Get() == nullptr)
        return Text();
    // The conversion writes at most MAX_PATH characters; the larger buffer
    // is the historical size.
    char path[512] = {};
    // A folder with no file system path, such as a virtual shell folder, fails here and gives an
    // empty text.
    if (!SHGetPathFromIDListA(list.Get(), path))
        return Text();
    return Text(path);
}

}  // namespace quorvex
