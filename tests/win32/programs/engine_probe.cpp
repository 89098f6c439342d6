// Test helper that runs one engine operation in a process of its own, so
// that Wine can report another Windows version to it:
//   engine_probe variant <destination> <source folder>
//   engine_probe rename <target or ""> <temporary>
//   engine_probe ini <apply|revert> <INI entry line>
// Prints the version code and architecture it saw; the exit code is 0 when
// the operation returned true, 1 when false, 2 for a bad command line.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "base/windows_version.h"
#include "core/run_options.h"
#include "core/startup.h"
#include "device/variant_script.h"
#include "ops/change_journal.h"
#include "ops/copy_engine.h"
#include "ops/ini_entry.h"

using namespace quorvex;

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    WORD architecture = FindNativeArchitecture();
    std::printf("version=%u architecture=%u\n", WindowsVersionCode(), architecture);
    std::fflush(stdout);
    bool done = false;
    // The probe stands for one operation, not a run: it keeps no journal.
    ChangeJournal noJournal;
    if (std::strcmp(argv[1], "variant") == 0)
        done = CopyVariantScript(argv[2], argv[3], architecture);
    else if (std::strcmp(argv[1], "rename") == 0)
        done = ReplaceAtRestart(argv[2], argv[3], noJournal);
    else if (std::strcmp(argv[1], "ini") == 0) {
        IniEntry entry = IniEntry::Parse(argv[3]);
        done = std::strcmp(argv[2], "revert") == 0 ? RevertIniEntry(entry, noJournal) : ApplyIniEntry(entry, noJournal);
    }
    else
        return 2;
    return done ? 0 : 1;
}
