#pragma once
// The line form of the change journal: what an installation changed, one
// line per change, written before the change is made so that a run that
// dies leaves every change it made in the journal, and read back to take
// the changes back in reverse order. Portable.
//
// The file starts with the header line "quorvex-journal 1"; every line ends
// with CR LF. A line is a kind word and its fields, separated by tabs; in a
// field '%' and every byte below 0x20 (and 0x7F) are written as %XX, so a
// field holds any bytes (registry data too) and never a tab or line break.
//   folder  PATH                        a folder was made
//   file    PATH                        a new file is being made where none was
//   kept    PATH                        ... after all it was there: not ours
//   backup  PATH  BACKUP                PATH was renamed to BACKUP (replaced or deleted)
//   restart TARGET  TEMPORARY           TEMPORARY replaces TARGET at the next start
//   ini     FILE  SECTION  KEY  -       the key had no value
//   ini     FILE  SECTION  KEY  =TEXT   the key's value was TEXT
//   inisection FILE  SECTION            the section was made
//   regkey  ROOT  KEY                   the key was made, or is taken back whole:
//                                       the values it held are noted before it
//   regvalue ROOT KEY NAME -            the value was not there
//   regvalue ROOT KEY NAME =TYPE DATA   the value had that type (decimal) and data
//   link    PATH                        a shortcut was made
//   group   PATH                        a program group folder was made
//   library PATH                        a library was registered
// ROOT is HKCR, HKCU, HKLM or HKU.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

enum class JournalKind {
    kFolder,
    kFile,
    kKept,
    kBackup,
    kRestart,
    kIni,
    kIniSection,
    kRegistryKey,
    kRegistryValue,
    kLink,
    kGroup,
    kLibrary
};

enum class JournalRoot { kClassesRoot, kCurrentUser, kLocalMachine, kUsers };

struct JournalRecord {
    JournalKind kind = JournalKind::kFolder;
    // The folder, file, link, library, INI file or registry key.
    std::string path;
    // The backup, the temporary file, the INI section or the value name.
    std::string second;
    // The INI key.
    std::string third;
    JournalRoot root = JournalRoot::kLocalMachine;
    // Whether the INI key or registry value had a value before, its type
    // (registry) and its text or data.
    bool hadBefore = false;
    uint32_t type = 0;
    std::string before;
};

bool operator==(const JournalRecord& a, const JournalRecord& b);

// The first line of every journal, CR LF included.
std::string_view JournalHeader();

// One record as its line, CR LF included.
std::string FormatJournalLine(const JournalRecord& record);

// What a journal file holds, as far as it can be read: the records of the
// lines after the header up to the first line that is cut (no line end),
// unreadable or of an unknown kind. `complete` tells whether every byte was
// read; a file without the header gives no records.
struct JournalReading {
    std::vector<JournalRecord> records;
    bool complete = false;
};
JournalReading ParseJournal(std::string_view content);

// The journal's file name for a product: its name with every character a
// file name cannot hold (and blanks and dots at its end) replaced by '_',
// and the ending ".qvj".
std::string JournalFileName(std::string_view productName);

}  // namespace quorvex
