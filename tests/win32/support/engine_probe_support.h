#pragma once
// Runs the engine_probe helper with Wine reporting a given Windows version
// to it (the version of the test program itself stays as it is).

#include <string>

namespace test {

// `wineVersion` is a name of Wine's version setting ("win98", "winxp", ...).
// Returns the probe's exit code: 0 true, 1 false, negative when it could
// not run.
int RunEngineProbe(const std::string& wineVersion, const std::string& arguments);

}  // namespace test
