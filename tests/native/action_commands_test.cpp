/*
 * Checks the command strings built for item actions. These are the argument word picked by
 * direction and silence, the program command line with its path quoted, and the regsvr32 line that
 * registers or unregisters a library.
 */
#include <gtest/gtest.h>

#include "ops/action_commands.h"

using namespace quorvex;

TEST(ActionCommands, ArgumentsByDirectionAndSilence)
{
    // Each argument begins with a blank, so it can be appended straight after a quoted program
    // path, as the next test does.
    EXPECT_STREQ(ProgramArgument(ActionWay::kInstalling, ActionDisplay::kShown), " /Install");
    EXPECT_STREQ(ProgramArgument(ActionWay::kInstalling, ActionDisplay::kSilent), " /SInstall");
    EXPECT_STREQ(ProgramArgument(ActionWay::kRemoving, ActionDisplay::kShown), " /Removed");
    EXPECT_STREQ(ProgramArgument(ActionWay::kRemoving, ActionDisplay::kSilent), " /SRemoved");
}

TEST(ActionCommands, ProgramPathIsQuotedArgumentsFollow)
{
    EXPECT_EQ(ProgramCommandLine(Text("C:\\Program Files\\Tool"), Text("Setup Helper.exe"), " /SInstall").str(),
              "\"C:\\Program Files\\Tool\\Setup Helper.exe\" /SInstall");
    // A folder that already ends in a backslash gets no second one: "C:\\" and "a.exe" give
    // "C:\\a.exe".
    EXPECT_EQ(ProgramCommandLine(Text("C:\\"), Text("a.exe"), " /Removed").str(), "\"C:\\a.exe\" /Removed");
}

TEST(ActionCommands, LibraryRegistrationRunsRegsvr32FromTheSystemFolder)
{
    const Text system("C:\\windows\\system32");
    const Text library("C:\\Program Files\\Tool\\ink.dll");
    // regsvr32 is taken from the given system folder and quoted. When both switches appear, /s
    // comes before /u, and the quoted library path always comes last.
    EXPECT_EQ(LibraryRegistrationCommand(system, library, ActionDisplay::kShown, LibraryStep::kRegister).str(),
              "\"C:\\windows\\system32\\regsvr32.exe\" \"C:\\Program Files\\Tool\\ink.dll\"");
    EXPECT_EQ(LibraryRegistrationCommand(system, library, ActionDisplay::kSilent, LibraryStep::kRegister).str(),
              "\"C:\\windows\\system32\\regsvr32.exe\" /s \"C:\\Program Files\\Tool\\ink.dll\"");
    EXPECT_EQ(LibraryRegistrationCommand(system, library, ActionDisplay::kSilent, LibraryStep::kUnregister).str(),
              "\"C:\\windows\\system32\\regsvr32.exe\" /s /u \"C:\\Program Files\\Tool\\ink.dll\"");
    EXPECT_EQ(LibraryRegistrationCommand(system, library, ActionDisplay::kShown, LibraryStep::kUnregister).str(),
              "\"C:\\windows\\system32\\regsvr32.exe\" /u \"C:\\Program Files\\Tool\\ink.dll\"");
}
