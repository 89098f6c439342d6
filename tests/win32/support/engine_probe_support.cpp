#include "win32/support/engine_probe_support.h"

#include "win32/support/registry_scope.h"
#include "win32/support/support.h"

namespace test {

// Writes a Version value under Wine's per-program defaults key for engine_probe.exe, then runs the
// probe from the build's programs and waits up to 20 seconds for its result.
int RunEngineProbe(const std::string& wineVersion, const std::string& arguments)
{
    ScopedRegistryKey version(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\engine_probe.exe");
    version.SetString("Version", wineVersion);
    return RunAndWait("\"" + ProgramPath("engine_probe") + "\" " + arguments, 20000);
}

}  // namespace test
