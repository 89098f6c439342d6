/*
 * Builds command lines as text only: a quoted program path with its argument, or the quoted
 * regsvr32 path with its switches and the quoted library path. Nothing here starts a program.
 */
#include "ops/action_commands.h"

namespace quorvex {

const char* ProgramArgument(ActionWay way, ActionDisplay display)
{
    const bool silent = display == ActionDisplay::kSilent;
    if (way == ActionWay::kRemoving)
        return silent ? " /SRemoved" : " /Removed";
    return silent ? " /SInstall" : " /Install";
}

Text ProgramCommandLine(const Text& folder, const Text& programName, const char* argument)
{
    Text line("\"");
    line.Append(JoinPath(folder, programName.view()).view());
    line.Append("\"");
    // A null argument adds nothing, leaving only the quoted path.
    line.Append(std::string_view(argument ? argument : ""));
    return line;
}

Text LibraryRegistrationCommand(const Text& systemFolder, const Text& libraryPath, ActionDisplay display,
                                LibraryStep step)
{
    Text line("\"");
    line.Append(JoinPath(systemFolder, "regsvr32.exe").view());
    line.Append("\"");
    // The switches come as /s then /u, before the library. Silent unregistering gives
    // "...\regsvr32.exe" /s /u "lib".
    if (display == ActionDisplay::kSilent)
        line.Append(" /s");
    if (step == LibraryStep::kUnregister)
        line.Append(" /u");
    line.Append(" \"");
    line.Append(libraryPath.view());
    line.Append("\"");
    return line;
}

}  // namespace quorvex
