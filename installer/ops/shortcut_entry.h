#pragma once
// One shortcut line of an install item: a shell link to one of the item's
// installed files, in the program group, on the desktop or in a start-up
// folder. The line form and the path decisions are portable
// (shortcut_line.cpp); making and removing links is Windows code
// (shortcut_entry.cpp).

#include <cstdint>
#include <string_view>

#include "base/text.h"

namespace quorvex {

// Notes each change before it is made (ops/change_journal.h).
class ChangeJournal;

// Where a link goes: 0 or more the program group; the negative values name
// the folders below. Any other negative value makes no link.
enum ShortcutLocation : int32_t {
    kShortcutNone = -1,
    kShortcutStartup = -2,
    kShortcutDesktop = -3,
    kShortcutCommonStartup = -4,
    kShortcutCommonDesktop = -5,
};

struct ShortcutEntry {
    Text targetName;  // destination file name of one of the item's file entries
    Text title;       // the link's file name without extension, and its description
    int32_t location = 0;

    // The bound target, set when the item's files are bound: the installed
    // folder of the item's file entry whose destination name equals the
    // target name (it is filled in once that file has been copied, hence a
    // pointer that sees the later value), and that entry's destination file
    // name. A null folder means no file entry matched: the shortcut is
    // skipped.
    const Text* targetFolder = nullptr;
    Text targetFile;

    // Parses "target name,title,location". Never fails.
    static ShortcutEntry Parse(std::string_view line);

    // The line written into the uninstall record.
    Text RecordLine() const;

    // The title is used as a file name: one that holds a path separator or
    // a character no file name may hold, or is "." or "..", would place the
    // link elsewhere and is refused. The title is read in the code page of
    // the given lead bytes (a double-byte "ソ" ends in a backslash byte).
    bool HasPlainTitle(const LeadBytes& leadBytes) const;

    // The shell special folder of the location; 0 for the program group,
    // -1 when the location makes no link.
    int SpecialFolderOfLocation() const;
};

// The link file: the folder joined with the title, followed by ".LNK".
Text ShortcutLinkPath(const Text& folder, const Text& title);

// The all-users program group is used when the group is marked common and
// the system has all-users folders (NT 4.0 and later).
bool UsesCommonGroup(bool groupMarkedCommon, unsigned windowsVersionCode);

// The programs folder of the Start menu (of all users with `common`) joined
// with the group name; empty when the shell has no such folder.
Text ProgramGroupFolder(const Text& groupName, bool common);

// Makes sure the program group folder is there, creating it (and announcing
// it to the shell) when it is not. False when it can be neither entered nor
// created.
[[nodiscard]] bool MakeProgramGroup(const Text& groupFolder, ChangeJournal& journal);

// Creates a shell link: target path, description, working folder and, when
// given, arguments; saved under the link path and announced to the shell.
// Null texts are left unset. False when the link object cannot be made or
// saved.
[[nodiscard]] bool CreateShellLink(const char* linkPath, const char* targetPath, const char* description,
                                   const char* workingFolder, const char* arguments);

// Creates one shortcut at its location (the group folder for locations 0
// and up). A shortcut without a
// bound target, or whose target has not been installed, makes no link and
// succeeds.
bool CreateShortcut(const ShortcutEntry& entry, const Text& groupFolder, ChangeJournal& journal);

// The link file a shortcut makes at its location; empty when it makes
// none.
Text ShortcutLinkOf(const ShortcutEntry& entry, const Text& groupFolder);

// Deletes the shortcut's link file if it is there; false only when it is
// there and cannot be deleted.
bool RemoveShortcut(const ShortcutEntry& entry, const Text& groupFolder);

}  // namespace quorvex
