#pragma once
// How an install or uninstall run ends: the program's exit code and, as a
// decision of its own, whether the user agreed to restart the computer. (Exit
// code 1 also means that the command line could not be used.)

namespace quorvex {

struct RunOutcome {
    int exitCode = 0;
    bool restart = false;
};

}  // namespace quorvex
