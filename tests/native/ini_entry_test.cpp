/*
 * Table-driven tests cover INI change records. Each record line is parsed into an IniEntry.
 * RecordLine writes it back in canonical form, and the rewrite must parse to the same record.
 * Further tests cover joining a value to a directory path and resolving an INI file name against a
 * folder. Others check whole-word search, add and remove in space-separated lists under several
 * code pages. The last group covers RewriteRepeatedKey, which adds or removes one key=value line
 * in a section and leaves every other byte alone. Each case is plain data, so a new behaviour is a
 * new table row.
 */
#include <gtest/gtest.h>

#include <string>

#include "ops/ini_entry.h"
#include "ops/ini_rewrite.h"

using namespace quorvex;

namespace {

// One row holds the input line, every field Parse must produce, and the exact line RecordLine must
// write back. The record order is file, section, key, number:value, then four Y/N flags.
struct IniLineCase {
    const char* line;
    const char* file;
    const char* section;
    const char* key;
    int32_t directoryNumber;
    const char* value;
    // The four flags in record order. The rows show Y/y and N/n are read without regard to case
    // and always written in upper case.
    bool listWord, repeatedKey, removeFlag, removeNow;
    const char* record;
};

class IniLineTable : public testing::TestWithParam<IniLineCase> {};

// Checks each parsed field and the canonical record. It then parses that record again, so the
// written form must be a fixed point of parse-then-write.
TEST_P(IniLineTable, ParsesAndWritesBack)
{
    const IniLineCase& c = GetParam();
    IniEntry entry = IniEntry::Parse(c.line);
    EXPECT_EQ(entry.file.str(), c.file);
    EXPECT_EQ(entry.section.str(), c.section);
    EXPECT_EQ(entry.key.str(), c.key);
    EXPECT_EQ(entry.directoryNumber, c.directoryNumber);
    EXPECT_EQ(entry.value.str(), c.value);
    EXPECT_EQ(entry.listWord, c.listWord);
    EXPECT_EQ(entry.repeatedKey, c.repeatedKey);
    EXPECT_EQ(entry.removeFlag, c.removeFlag);
    EXPECT_EQ(entry.removeNow, c.removeNow);
    EXPECT_EQ(entry.RecordLine().str(), c.record);
    // For example, the spaced system.ini row is trimmed and upper-cased to
    // "system.ini,386Enh,device,2:pen.386,N,Y,N,Y", and reading that line gives the same line
    // again.
    IniEntry again = IniEntry::Parse(entry.RecordLine().view());
    EXPECT_EQ(again.RecordLine(), entry.RecordLine());
}

// The rows show several rules. Fields are trimmed. Absent flags default to N,N,Y,N, so even an
// empty line writes ",,,0:,N,N,Y,N". The value is split at the first colon only, so "-3:C:\x"
// gives -3 and "C:\x". With no colon, "value,Y" all becomes the number, which reads as 0, and the
// flags keep their defaults. A quoted value keeps its comma and is written back quoted.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniLineTable,
    testing::Values(
        IniLineCase{"win.ini,windows,load,1:pen.exe,Y,N,Y,N", "win.ini", "windows", "load", 1, "pen.exe", true,
                    false, true, false, "win.ini,windows,load,1:pen.exe,Y,N,Y,N"},
        IniLineCase{" system.ini , 386Enh , device , 2:pen.386 , n , y , n , y ", "system.ini", "386Enh", "device",
                    2, "pen.386", false, true, false, true, "system.ini,386Enh,device,2:pen.386,N,Y,N,Y"},
        // Missing fields keep their defaults (remove flag on).
        IniLineCase{"pen.ini,Pen,Speed,0:5", "pen.ini", "Pen", "Speed", 0, "5", false, false, true, false,
                    "pen.ini,Pen,Speed,0:5,N,N,Y,N"},
        IniLineCase{"pen.ini,Pen", "pen.ini", "Pen", "", 0, "", false, false, true, false, "pen.ini,Pen,,0:,N,N,Y,N"},
        IniLineCase{"", "", "", "", 0, "", false, false, true, false, ",,,0:,N,N,Y,N"},
        // Without a colon the whole rest is the number.
        IniLineCase{"pen.ini,Pen,Key,value,Y", "pen.ini", "Pen", "Key", 0, "", false, false, true, false,
                    "pen.ini,Pen,Key,0:,N,N,Y,N"},
        IniLineCase{"pen.ini,Pen,Key,-3:C:\\x,y", "pen.ini", "Pen", "Key", -3, "C:\\x", true, false, true, false,
                    "pen.ini,Pen,Key,-3:C:\\x,Y,N,Y,N"},
        IniLineCase{"pen.ini,Pen,Key,0:\"a,b\",Y", "pen.ini", "Pen", "Key", 0, "a,b", true, false, true, false,
                    "pen.ini,Pen,Key,0:\"a,b\",Y,N,Y,N"}));

// With no directory, ComposedValue is the bare value. With one, it joins the path and the value
// with exactly one backslash: "C:\Pen" gives "C:\Pen\pen.exe", "C:\" gives "C:\pen.exe", and an
// empty path gives "pen.exe". The record keeps "1:pen.exe", the number and not the path.
TEST(IniEntry, ComposedValueAndFilePath)
{
    IniEntry entry = IniEntry::Parse("win.ini,windows,load,1:pen.exe");
    EXPECT_EQ(entry.ComposedValue().str(), "pen.exe");
    DirectoryEntry folder;
    folder.path = "C:\\Pen";
    // The entry only points at folder, so each later change to folder.path shows in the next
    // ComposedValue call without assigning the pointer again.
    entry.directory = &folder;
    EXPECT_EQ(entry.ComposedValue().str(), "C:\\Pen\\pen.exe");
    folder.path = "C:\\";
    EXPECT_EQ(entry.ComposedValue().str(), "C:\\pen.exe");
    folder.path = "";
    EXPECT_EQ(entry.ComposedValue().str(), "pen.exe");
    EXPECT_EQ(entry.RecordLine().str(), "win.ini,windows,load,1:pen.exe,N,N,Y,N");

    // Relative names, including ones with a subfolder, are joined to the given folder.
    // Drive-qualified and UNC paths come back unchanged.
    EXPECT_EQ(IniFilePath("win.ini", "C:\\WINDOWS").str(), "C:\\WINDOWS\\win.ini");
    EXPECT_EQ(IniFilePath("sub\\a.ini", "C:\\WINDOWS").str(), "C:\\WINDOWS\\sub\\a.ini");
    EXPECT_EQ(IniFilePath("D:\\Pen\\a.ini", "C:\\WINDOWS").str(), "D:\\Pen\\a.ini");
    EXPECT_EQ(IniFilePath("\\\\server\\share\\a.ini", "C:\\WINDOWS").str(), "\\\\server\\share\\a.ini");
}

// found is the expected byte offset of the match, or -1 if absent. added and removed are the
// expected lists after AddListWord and RemoveListWord.
struct ListCase {
    const char* list;
    const char* word;
    int found;
    const char* added;
    const char* removed;
    // The code page the list and the word are written in.
    unsigned codePage = 1252;
};

class ListWordTable : public testing::TestWithParam<ListCase> {};

// One lead-byte table, built from the row's code page, goes to all three calls. It decides which
// bytes start a double-byte character, so a trail byte is not folded as if it were an ASCII
// letter.
TEST_P(ListWordTable, AddsAndRemovesWholeWords)
{
    const ListCase& c = GetParam();
    const LeadBytes leadBytes = LeadBytesOfCodePage(c.codePage);
    EXPECT_EQ(FindListWord(c.list, c.word, leadBytes), c.found) << c.list << " / " << c.word;
    EXPECT_EQ(AddListWord(c.list, c.word, leadBytes).str(), c.added) << c.list << " / " << c.word;
    EXPECT_EQ(RemoveListWord(c.list, c.word, leadBytes).str(), c.removed) << c.list << " / " << c.word;
}

// Matching ignores ASCII case and needs whole-word boundaries (space, tab or an end), so
// "mypen.exe" and "pen.exe2" don't match, while a word containing a space can. Add appends with
// one space only when the word is missing, and an empty list just gets the word. Remove deletes
// only the word's bytes and keeps the separators on both sides, e.g. "a.exe PEN.EXE b.exe" becomes
// "a.exe  b.exe" with two spaces. An empty word is never found and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Ini, ListWordTable,
    testing::Values(ListCase{"a.exe b.exe", "pen.exe", -1, "a.exe b.exe pen.exe", "a.exe b.exe"},
                    ListCase{"a.exe PEN.EXE b.exe", "pen.exe", 6, "a.exe PEN.EXE b.exe", "a.exe  b.exe"},
                    ListCase{"pen.exe", "Pen.Exe", 0, "pen.exe", ""},
                    ListCase{"a.exe pen.exe", "pen.exe", 6, "a.exe pen.exe", "a.exe "},
                    // A part of a longer word is not the word.
                    ListCase{"mypen.exe pen.exe2", "pen.exe", -1, "mypen.exe pen.exe2 pen.exe", "mypen.exe pen.exe2"},
                    ListCase{"mypen.exe pen.exe", "pen.exe", 10, "mypen.exe pen.exe", "mypen.exe "},
                    ListCase{"", "pen.exe", -1, "pen.exe", ""},
                    ListCase{"a\tpen.exe\tb", "pen.exe", 2, "a\tpen.exe\tb", "a\t\tb"},
                    ListCase{"C:\\Program Files\\Pen\\p.exe x", "c:\\program files\\pen\\p.exe", 0,
                             "C:\\Program Files\\Pen\\p.exe x", " x"},
                    ListCase{"a b", "", -1, "a b", "a b"},
                    // Japanese (932): "ア" is 83 41 and "ダ" 83 61, one fold of
                    // an ASCII letter apart in their second bytes; they are
                    // different words. Single-byte letters still fold.
                    ListCase{"\x83\x41.exe", "\x83\x61.exe", -1, "\x83\x41.exe \x83\x61.exe", "\x83\x41.exe", 932},
                    ListCase{"\x83\x41.exe", "\x83\x61.exe", 0, "\x83\x41.exe", "", 1252},
                    ListCase{"a.exe \x83\x41.EXE", "\x83\x41.exe", 6, "a.exe \x83\x41.EXE", "a.exe ", 932},
                    // "ソ" (83 5C) and "ポ" (83 7C) inside words.
                    ListCase{"\x83\x5C.exe \x83\x7C.exe", "\x83\x7C.EXE", 7, "\x83\x5C.exe \x83\x7C.exe",
                             "\x83\x5C.exe ", 932},
                    // Chinese (Taiwan, 950): "功" is A5 5C; A5 41 and A5 61 are
                    // two characters that an ASCII fold would make one.
                    ListCase{"\xA5\x5C\xA5\x41", "\xA5\x5C\xA5\x61", -1, "\xA5\x5C\xA5\x41 \xA5\x5C\xA5\x61",
                             "\xA5\x5C\xA5\x41", 950}));

// name labels failures. changes is the expected return value. expected is compared only when a
// change is reported.
struct RewriteCase {
    const char* name;
    std::string content;
    RepeatedLineChange change;
    bool changes;
    std::string expected;
};

class RepeatedKeyTable : public testing::TestWithParam<RewriteCase> {};

TEST_P(RepeatedKeyTable, RewritesOnlyTheLine)
{
    const RewriteCase& c = GetParam();
    // Seeded so that a reported change must replace the string wholly. Text appended to "stale"
    // would fail the equality check.
    std::string rewritten = "stale";
    EXPECT_EQ(RewriteRepeatedKey(c.content, "386Enh", "device", "pen.386", c.change, rewritten), c.changes)
        << c.name;
    if (c.changes) {
        EXPECT_EQ(rewritten, c.expected) << c.name;
    }
}

// A 400-byte filler that makes lines far longer than the short ones, to show long lines pass
// through byte for byte.
const std::string kLong(400, 'L');
using C = RepeatedLineChange;
// Add puts the new line, always ending "\r\n", just after the section's last non-empty line and
// before any blank line. A last line without an ending gets "\r\n" first. The section is found
// ignoring case and the spaces inside brackets. Add reports no change when the same line, ignoring
// case and spaces around "=", is already in that section, when the section or the text is missing,
// or when the text starts with FF FE. Remove deletes only the first matching line and its ending.
// The explicit lengths 16 and 32 keep the embedded NUL in the strings.
INSTANTIATE_TEST_SUITE_P(
    Ini, RepeatedKeyTable,
    testing::Values(
        RewriteCase{"added after the section's last line",
                    "[boot]\r\nshell=x\r\n[386Enh]\r\ndevice=a.386\r\n\r\n[other]\r\nk=v\r\n", C::kAdd, true,
                    "[boot]\r\nshell=x\r\n[386Enh]\r\ndevice=a.386\r\ndevice=pen.386\r\n\r\n[other]\r\nk=v\r\n"},
        RewriteCase{"section at the end without final line end", "[386enh]\r\ndevice=a.386", C::kAdd, true,
                    "[386enh]\r\ndevice=a.386\r\ndevice=pen.386\r\n"},
        RewriteCase{"empty section", "[ 386Enh ]\n[x]\n", C::kAdd, true, "[ 386Enh ]\ndevice=pen.386\r\n[x]\n"},
        RewriteCase{"identical line in other case and spacing", "[386Enh]\r\n  DEVICE = Pen.386 \r\n", C::kAdd,
                    false, ""},
        RewriteCase{"same line in another section only", "[x]\r\ndevice=pen.386\r\n[386Enh]\r\ndevice=a\r\n",
                    C::kAdd, true, "[x]\r\ndevice=pen.386\r\n[386Enh]\r\ndevice=a\r\ndevice=pen.386\r\n"},
        RewriteCase{"no such section", "[boot]\r\ndevice=a\r\n", C::kAdd, false, ""},
        RewriteCase{"long lines kept byte for byte",
                    "[a]\r\nk=" + kLong + "\r\n[386Enh]\n" + kLong + "\ndevice=" + kLong + "\n[b]\r\n" + kLong,
                    C::kAdd, true,
                    "[a]\r\nk=" + kLong + "\r\n[386Enh]\n" + kLong + "\ndevice=" + kLong +
                        "\ndevice=pen.386\r\n[b]\r\n" + kLong},
        RewriteCase{"first matching line removed",
                    "[386Enh]\r\ndevice=a\r\ndevice=pen.386\r\nx=1\r\ndevice=PEN.386\r\n[z]\r\n", C::kRemove, true,
                    "[386Enh]\r\ndevice=a\r\nx=1\r\ndevice=PEN.386\r\n[z]\r\n"},
        RewriteCase{"last line without line end removed", "[386Enh]\r\ndevice=a\r\ndevice=pen.386", C::kRemove,
                    true, "[386Enh]\r\ndevice=a\r\n"},
        RewriteCase{"nothing to remove", "[386Enh]\r\ndevice=a\r\n[z]\r\ndevice=pen.386\r\n", C::kRemove, false,
                    ""},
        RewriteCase{"empty file", "", C::kAdd, false, ""},
        RewriteCase{"UTF-16 file left alone", "\xFF\xFE\n[386Enh]\ndevice=a\n", C::kAdd, false,
                    ""},
        RewriteCase{"binary bytes survive", std::string("[386Enh]\r\nk=\0\xff\r\n", 16) + "[z]\r\n", C::kAdd, true,
                    std::string("[386Enh]\r\nk=\0\xff\r\ndevice=pen.386\r\n", 32) + "[z]\r\n"}));

}  // namespace
