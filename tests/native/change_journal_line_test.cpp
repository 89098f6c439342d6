/*
 * Journal records for folders, files, links, INI keys and sections, and registry keys and values
 * are turned into one tab-separated line each, ended by CR LF, and read back from text that begins
 * with JournalHeader(). The table test checks each kind both ways: formatting gives the exact
 * line, and parsing header plus line gives one equal record. Reading keeps lines in order and
 * stops at the first line it cannot take whole, dropping everything after it and reporting
 * complete as false; text without the expected header yields no records. JournalFileName turns a
 * product name into a file name ending in ".qvj".
 */
#include <gtest/gtest.h>

#include <string>

#include "ops/change_journal_line.h"

using namespace quorvex;

namespace {

// Fills kind, path and the second field only; second stays empty for kinds that carry one path.
JournalRecord Record(JournalKind kind, std::string path, std::string second = {})
{
    JournalRecord record;
    record.kind = kind;
    record.path = std::move(path);
    record.second = std::move(second);
    return record;
}

// An INI record keeps the file in path, the section in second and the key in third; hadBefore and
// before hold the earlier value.
JournalRecord Ini(std::string file, std::string section, std::string key, bool had, std::string before)
{
    JournalRecord record = Record(JournalKind::kIni, std::move(file), std::move(section));
    record.third = std::move(key);
    record.hadBefore = had;
    record.before = std::move(before);
    return record;
}

// A registry value keeps the key in path and the value name in second, with its earlier type and
// data in type and before.
JournalRecord Value(JournalRoot root, std::string key, std::string name, bool had, uint32_t type, std::string data)
{
    JournalRecord record = Record(JournalKind::kRegistryValue, std::move(key), std::move(name));
    record.root = root;
    record.hadBefore = had;
    record.type = type;
    record.before = std::move(data);
    return record;
}

JournalRecord Key(JournalRoot root, std::string key)
{
    JournalRecord record = Record(JournalKind::kRegistryKey, std::move(key));
    record.root = root;
    return record;
}

struct LineCase {
    JournalRecord record;
    const char* line;
};

class JournalLineTable : public testing::TestWithParam<LineCase> {};

TEST_P(JournalLineTable, WrittenAsTheLineAndReadBackAsTheRecord)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(FormatJournalLine(c.record), c.line);
    // Parsing needs the header in front; without it no record is read, as NoHeaderNoRecords shows.
    JournalReading reading = ParseJournal(std::string(JournalHeader()) + c.line);
    ASSERT_TRUE(reading.complete);
    ASSERT_EQ(reading.records.size(), 1u);
    EXPECT_TRUE(reading.records[0] == c.record) << c.line;
}

// '-' marks a value that was absent and '=' one that was present, followed by its text; tab, CR,
// LF, '%' and zero bytes become %09, %0D, %0A, %25 and %00, while a 0xFF byte is written as is.
// Registry values put the decimal type after '=' and a tab before the data, and roots are written
// HKLM, HKCU, HKCR and HKU.
INSTANTIATE_TEST_SUITE_P(
    Lines, JournalLineTable,
    testing::Values(
        LineCase{Record(JournalKind::kFolder, "C:\\Program Files\\Pen"), "folder\tC:\\Program Files\\Pen\r\n"},
        LineCase{Record(JournalKind::kFile, "C:\\Pen\\a.dll"), "file\tC:\\Pen\\a.dll\r\n"},
        LineCase{Record(JournalKind::kKept, "C:\\Pen\\a.dll"), "kept\tC:\\Pen\\a.dll\r\n"},
        LineCase{Record(JournalKind::kBackup, "C:\\W\\s\\pen.sys", "C:\\W\\s\\QVB1.tmp"),
                 "backup\tC:\\W\\s\\pen.sys\tC:\\W\\s\\QVB1.tmp\r\n"},
        LineCase{Record(JournalKind::kRestart, "C:\\W\\x.dll", "C:\\W\\QV2.tmp"),
                 "restart\tC:\\W\\x.dll\tC:\\W\\QV2.tmp\r\n"},
        LineCase{Record(JournalKind::kLink, "C:\\S\\Pen.lnk"), "link\tC:\\S\\Pen.lnk\r\n"},
        LineCase{Record(JournalKind::kGroup, "C:\\S\\Pen Tablet"), "group\tC:\\S\\Pen Tablet\r\n"},
        LineCase{Record(JournalKind::kLibrary, "C:\\Pen\\pen.ocx"), "library\tC:\\Pen\\pen.ocx\r\n"},
        // A key without a value and one with text that holds the field
        // separator, a line break and the escape character itself.
        LineCase{Ini("C:\\W\\win.ini", "Pen", "Mode", false, ""), "ini\tC:\\W\\win.ini\tPen\tMode\t-\r\n"},
        LineCase{Ini("C:\\W\\win.ini", "Pen", "Mode", true, "a\tb\r\n50%"),
                 "ini\tC:\\W\\win.ini\tPen\tMode\t=a%09b%0D%0A50%25\r\n"},
        // A value that was there but empty is not a value that was not there.
        LineCase{Ini("w.ini", "S", "K", true, ""), "ini\tw.ini\tS\tK\t=\r\n"},
        LineCase{Record(JournalKind::kIniSection, "C:\\W\\pen.ini", "Tablet 2"),
                 "inisection\tC:\\W\\pen.ini\tTablet 2\r\n"},
        LineCase{Key(JournalRoot::kLocalMachine, "Software\\Pen"), "regkey\tHKLM\tSoftware\\Pen\r\n"},
        LineCase{Value(JournalRoot::kCurrentUser, "Software\\Pen", "", false, 0, ""),
                 "regvalue\tHKCU\tSoftware\\Pen\t\t-\r\n"},
        // Binary data: zero bytes and high bytes survive.
        LineCase{Value(JournalRoot::kClassesRoot, "SetupExt\\Pen", "Data", true, 3, std::string("\x00\xFF%A", 4)),
                 "regvalue\tHKCR\tSetupExt\\Pen\tData\t=3\t%00\xFF%25A\r\n"},
        LineCase{Value(JournalRoot::kUsers, "K", "V", true, 4294967295u, "x"),
                 "regvalue\tHKU\tK\tV\t=4294967295\tx\r\n"}));

TEST(JournalReading, ReadsEveryLineInOrder)
{
    std::string content(JournalHeader());
    content += FormatJournalLine(Record(JournalKind::kFolder, "C:\\A"));
    content += FormatJournalLine(Record(JournalKind::kFile, "C:\\A\\1"));
    content += FormatJournalLine(Record(JournalKind::kFile, "C:\\A\\2"));
    JournalReading reading = ParseJournal(content);
    EXPECT_TRUE(reading.complete);
    ASSERT_EQ(reading.records.size(), 3u);
    EXPECT_EQ(reading.records[0].path, "C:\\A");
    EXPECT_EQ(reading.records[2].path, "C:\\A\\2");
}

struct DamageCase {
    const char* what;
    std::string tail;  // after the header and the two good lines
};

class DamagedJournal : public testing::TestWithParam<DamageCase> {};

// A run that died mid-line, or a journal edited by hand, is read as far as
// it is whole: the lines before the damage, nothing after it.
TEST_P(DamagedJournal, ReadUpToTheDamage)
{
    // The two good lines are read; the damaged tail and the good line after it are not. With tail
    // "file", the next line reads "filefile\t...", an unknown kind.
    std::string content(JournalHeader());
    content += "folder\tC:\\A\r\nfile\tC:\\A\\1\r\n";
    content += GetParam().tail;
    content += "file\tC:\\A\\after\r\n";
    JournalReading reading = ParseJournal(content);
    EXPECT_FALSE(reading.complete) << GetParam().what;
    ASSERT_EQ(reading.records.size(), 2u) << GetParam().what;
    EXPECT_EQ(reading.records[1].path, "C:\\A\\1");
}

// Damage includes a bare LF, an empty line or path, '%' not followed by two hex digits, a type
// above 4294967295, a kind word in upper case, and a value marker other than a lone '-' or '='.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedJournal,
    testing::Values(DamageCase{"unknown kind", "erase\tC:\\\r\n"}, DamageCase{"no line end before the next", "file"},
                    DamageCase{"LF without CR", "file\tC:\\x\n"}, DamageCase{"empty line", "\r\n"},
                    DamageCase{"empty path", "file\t\r\n"}, DamageCase{"missing field", "backup\tC:\\x\r\n"},
                    DamageCase{"extra field", "file\tC:\\x\tC:\\y\r\n"},
                    DamageCase{"stray percent", "file\tC:\\50%\r\n"},
                    DamageCase{"bad escape", "file\tC:\\%G1\r\n"},
                    DamageCase{"unknown root", "regkey\tHKXX\tSoftware\r\n"},
                    DamageCase{"INI marker", "ini\tw.ini\tS\tK\tx\r\n"},
                    DamageCase{"INI absent with text", "ini\tw.ini\tS\tK\t-x\r\n"},
                    DamageCase{"INI section without its name", "inisection\tw.ini\t\r\n"},
                    DamageCase{"registry type not a number", "regvalue\tHKLM\tK\tV\t=1x\tdata\r\n"},
                    DamageCase{"registry type too large", "regvalue\tHKLM\tK\tV\t=4294967296\tdata\r\n"},
                    DamageCase{"registry data missing", "regvalue\tHKLM\tK\tV\t=1\r\n"},
                    DamageCase{"kind word in other case", "FILE\tC:\\x\r\n"}));

// A final line without its CR LF, even one ending in CR alone, is left out and makes the reading
// incomplete, so a run cut mid-write keeps its earlier records.
TEST(JournalReading, ACutLastLineIsLeftOut)
{
    std::string whole = std::string(JournalHeader()) + "folder\tC:\\A\r\n";
    for (const char* tail : {"f", "file\tC:\\A\\par", "file\tC:\\A\\x\r"}) {
        JournalReading reading = ParseJournal(whole + tail);
        EXPECT_FALSE(reading.complete) << tail;
        ASSERT_EQ(reading.records.size(), 1u) << tail;
    }
}

// Empty text, a first line with no header, "quorvex-journal 2", or "quorvex-journal 1" ended by LF
// alone all give no records; the header with nothing after it is complete and empty.
TEST(JournalReading, NoHeaderNoRecords)
{
    for (const char* content : {"", "folder\tC:\\A\r\n", "quorvex-journal 2\r\nfolder\tC:\\A\r\n",
                                "quorvex-journal 1\nfolder\tC:\\A\r\n"}) {
        JournalReading reading = ParseJournal(content);
        EXPECT_TRUE(reading.records.empty()) << content;
        EXPECT_FALSE(reading.complete) << content;
    }
    JournalReading empty = ParseJournal(JournalHeader());
    EXPECT_TRUE(empty.complete);
    EXPECT_TRUE(empty.records.empty());
}

TEST(JournalFileName, ProductNameMadeAFileName)
{
    struct Case {
        const char* product;
        const char* name;
    };
    const Case cases[] = {
        {"Pen Tablet", "Pen Tablet.qvj"},
        {"A/B\\C:D*E?F\"G<H>I|J", "A_B_C_D_E_F_G_H_I_J.qvj"},
        {"Driver 5.1.", "Driver 5.1_.qvj"},
        {"Pen  ", "Pen__.qvj"},
        {"", "_.qvj"},
        {"tab\there", "tab_here.qvj"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JournalFileName(c.product), c.name) << c.product;
}

}  // namespace
