#pragma once
// The keys of an install item's own section (DefInstall, SpaceNeeded, the
// programs to run, the libraries to register, ...), the CopyFolder value of
// its file section, and the item-section part of its uninstall record.
// Portable.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/lines.h"
#include "base/tablet_kind.h"
#include "base/text.h"

namespace quorvex {

// The tables of programs and libraries have eight slots; a slot is free
// while its name is empty and the tables are used up to the first free one.
constexpr int kItemSlots = 8;

struct ProgramSlot {
    Text name;  // a destination file name of one of the item's file entries
    bool wait = false;
    bool silent = false;
};

struct LibrarySlot {
    Text name;
    bool silent = false;
};

struct ItemSettings {
    bool selected = true;     // DefInstall
    bool selectable = true;   // ConInsll
    int32_t spaceNeeded = 0;  // SpaceNeeded, kilobytes
    bool restartAfterInstall = false;  // RestartWindows and RebootSystem
    bool restartAfterRemoval = false;  // URestartWindows
    bool removeOemClass = false;       // DeleteOemClass
    Text oemClassName;
    TabletKind tabletKind = kTabletNone;  // DeviceType
    ProgramSlot installBefore[kItemSlots];
    ProgramSlot installAfter[kItemSlots];
    ProgramSlot removeBefore[kItemSlots];
    ProgramSlot removeAfter[kItemSlots];
    LibrarySlot libraries[kItemSlots];
};

// Number of filled slots from the first one up to the first free one.
int FilledSlots(const ProgramSlot (&slots)[kItemSlots]);
int FilledSlots(const LibrarySlot (&slots)[kItemSlots]);

// Handles one line of the item section; unknown keys are ignored (false).
bool ReadItemKeyLine(std::string_view line, ItemSettings& settings);

// The keys of the item section, as the table spells them.
std::vector<std::string_view> ItemKeyNames();

// The shape of a key's value (base/fields.h); empty for a key the section
// does not know.
std::string_view ItemKeyShape(std::string_view key);

// The value of a "CopyFolder" line of a file section:
// disk "-" source directory ":" pattern "," destination directory "," rest.
struct CopyFolderValue {
    int32_t diskNumber = 0;
    int32_t sourceDirectoryNumber = 0;
    Text pattern;
    int32_t destinationDirectoryNumber = 0;
    Text rest;  // the flag fields of a file line, copied unchanged
};

// The longest pattern the expansion accepts.
constexpr size_t kMaxCopyFolderPattern = 31;

// True when the line is a "CopyFolder" key line, with its value.
bool IsCopyFolderLine(std::string_view line, std::string_view& value);

// False when the pattern is empty or longer than its limit.
bool ParseCopyFolderValue(std::string_view value, CopyFolderValue& copyFolder);

// The item-section part of an uninstall record: only what removal needs
// (the restart, the OEM class, the libraries and the removal programs).
// Nothing at all for an item without an item section.
void WriteItemSectionRecord(LineSink& sink, const Text& sectionName, const ItemSettings& settings);

}  // namespace quorvex
