/*
 * Holds the text-only rules behind the "%name%" folder macros. SplitFolderMacro cuts a text into
 * name, optional argument and rest. ClassifyFolderMacro looks the name up in the kNamedFolders
 * table. Three helpers check an AppPath program name, take the folder out of an App Paths value
 * and unquote an InstallRoot value. The registry reads that feed them live in folder_macros.cpp.
 */
#include "ops/folder_macro_text.h"

#include "base/name_table.h"

namespace quorvex {

bool SplitFolderMacro(std::string_view text, FolderMacro& macro)
{
    // Reset first, so a false return leaves no fields of an earlier split behind.
    macro = FolderMacro();
    if (text.empty() || text.front() != '%')
        return false;
    // For "%AppPath:tool.exe%\bin" the second mark is at 17, so name is "AppPath", argument
    // "tool.exe" and rest "\bin"; "%%" gives an empty name.
    size_t close = text.find('%', 1);
    if (close == std::string_view::npos)
        return false;
    std::string_view inside = text.substr(1, close - 1);
    size_t colon = inside.find(':');
    // Only the first colon splits, so an argument may itself hold colons.
    if (colon == std::string_view::npos) {
        macro.name = Text(inside);
    } else {
        macro.name = Text(inside.substr(0, colon));
        macro.argument = Text(inside.substr(colon + 1));
        macro.hasArgument = true;
    }
    macro.rest = Text(text.substr(close + 1));
    return true;
}

namespace {

struct NamedFolder {
    const char* name;
    FolderMacroKind kind;
    bool takesArgument;
};

constexpr NamedFolder kNamedFolders[] = {
    {"Windows", FolderMacroKind::kWindows, false},
    {"System", FolderMacroKind::kSystem, false},
    {"System32", FolderMacroKind::kSystem32, false},
    {"OfficeWord", FolderMacroKind::kOfficeWord, false},
    {"Program Files", FolderMacroKind::kProgramFiles, false},
    {"AppPath", FolderMacroKind::kAppPath, true},
};

}  // namespace

FolderMacroKind ClassifyFolderMacro(const FolderMacro& macro)
{
    // "%Windows:x%" and a bare "%AppPath%" both fall to kUnknown below, like a name the table
    // lacks.
    const NamedFolder* row = FindNamedRow(kNamedFolders, macro.name.view());
    // "AppPath" needs its argument, and no other name takes one.
    if (row == nullptr || row->takesArgument != macro.hasArgument)
        return FolderMacroKind::kUnknown;
    return row->kind;
}

std::vector<std::string_view> FolderMacroNames() { return NamesOfRows(kNamedFolders); }

bool IsPlainProgramName(std::string_view name, const LeadBytes& leadBytes)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Stepping by CharLength looks only at single bytes and lead bytes, never at the trail byte of
    // a double-byte character.
    for (size_t at = 0; at < name.size(); at += leadBytes.CharLength(name, at)) {
        // A zero would end the key name early and open its parent.
        const char c = name[at];
        if (c == '\\' || c == '/' || c == '\0')
            return false;
    }
    // Only blanks is no name either.
    for (char c : name) {
        if (!IsBlank(c))
            return true;
    }
    return false;
}

Text ProgramFolderOfPath(const Text& programPath, const LeadBytes& leadBytes)
{
    Text path = programPath.Trimmed();
    // A quoted value keeps only what lies between the quotes, so "\"C:\Tools\tool.exe\" /x"
    // becomes C:\Tools\tool.exe; with no closing quote only the opening one is dropped.
    if (path.Length() >= 2 && path[0] == '"') {
        int close = path.Find('"', 1);
        path = close > 0 ? path.Mid(1, static_cast<size_t>(close) - 1) : path.Mid(1);
    }
    // The backslash itself is cut off: C:\Tools\tool.exe gives C:\Tools, and C:\tool.exe gives
    // just C:.
    const size_t slash = FindLastCharacter(path.view(), '\\', leadBytes);
    return slash == std::string_view::npos ? Text() : path.Left(slash);
}

Text UnquoteInstallRoot(const Text& value)
{
    if (value.Last() != '"')
        return value;
    // A lone double quote yields an empty folder.
    if (value.Length() < 2)
        return Text();
    return value.Mid(1, value.Length() - 2);
}

}  // namespace quorvex
