#pragma once
// The node kinds of the script tree and the kinds of the sections and
// entries read into it, and the order in which a script file's table
// sections are read. Portable: no Windows headers here.

namespace quorvex {

// Node kinds and the kinds of entries addressed through the tree.
enum ScriptKind : int {
    kKindRoot = 2,  // also the kind of the application and item sections
    kKindItem = 3,
    kKindDisk = 4,
    kKindSourceDirectory = 5,
    kKindDestinationDirectory = 6,
    kKindFileEntry = 8,
    kKindShortcutEntry = 9,
    kKindIniEntry = 10,
    kKindReservedFileEntry = 11,
    kKindRegistryEntry = 12,
    kKindRegistryEntryB = 13,  // the same list as 12
    kKindRemoveOnlyFileEntry = 14,
    kKindScriptFile = 10000,
    kKindDirectChild = 10001,  // in a query: the direct child with that number
};

// The table sections of a script file, in the order they are read: the
// items come last, so that their CopyFolder lines find the directory tables.
struct TableSection {
    const char* name;
    ScriptKind kind;
};
constexpr TableSection kScriptTableSections[] = {
    {"Disks", kKindDisk},
    {"DstDirs", kKindDestinationDirectory},
    {"SrcDirs", kKindSourceDirectory},
    {"SetupApps", kKindItem},
};

}  // namespace quorvex
