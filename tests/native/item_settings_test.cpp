/*
 * Tests ReadItemKeyLine, which applies one key=value line of an item section to an ItemSettings.
 * Defaults are set first, and each line only changes the settings its key names. Program and
 * library lines fill fixed lists of eight slots in order. CopyFolder lines are split by their own
 * parser. WriteItemSectionRecord writes back only the removal settings, and these must read back
 * to the same removal settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/fields.h"
#include "script/item_settings.h"
#include "text_printer.h"

using namespace quorvex;

namespace {

// Applies the lines in order to one default ItemSettings, so a later line wins over an earlier one
// setting the same flag.
ItemSettings ReadKeys(std::initializer_list<const char*> lines)
{
    ItemSettings settings;
    for (const char* line : lines)
        ReadItemKeyLine(line, settings);
    return settings;
}

struct ItemKeyCase {
    const char* about;
    std::vector<const char*> lines;
    // Gets the settings after all the row's lines are read and holds that row's expectations.
    std::function<void(const ItemSettings&)> check;
};

class ItemKeyTable : public testing::TestWithParam<ItemKeyCase> {};

TEST_P(ItemKeyTable, SetsTheItemSettings)
{
    // Adds the row's description to every failing expectation, since the lambdas carry no name of
    // their own.
    SCOPED_TRACE(GetParam().about);
    ItemSettings settings;
    for (const char* line : GetParam().lines)
        ReadItemKeyLine(line, settings);
    GetParam().check(settings);
}

// Key names match without regard to case, and Y/yes/y read as true. DefInstall sets selected,
// ConInsll sets selectable, URestartWindows sets restartAfterRemoval and DeviceType sets
// tabletKind. SpaceNeeded skips leading spaces and stops at the first non-digit, so "  1200kB"
// gives 1200.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemKeyTable,
    testing::Values(
        ItemKeyCase{"defaults", {},
                    [](const ItemSettings& s) {
                        EXPECT_TRUE(s.selected);
                        EXPECT_TRUE(s.selectable);
                        EXPECT_EQ(s.spaceNeeded, 0);
                        EXPECT_FALSE(s.restartAfterInstall);
                        // FilledSlots counts the used slots of a list. A fresh list has none.
                        EXPECT_EQ(FilledSlots(s.installBefore), 0);
                        // Index 7 is the last of the eight slots, and even an unused slot reads
                        // with its flags false.
                        EXPECT_FALSE(s.installBefore[7].wait);
                        EXPECT_FALSE(s.libraries[3].silent);
                    }},
        ItemKeyCase{"flags and numbers; keys without regard to case",
                    {"definstall=N", "CONINSLL=no", "SpaceNeeded=  1200kB", "URestartWindows=y", "DeviceType=2"},
                    [](const ItemSettings& s) {
                        EXPECT_FALSE(s.selected);
                        EXPECT_FALSE(s.selectable);
                        EXPECT_EQ(s.spaceNeeded, 1200);
                        EXPECT_TRUE(s.restartAfterRemoval);
                        EXPECT_EQ(s.tabletKind, 2);
                    }},
        ItemKeyCase{"RestartWindows and RebootSystem share one flag", {"RestartWindows=Y", "RebootSystem=N"},
                    [](const ItemSettings& s) { EXPECT_FALSE(s.restartAfterInstall); }},
        ItemKeyCase{"RebootSystem alone", {"RebootSystem=Yes"},
                    [](const ItemSettings& s) { EXPECT_TRUE(s.restartAfterInstall); }},
        ItemKeyCase{"DeleteOemClass with its class", {"DeleteOemClass=Y,\"Pen Tablet\""},
                    [](const ItemSettings& s) {
                        EXPECT_TRUE(s.removeOemClass);
                        EXPECT_EQ(s.oemClassName.str(), "Pen Tablet");
                    }},
        ItemKeyCase{"programs fill the next free slot; missing flags are false",
                    {"IExeBefore=\"pre, one.exe\",Y,Y", "IExeBefore=pre2.exe", "UExeAfter=post.exe,N,Y",
                     "IExeAfter=after.exe,y", "UExeBefore=stop.exe"},
                    [](const ItemSettings& s) {
                        // A program line is a name, quoted when it holds a comma, then an optional
                        // wait flag and an optional silent flag. Missing flags are false, and each
                        // key fills its own list.
                        EXPECT_EQ(FilledSlots(s.installBefore), 2);
                        EXPECT_EQ(s.installBefore[0].name.str(), "pre, one.exe");
                        EXPECT_TRUE(s.installBefore[0].wait);
                        EXPECT_TRUE(s.installBefore[0].silent);
                        EXPECT_FALSE(s.installBefore[1].wait);
                        EXPECT_FALSE(s.installBefore[1].silent);
                        EXPECT_TRUE(s.removeAfter[0].silent);
                        EXPECT_TRUE(s.installAfter[0].wait);
                        EXPECT_EQ(s.removeBefore[0].name.str(), "stop.exe");
                    }},
        ItemKeyCase{"libraries", {"LibraryReg=\"pen.dll\",Y", "LibraryReg=tab.ocx"},
                    [](const ItemSettings& s) {
                        // A library line is a name and then one optional silent flag.
                        EXPECT_EQ(FilledSlots(s.libraries), 2);
                        EXPECT_TRUE(s.libraries[0].silent);
                        EXPECT_EQ(s.libraries[1].name.str(), "tab.ocx");
                        EXPECT_FALSE(s.libraries[1].silent);
                    }},
        ItemKeyCase{"a tablet kind other than 1 or 2 is none", {"DeviceType=7"},
                    [](const ItemSettings& s) { EXPECT_EQ(s.tabletKind, 0); }},
        ItemKeyCase{"malformed values give defaults", {"SpaceNeeded=lots", "DeviceType=", "DeleteOemClass", "Junk"},
                    [](const ItemSettings& s) {
                        // A non-numeric SpaceNeeded, an empty DeviceType, and lines without "="
                        // such as "DeleteOemClass" or "Junk" all leave the defaults as they were.
                        EXPECT_EQ(s.spaceNeeded, 0);
                        EXPECT_EQ(s.tabletKind, 0);
                        EXPECT_FALSE(s.removeOemClass);
                    }},
        ItemKeyCase{"numbers far out of range saturate", {"SpaceNeeded=99999999999999999999"},
                    [](const ItemSettings& s) { EXPECT_EQ(s.spaceNeeded, 2147483647); }}));

// Each list holds only eight entries. The ninth program and ninth library line are dropped, so
// slot 7 keeps the eighth.
TEST(ItemSettings, NinthProgramAndLibraryAreIgnored)
{
    ItemSettings settings;
    for (int i = 1; i <= 9; ++i) {
        std::string program = "IExeBefore=p" + std::to_string(i) + ".exe,Y";
        std::string library = "LibraryReg=l" + std::to_string(i) + ".dll";
        ReadItemKeyLine(program, settings);
        ReadItemKeyLine(library, settings);
    }
    EXPECT_EQ(FilledSlots(settings.installBefore), 8);
    EXPECT_EQ(settings.installBefore[7].name.str(), "p8.exe");
    EXPECT_EQ(FilledSlots(settings.libraries), 8);
    EXPECT_EQ(settings.libraries[7].name.str(), "l8.dll");
}

// A line with an empty name takes no slot, so the next named program goes into slot 0.
TEST(ItemSettings, ProgramLineWithoutNameLeavesTheSlotFree)
{
    ItemSettings settings = ReadKeys({"IExeAfter=,Y,Y", "IExeAfter=real.exe"});
    EXPECT_EQ(FilledSlots(settings.installAfter), 1);
    EXPECT_EQ(settings.installAfter[0].name.str(), "real.exe");
}

// copyFolder is whether the line's key is CopyFolder. valid is whether its value parses. rest is
// the text after the destination number, left unparsed.
struct CopyFolderCase {
    const char* line;
    bool copyFolder;
    bool valid;
    int32_t disk, source, destination;
    const char* pattern;
    const char* rest;
};

class CopyFolderTable : public testing::TestWithParam<CopyFolderCase> {};

TEST_P(CopyFolderTable, SplitsTheValue)
{
    const CopyFolderCase& c = GetParam();
    std::string_view value;
    // ASSERT rather than EXPECT, because value is read below only when the key matched.
    ASSERT_EQ(IsCopyFolderLine(c.line, value), c.copyFolder) << c.line;
    if (!c.copyFolder)
        return;
    CopyFolderValue parsed;
    EXPECT_EQ(ParseCopyFolderValue(value, parsed), c.valid) << c.line;
    if (!c.valid)
        return;
    EXPECT_EQ(parsed.diskNumber, c.disk);
    EXPECT_EQ(parsed.sourceDirectoryNumber, c.source);
    EXPECT_EQ(parsed.destinationDirectoryNumber, c.destination);
    EXPECT_EQ(parsed.pattern.str(), c.pattern);
    EXPECT_EQ(parsed.rest.str(), c.rest);
}

// The value form is disk-source:pattern,destination, then optional rest. Spaces around the parts
// are allowed and the key ignores case. A quoted pattern keeps its spaces. A 31-character pattern
// is accepted and a 32-character one rejected, as is an empty value or an empty pattern.
INSTANTIATE_TEST_SUITE_P(
    CopyFolder, CopyFolderTable,
    testing::Values(CopyFolderCase{"CopyFolder=1-2:*.dll,3,N,Y,0", true, true, 1, 2, 3, "*.dll", "N,Y,0"},
                    CopyFolderCase{"copyfolder = 1 - 2 : *.* , -4", true, true, 1, 2, -4, "*.*", ""},
                    CopyFolderCase{"CopyFolder=1-2:\"a b*.txt\",3,N", true, true, 1, 2, 3, "a b*.txt", "N"},
                    CopyFolderCase{"CopyFolder=1-2:0123456789012345678901234567890,3", true, true, 1, 2, 3,
                                   "0123456789012345678901234567890", ""},
                    CopyFolderCase{"CopyFolder=1-2:01234567890123456789012345678901,3", true, false, 0, 0, 0, "", ""},
                    CopyFolderCase{"CopyFolder=", true, false, 0, 0, 0, "", ""},
                    CopyFolderCase{"CopyFolder=1-2:,3", true, false, 0, 0, 0, "", ""},
                    CopyFolderCase{"Pen.dll,1-2:pen.dl_,3:pen.dll", false, false, 0, 0, 0, "", ""}));

// Writes one item section record from settings read out of the given lines and returns the exact
// text produced.
std::string SectionRecord(const char* name, std::initializer_list<const char*> lines)
{
    StringLineSink sink;
    WriteItemSectionRecord(sink, name, ReadKeys(lines));
    return sink.Content();
}

// Only removal keys are written: URestartWindows, DeleteOemClass with a quoted class, LibraryReg,
// UExeBefore, UExeAfter and DeviceType. RestartWindows, IExe lines, SpaceNeeded and DefInstall are
// not. Names are always quoted, and program lines always carry both flags, so "UExeAfter=a.exe"
// comes out as "\"a.exe\",N,N".
TEST(ItemSectionRecord, WritesOnlyWhatRemovalNeeds)
{
    EXPECT_EQ(SectionRecord("Driver", {"RestartWindows=Y", "URestartWindows=Y", "DeleteOemClass=Y,Pen",
                                       "LibraryReg=pen.dll,Y", "UExeBefore=stop.exe,Y,N", "UExeAfter=a.exe",
                                       "UExeAfter=b.exe,N,Y", "IExeBefore=x.exe", "SpaceNeeded=5", "DefInstall=N",
                                       "DeviceType=1"}),
              "[Driver]\r\nURestartWindows=Y\r\nDeleteOemClass=Y,\"Pen\"\r\nLibraryReg=\"pen.dll\",Y\r\n"
              "UExeBefore=\"stop.exe\",Y,N\r\nUExeAfter=\"a.exe\",N,N\r\nUExeAfter=\"b.exe\",N,Y\r\n"
              "DeviceType=1\r\n\r\n");
}

// The URestartWindows line appears only when restart after install is set, and it carries the
// removal flag. URestartWindows=Y alone therefore writes nothing, while RestartWindows=Y alone
// writes "URestartWindows=N". DeleteOemClass=N writes no line, but the header and the closing
// empty line still appear.
TEST(ItemSectionRecord, RemovalRestartIsLostWithoutARestartAfterInstall)
{
    EXPECT_EQ(SectionRecord("Tools", {"URestartWindows=Y", "DeleteOemClass=N,Pen"}), "[Tools]\r\n\r\n");
    EXPECT_EQ(SectionRecord("Tools", {"RestartWindows=Y"}), "[Tools]\r\nURestartWindows=N\r\n\r\n");
}

TEST(ItemSectionRecord, NoSectionNameWritesNothing)
{
    // With an empty section name nothing is written, not even a header or an empty line.
    EXPECT_EQ(SectionRecord("", {"RestartWindows=Y", "LibraryReg=pen.dll"}), "");
}

TEST(ItemSectionRecord, ReadsBackToTheSameRemovalSettings)
{
    ItemSettings first = ReadKeys({"RebootSystem=Y", "URestartWindows=Y", "DeleteOemClass=Y,\"Pen, USB\"",
                                   "LibraryReg=\"a b.dll\",Y", "UExeBefore=\"s t.exe\",Y,Y", "DeviceType=2"});
    StringLineSink sink;
    WriteItemSectionRecord(sink, "Item", first);
    ItemSettings back;
    std::string content = sink.Content();
    // Starts after the header's CRLF. Each pass then feeds one line up to the next CRLF, including
    // the final empty line, until start reaches the end.
    size_t start = content.find("\r\n") + 2;
    while (start < content.size()) {
        size_t end = content.find("\r\n", start);
        ReadItemKeyLine(std::string_view(content).substr(start, end - start), back);
        start = end + 2;
    }
    EXPECT_TRUE(back.restartAfterRemoval);
    EXPECT_FALSE(back.restartAfterInstall);  // RestartWindows is not written
    EXPECT_EQ(back.oemClassName.str(), "Pen, USB");
    EXPECT_EQ(back.libraries[0].name.str(), "a b.dll");
    EXPECT_TRUE(back.libraries[0].silent);
    EXPECT_EQ(back.removeBefore[0].name.str(), "s t.exe");
    EXPECT_TRUE(back.removeBefore[0].wait);
    // DeviceType=2 in the input reads back as kTabletUsb.
    EXPECT_EQ(back.tabletKind, kTabletUsb);
}

}  // namespace
