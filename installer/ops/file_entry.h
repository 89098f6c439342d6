#pragma once
// One file line of an item: the file it copies at installation and deletes
// at removal, named through the numbered Disks, SrcDirs and DstDirs tables.
// Portable.

#include <cstdint>
#include <string_view>

#include "base/text.h"
#include "base/directory_entry.h"

namespace quorvex {

// Copy mode that always installs through a scratch file replacing the
// target at the next restart.
constexpr int32_t kCopyModeReplaceAtRestart = 5;

// The installer's own file name. A script that installs a file of this name
// installs the program its removal runs from: the uninstall shortcut names
// that copy, and it stays as long as the shortcut does.
constexpr const char kInstallerProgramName[] = "Quorvex.EXE";

struct FileEntry {
    Text displayText;
    int32_t diskNumber = 0;
    int32_t sourceDirectoryNumber = 0;
    Text sourceName;  // may be stored LZ-compressed
    // A negative number -n names SrcDirs entry n.
    int32_t destinationDirectoryNumber = 0;
    Text destinationName;
    bool reserved = false;  // kept and written back only
    bool removeFlag = true;
    int32_t copyMode = 0;

    // Bound after loading; the table entries belong to the script file and
    // outlive the entry. Any of them may be absent.
    const DirectoryEntry* disk = nullptr;
    const DirectoryEntry* source = nullptr;
    const DirectoryEntry* destination = nullptr;
    // The destination folder, once the file has been installed.
    Text installedFolder;
    // Installation: a file of that name was there before the copy (kept as
    // the newer one, or replaced), not made by this run.
    bool foundBefore = false;
    // Removal: the installation counted its use of the file among the
    // machine's shared files; it goes only with the last use.
    bool countedShared = false;
};

// Reads "text,disk-source:name,destination:name,reserved,remove,mode"; each
// field ends at its own delimiter, so a display text may hold "-" and ":".
// Fields missing at the end keep their defaults. Never fails.
FileEntry ParseFileLine(std::string_view line);

// The record form "%s,%d-%d:%s,%d:%s,%c,%c,%d", not cut at any length; the
// display text and the names are quoted where they hold a comma (or begin
// or end with a blank), so that ParseFileLine reads back the same fields.
Text FormatFileLine(const FileEntry& entry);

// The file line that a CopyFolder pattern produces for one found file: the
// name serves as display text, source and destination name; `rest` (the
// flag fields) is copied unchanged.
Text CopyFolderFileLine(std::string_view fileName, int32_t diskNumber, int32_t sourceDirectoryNumber,
                        int32_t destinationDirectoryNumber, std::string_view rest);

}  // namespace quorvex
