// The launcher's text-only rules: language suffixes, the item list format and
// the action words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_action.h"
#include "item_list.h"
#include "language_table.h"

using namespace launcher;

namespace {

// One row: a language id and the suffix LanguageSuffixFor is expected to return for it; an empty
// suffix means no row matches.
struct SuffixCase {
    unsigned id;
    const char* suffix;
};

class LauncherSuffixTable : public testing::TestWithParam<SuffixCase> {};

TEST_P(LauncherSuffixTable, MapsLanguageIdToSuffix)
{
    // EXPECT_STREQ compares contents, so the function must hand back a real C string, the empty
    // one included, for ids without a row.
    EXPECT_STREQ(LanguageSuffixFor(GetParam().id), GetParam().suffix);
}

// The German rows 0x0407, 0x0807 and 0x0C07 differ only above the low byte 0x07, so all three give
// ".deu". The Chinese ids 0x7C04 and 0x0004 share the primary language 0x04 yet give "".
INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherSuffixTable,
    testing::Values(
        // Chinese sublanguages are told apart by the whole id.
        SuffixCase{0x0404, ".cht"}, SuffixCase{0x0C04, ".cht"}, SuffixCase{0x1404, ".cht"},
        SuffixCase{0x0804, ".chs"}, SuffixCase{0x1004, ".chs"}, SuffixCase{0x7C04, ""}, SuffixCase{0x0004, ""},
        // Primary languages match whatever the sublanguage.
        SuffixCase{0x0407, ".deu"}, SuffixCase{0x0807, ".deu"}, SuffixCase{0x0C07, ".deu"},
        SuffixCase{0x040A, ".esp"}, SuffixCase{0x0C0A, ".esp"}, SuffixCase{0x040C, ".fra"},
        SuffixCase{0x0410, ".ita"}, SuffixCase{0x0411, ".jpn"}, SuffixCase{0x0412, ".kor"},
        SuffixCase{0x0415, ".plk"}, SuffixCase{0x0401, ".ara"}, SuffixCase{0x040B, ".fin"},
        SuffixCase{0x0408, ".ell"}, SuffixCase{0x0421, ".ind"}, SuffixCase{0x0418, ".rom"},
        SuffixCase{0x0419, ".rus"}, SuffixCase{0x041D, ".sve"}, SuffixCase{0x041E, ".tha"},
        SuffixCase{0x041F, ".trk"}, SuffixCase{0x043E, ".msl"}, SuffixCase{0x0413, ".nld"},
        SuffixCase{0x0414, ".nor"}, SuffixCase{0x0814, ".nor"}, SuffixCase{0x0409, ".enu"},
        SuffixCase{0x0809, ".enu"}, SuffixCase{0x0816, ".ptg"},
        // No Brazilian row: Brazilian Portuguese is Portuguese here.
        SuffixCase{0x0416, ".ptg"},
        // Languages without a row.
        SuffixCase{0x0405, ""}, SuffixCase{0x0425, ""}, SuffixCase{0x043F, ""}, SuffixCase{0x040E, ""},
        SuffixCase{0x0427, ""}, SuffixCase{0x0C1A, ""}, SuffixCase{0x0422, ""}, SuffixCase{0x0000, ""},
        // Only the low 16 bits are a language id.
        SuffixCase{0x10407, ".deu"}));

// The section text as the profile services hand it over.
std::string Section(const std::vector<std::string>& entries)
{
    std::string buffer;
    for (const std::string& entry : entries) {
        buffer += entry;
        buffer += '\0';
    }
    // The extra zero closes the list, so {"A=a"} becomes "A=a\0\0", five bytes. An empty list
    // becomes a single zero byte, which the "nothing" row reads as no entries.
    buffer += '\0';
    return buffer;
}

// The name is turned into the test's name; names and captions are the expected parallel vectors,
// each entry split at its first '='.
struct ListCase {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::string> names;
    std::vector<std::string> captions;
};

class LauncherItemListTable : public testing::TestWithParam<ListCase> {};

TEST_P(LauncherItemListTable, ReadsEntriesInOrder)
{
    const ListCase& c = GetParam();
    std::string buffer = Section(c.entries);
    ItemList list;
    // The length passed covers both closing zeros.
    AppendSectionEntries(buffer.data(), buffer.size(), list);
    EXPECT_EQ(list.names, c.names);
    EXPECT_EQ(list.captions, c.captions);
}

// In these rows an entry with nothing after '=' or with no '=' at all stops the reading, and every
// entry after it is dropped. A placeholder entry is kept in place.
INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherItemListTable,
    testing::Values(
        ListCase{"plain", {"Install=Install the driver", "Exit=Exit"}, {"Install", "Exit"},
                 {"Install the driver", "Exit"}},
        ListCase{"split at first equals", {"A=x=y"}, {"A"}, {"x=y"}},
        ListCase{"empty value ends the section", {"A=one", "B=", "C=three"}, {"A"}, {"one"}},
        ListCase{"missing equals ends the section", {"A=one", "lonely", "C=three"}, {"A"}, {"one"}},
        ListCase{"empty name is kept", {"=caption"}, {""}, {"caption"}},
        ListCase{"placeholder stays in the list", {"A=a", "EMPTYITEM=-", "B=b"}, {"A", "EMPTYITEM", "B"},
                 {"a", "-", "b"}},
        ListCase{"nothing", {}, {}, {}}),
    [](const testing::TestParamInfo<ListCase>& info) {
        // A test name may hold only letters, digits and underscores, so each blank becomes an
        // underscore: "split at first equals" gives "split_at_first_equals".
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += (*c == ' ' ? '_' : *c);
        return name;
    });

TEST(LauncherItemList, AppendsAfterWhatIsThere)
{
    ItemList list;
    // Both calls fill the same list, and the second call's entries follow the first's rather than
    // replacing them.
    std::string common = Section({"A=a", "B=b"});
    std::string english = Section({"C=c", "D=d", "E=e"});
    AppendSectionEntries(common.data(), common.size(), list);
    AppendSectionEntries(english.data(), english.size(), list);
    EXPECT_EQ(list.names, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(list.captions, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(LauncherItemList, BufferWithoutFinalZeroIsReadUpToItsLength)
{
    // A section cut at the buffer's end: the last entry is taken as far as
    // it goes and nothing past the length is read.
    std::string cut = std::string("A=one") + '\0' + "B=tw";
    ItemList list;
    AppendSectionEntries(cut.data(), cut.size(), list);
    EXPECT_EQ(list.names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list.captions, (std::vector<std::string>{"one", "tw"}));

    // "Bee" has no '=' before the buffer ends, so it is dropped just as a missing '=' in
    // mid-section would be, leaving only "A".
    std::string cutBeforeEquals = std::string("A=one") + '\0' + "Bee";
    ItemList second;
    AppendSectionEntries(cutBeforeEquals.data(), cutBeforeEquals.size(), second);
    EXPECT_EQ(second.names, (std::vector<std::string>{"A"}));
}

TEST(LauncherItemList, PlaceholderNameIsCaseSensitive)
{
    // Only the exact upper-case word matches: a change of case or an extra character gives false.
    EXPECT_TRUE(IsPlaceholderItem("EMPTYITEM"));
    EXPECT_FALSE(IsPlaceholderItem("EmptyItem"));
    EXPECT_FALSE(IsPlaceholderItem("EMPTYITEM2"));
}

// read is the expected return value of ActionFromTypeWord, and action is the value expected in the
// out parameter afterwards.
struct WordCase {
    const char* word;
    bool read;
    ItemAction action;
};

class LauncherActionWords : public testing::TestWithParam<WordCase> {};

TEST_P(LauncherActionWords, GivesTheAction)
{
    // Exit is the start value, so the empty-word row can show that a false return leaves the
    // action as it was.
    ItemAction action = ItemAction::Exit;  // something to see unchanged
    EXPECT_EQ(ActionFromTypeWord(GetParam().word, action), GetParam().read);
    EXPECT_EQ(action, GetParam().action);
}

// Words match whatever their case. In these rows an unknown word such as "RUN" or "EXITS" is still
// read, returning true with None. Only the empty word returns false.
INSTANTIATE_TEST_SUITE_P(Launcher, LauncherActionWords,
                         testing::Values(WordCase{"EXECUTEFILE", true, ItemAction::ExecuteFile},
                                         WordCase{"ExecuteFile", true, ItemAction::ExecuteFile},
                                         WordCase{"exit", true, ItemAction::Exit},
                                         WordCase{"PROGRAMMANAGER", true, ItemAction::OpenTarget},
                                         WordCase{"programManager", true, ItemAction::OpenTarget},
                                         WordCase{"RUN", true, ItemAction::None},
                                         WordCase{"EXITS", true, ItemAction::None},
                                         WordCase{"", false, ItemAction::Exit}));

TEST(LauncherActionFolder, PathIsAppendedAsWritten)
{
    // ItemFolder puts the path after the folder as written: no separator is added, ".." is not
    // resolved, and an empty path leaves the folder unchanged.
    EXPECT_EQ(ItemFolder("D:\\", "Driver"), "D:\\Driver");
    EXPECT_EQ(ItemFolder("D:\\", ""), "D:\\");
    EXPECT_EQ(ItemFolder("D:\\Medium\\", "..\\Other\\"), "D:\\Medium\\..\\Other\\");
}

}  // namespace
