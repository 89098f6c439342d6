#pragma once
// The text side of well-known folder names ("%Windows%\Fonts",
// "%AppPath:tool.exe%"): splitting, naming and the small value fixes.
// Portable: no Windows headers here.

#include <string_view>
#include <vector>

#include "base/text.h"

namespace quorvex {

enum class FolderMacroKind {
    kUnknown,
    kWindows,
    kSystem,
    kSystem32,
    kProgramFiles,
    kOfficeWord,
    kAppPath,
};

struct FolderMacro {
    Text name;             // between the marks, before any ":"
    Text argument;         // after the ":", empty when there is none
    bool hasArgument = false;
    Text rest;             // after the second mark, appended to the folder
};

// Splits "%name[:argument]%rest". False when the text does not begin with
// "%" or has no second "%".
[[nodiscard]] bool SplitFolderMacro(std::string_view text, FolderMacro& macro);

// Which folder a split name stands for (names compared without regard to
// case). A name with an argument is only ever "AppPath".
FolderMacroKind ClassifyFolderMacro(const FolderMacro& macro);

// The folder names the installer knows, as its table spells them ("AppPath"
// among them, the one that takes an argument).
std::vector<std::string_view> FolderMacroNames();

// An "AppPath" argument names one program file: one registry key below
// "App Paths". Names that would reach another key (separators, "." or
// "..") or no name at all are refused. The name is read in the code page of
// the lead bytes: the second byte of a double-byte character separates
// nothing.
bool IsPlainProgramName(std::string_view name, const LeadBytes& leadBytes);

// The folder of a program path as an "App Paths" default value holds it:
// surrounding double quotes removed, cut at the last backslash (a character
// of its own in the code page of the lead bytes). Empty when the value
// names no folder.
Text ProgramFolderOfPath(const Text& programPath, const LeadBytes& leadBytes);

// The word processor's "InstallRoot" value may be stored in quotes: a
// value ending in a double quote loses its first and last characters.
Text UnquoteInstallRoot(const Text& value);

// Versions of the word processor, newest first.
constexpr const char* kWordVersions[] = {"15.0", "14.0", "13.0", "12.0", "11.0", "10.0", "9.0", "8.0", "7.0"};

}  // namespace quorvex
