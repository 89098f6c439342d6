#include "ops/action_commands.h"

namespace quorvex {

const char* ProgramArgument(bool removing, bool silent)
{
    if (removing)
        return silent ? " /SRemoved" : " /Removed";
    return silent ? " /SInstall" : " /Install";
}

Text ProgramCommandLine(const Text& folder, const Text& programName, const char* argument)
{
    Text line("\"");
    line.Append(JoinPath(folder, programName.view()).view());
    line.Append("\"");
    line.Append(std::string_view(argument ? argument : ""));
    return line;
}

Text LibraryRegistrationCommand(const Text& systemFolder, const Text& libraryPath, bool silent, bool unregister)
{
    Text line("\"");
    line.Append(JoinPath(systemFolder, "regsvr32.exe").view());
    line.Append("\"");
    if (silent)
        line.Append(" /s");
    if (unregister)
        line.Append(" /u");
    line.Append(" \"");
    line.Append(libraryPath.view());
    line.Append("\"");
    return line;
}

}  // namespace quorvex
