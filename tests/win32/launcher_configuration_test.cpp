// Reading setup.inf: section layering, the item list and item sections, on
// real files through the profile services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configuration.h"
#include "win32/support/launcher_support.h"

using namespace launcher;

namespace {

using Names = std::vector<std::string>;

class LauncherConfig : public testing::Test {
protected:
    // Each test writes its own file: the profile services cache by name.
    std::string Write(const std::string& text)
    {
        // The counter goes up before it is used, so the files a test writes are named setup1.inf,
        // setup2.inf and so on.
        std::string path = folder_ / ("setup" + std::to_string(++count_) + ".inf");
        // Every '\n' is written as "\r\n", so "A=a\n" is stored as "A=a\r\n" and each file gets
        // Windows line ends.
        std::string withCrLf;
        for (char c : text) {
            if (c == '\n')
                withCrLf += '\r';
            withCrLf += c;
        }
        test::WriteFileBytes(path, withCrLf);
        return path;
    }

    // The medium folder "D:\medium\" is the prefix of the item's open target. With withPictures
    // false, the picture keys are left unread.
    ItemSettings ReadItem(const std::string& path, const std::string& name, const std::string& suffix,
                          bool withPictures = false)
    {
        // A fresh ItemSettings on each call, so nothing carries over from an earlier read.
        ItemSettings item;
        ReadItemSettings(item, name, path, suffix, "D:\\medium\\", withPictures);
        return item;
    }

    test::ScratchFolder folder_{"config"};
    int count_ = 0;
};

// There is no file at all, so every field keeps its default. The default area runs from 50,130 to
// 400,310.
TEST_F(LauncherConfig, LayoutDefaultsWithoutFileOrSections)
{
    LauncherLayout layout;
    LoadLayout(folder_ / "missing.inf", ".enu", layout);
    EXPECT_EQ(layout.itemType, 0);
    EXPECT_EQ(layout.textColorSel, 0xFF0000u);
    EXPECT_EQ(layout.textColorDown, 0xFFu);
    EXPECT_EQ(layout.xStart, 50);
    EXPECT_EQ(layout.yStart, 130);
    EXPECT_EQ(layout.xEnd, 400);
    EXPECT_EQ(layout.yEnd, 310);
    EXPECT_EQ(layout.transparentColor, 0xFFFFFFu);
    EXPECT_EQ(layout.transparentPicture, 0);
    EXPECT_TRUE(layout.bkPicture.empty());
    EXPECT_TRUE(layout.fontFace.empty());
    EXPECT_EQ(layout.fontSize, 0);
}

// The suffix ".enu" has no section in this file, so every key comes from the plain
// [ItemsParameter].
TEST_F(LauncherConfig, LayoutReadsEveryKey)
{
    std::string path = Write(
        "[ItemsParameter]\nItemType=2\nItemFormat=1\nTextColor=255\nTextColorSel=65280\nTextColorDown=16711680\n"
        "FixedPosition=1\nxStart=11\nyStart=12\nxEnd=13\nyEnd=14\nBKPicture=back.bmp\nFontFace=Tahoma\n"
        "FontSize=17\nFontBold=1\nFontItalic=256\nFontUnderline=3\nTransparentColor=123\nTransparentPicture=1\n");
    LauncherLayout layout;
    LoadLayout(path, ".enu", layout);
    EXPECT_EQ(layout.itemType, 2);
    EXPECT_EQ(layout.itemFormat, 1);
    EXPECT_EQ(layout.textColor, 255u);
    EXPECT_EQ(layout.textColorSel, 65280u);
    EXPECT_EQ(layout.textColorDown, 16711680u);
    EXPECT_EQ(layout.fixedPosition, 1);
    EXPECT_EQ(layout.xStart, 11);
    EXPECT_EQ(layout.yStart, 12);
    EXPECT_EQ(layout.xEnd, 13);
    EXPECT_EQ(layout.yEnd, 14);
    EXPECT_EQ(layout.bkPicture, "back.bmp");
    EXPECT_EQ(layout.fontFace, "Tahoma");
    EXPECT_EQ(layout.fontSize, 17);
    EXPECT_EQ(layout.fontBold, 1);
    // FontItalic=256 is 0x100, whose low byte is 0, so Italic() is false. FontUnderline=3 has a
    // low byte of 3, so Underline() is true.
    EXPECT_FALSE(layout.Italic());  // only the low byte counts
    EXPECT_TRUE(layout.Underline());
    EXPECT_EQ(layout.transparentColor, 123u);
    EXPECT_EQ(layout.transparentPicture, 1);
}

// Three layers: ".all" is read first, then either the language section or, failing that, the plain
// one.
TEST_F(LauncherConfig, LayoutLayersCommonThenLanguageOrPlain)
{
    std::string path = Write(
        "[ItemsParameter.all]\nTextColor=111\nxStart=5\nBKPicture=common.bmp\n"
        "[ItemsParameter.deu]\nxStart=6\nBKPicture=\n"
        "[ItemsParameter]\nxStart=7\nTextColor=333\nBKPicture=plain.bmp\n");
    // German: the language section overrides what it has; an empty text
    // and a missing key keep the common values; the plain section is not read.
    LauncherLayout german;
    LoadLayout(path, ".deu", german);
    EXPECT_EQ(german.textColor, 111u);
    EXPECT_EQ(german.xStart, 6);
    EXPECT_EQ(german.bkPicture, "common.bmp");
    // A language without its section (or without a row): the plain one.
    for (const char* suffix : {".fra", ""}) {
        SCOPED_TRACE(suffix);
        LauncherLayout other;
        LoadLayout(path, suffix, other);
        EXPECT_EQ(other.textColor, 333u);
        EXPECT_EQ(other.xStart, 7);
        EXPECT_EQ(other.bkPicture, "plain.bmp");
    }
}

// The ".deu" section holds only a comment line and counts as missing. The plain section is read
// instead, giving xStart 7 rather than the common 5.
TEST_F(LauncherConfig, SectionOfOnlyCommentsIsNotPresent)
{
    std::string path = Write("[ItemsParameter.all]\nxStart=5\n[ItemsParameter.deu]\n; nothing here\n"
                             "[ItemsParameter]\nxStart=7\n");
    LauncherLayout layout;
    LoadLayout(path, ".deu", layout);
    EXPECT_EQ(layout.xStart, 7);
}

// "abc" reads as 0, "-40" keeps its sign, and "12px" gives its leading 12. The oversized yStart is
// not checked. A 3000-character picture name is also written.
TEST_F(LauncherConfig, LayoutToleratesOddValues)
{
    std::string text = "[ItemsParameter]\nItemType=abc\nxStart=-40\nyStart=99999999999999\nFontSize=12px\n"
                       "BKPicture=" + std::string(3000, 'p') + "\n";
    LauncherLayout layout;
    LoadLayout(Write(text), "", layout);
    EXPECT_EQ(layout.itemType, 0);
    EXPECT_EQ(layout.xStart, -40);
    EXPECT_EQ(layout.fontSize, 12);
    // Text values keep at most 1023 characters.
    EXPECT_EQ(layout.bkPicture, std::string(1023, 'p'));
}

// Common entries come first and the language's entries follow them. For "" and ".fra", which have
// no list of their own, the plain [Items] follows instead.
TEST_F(LauncherConfig, ItemListAppendsCommonThenLanguage)
{
    std::string path = Write("[Items.all]\nA=a\nB=b\n[Items.enu]\nC=c\nD=d\nE=e\n[Items]\nP=plain\n");
    // English gets A and B from [Items.all], then C, D and E. The plain P is not read.
    ItemList english = ReadItemList(path, ".enu");
    EXPECT_EQ(english.names, (Names{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(english.captions, (Names{"a", "b", "c", "d", "e"}));
    ItemList hungarian = ReadItemList(path, "");
    EXPECT_EQ(hungarian.names, (Names{"A", "B", "P"}));
    ItemList french = ReadItemList(path, ".fra");
    EXPECT_EQ(french.names, (Names{"A", "B", "P"}));
}

// The list ends at the first key whose value is empty, so "B=" also drops C. An EMPTYITEM entry
// stays in the list as a name like any other.
TEST_F(LauncherConfig, ItemListStopsAtEmptyValueAndKeepsPlaceholders)
{
    std::string path = Write("[Items]\nA=first\nB=\nC=third\n");
    EXPECT_EQ(ReadItemList(path, "").names, (Names{"A"}));
    std::string withPlaceholder = Write("[Items]\nA=first\nEMPTYITEM=x\nC=third\n");
    EXPECT_EQ(ReadItemList(withPlaceholder, "").names, (Names{"A", "EMPTYITEM", "C"}));
}

// 3000 entries are more than the section buffer holds. The list is cut short, but names and
// captions stay paired. The test fixes no exact cut-off, only the bounds 100 and 3000.
TEST_F(LauncherConfig, ItemListLongerThanItsBufferKeepsWhatFits)
{
    std::string text = "[Items]\n";
    for (int i = 0; i < 3000; ++i)
        text += "Item" + std::to_string(i) + "=Caption number " + std::to_string(i) + "\n";
    ItemList list = ReadItemList(Write(text), "");
    ASSERT_GT(list.names.size(), 100u);
    EXPECT_LT(list.names.size(), 3000u);
    EXPECT_EQ(list.names.size(), list.captions.size());
    EXPECT_EQ(list.names[0], "Item0");
    EXPECT_EQ(list.captions[1], "Caption number 1");
}

// Item sections layer like the layout. For ".enu", exe and xStart come from [Run.enu] and the rest
// from [Run.all]. For "", [Run] overrides only exe, so xStart stays at the common 3.
TEST_F(LauncherConfig, ItemSectionLayering)
{
    std::string path = Write(
        "[Run.all]\nType=EXECUTEFILE\npath=Common\nexe=common.exe\nExeParameter=/a\nxStart=3\nyStart=4\n"
        "[Run.enu]\nexe=english.exe\nxStart=30\n"
        "[Run]\nexe=plain.exe\n");
    ItemSettings english = ReadItem(path, "Run", ".enu");
    EXPECT_EQ(english.action, ItemAction::ExecuteFile);
    EXPECT_EQ(english.path, "Common");
    EXPECT_EQ(english.exe, "english.exe");
    EXPECT_EQ(english.parameters, "/a");
    EXPECT_EQ(english.xStart, 30);
    EXPECT_EQ(english.yStart, 4);
    ItemSettings hungarian = ReadItem(path, "Run", "");
    EXPECT_EQ(hungarian.exe, "plain.exe");
    EXPECT_EQ(hungarian.xStart, 3);
}

// "exit" in lower case still gives Exit, while the unknown "LAUNCH" and a missing Type both give
// None. path, exe and ExeParameter are left empty unless the action is ExecuteFile. Positions such
// as xEnd and yEnd are read for any item.
TEST_F(LauncherConfig, ActionTextsNeedTheExecuteAction)
{
    std::string path = Write("[Open]\nType=exit\npath=Folder\nexe=x.exe\nExeParameter=/p\n"
                             "[Unknown]\nType=LAUNCH\nexe=x.exe\n"
                             "[Untyped]\nexe=x.exe\nxEnd=9\nyEnd=8\n");
    ItemSettings exit = ReadItem(path, "Open", "");
    EXPECT_EQ(exit.action, ItemAction::Exit);
    EXPECT_TRUE(exit.path.empty());
    EXPECT_TRUE(exit.exe.empty());
    EXPECT_EQ(ReadItem(path, "Unknown", "").action, ItemAction::None);
    ItemSettings untyped = ReadItem(path, "Untyped", "");
    EXPECT_EQ(untyped.action, ItemAction::None);
    EXPECT_TRUE(untyped.exe.empty());
    EXPECT_EQ(untyped.xEnd, 9);
    EXPECT_EQ(untyped.yEnd, 8);
}

// The target is the medium folder followed by path. The ".enu" section exists but has no path, and
// the expected target is the bare folder. ".deu" gives "Doku". ".fra" has no section and gets the
// common path.
TEST_F(LauncherConfig, OpenTargetIsResetOnEveryRead)
{
    std::string path = Write("[Docs.all]\nType=PROGRAMMANAGER\npath=Docs\\readme.txt\n"
                             "[Docs.enu]\nxStart=1\n"
                             "[Docs.deu]\npath=Doku\n");
    EXPECT_EQ(ReadItem(path, "Docs", ".enu").target, "D:\\medium\\");
    EXPECT_EQ(ReadItem(path, "Docs", ".deu").target, "D:\\medium\\Doku");
    EXPECT_EQ(ReadItem(path, "Docs", ".fra").target, "D:\\medium\\Docs\\readme.txt");
}

// [P] sets PictureSel and an empty PictureDown; the empty value keeps down.bmp from [P.all].
// Without withPictures, the picture fields stay empty.
TEST_F(LauncherConfig, PicturesOnlyForPictureKinds)
{
    std::string path = Write("[P.all]\nPictureUp=up.bmp\nPictureDown=down.bmp\n[P]\nPictureSel=sel.bmp\nPictureDown=\n"
                             "[Long]\nPictureUp=" + std::string(400, 'q') + "\n");
    ItemSettings withPictures = ReadItem(path, "P", "", true);
    EXPECT_EQ(withPictures.pictureUp, "up.bmp");
    EXPECT_EQ(withPictures.pictureDown, "down.bmp");
    EXPECT_EQ(withPictures.pictureSel, "sel.bmp");
    ItemSettings text = ReadItem(path, "P", "", false);
    EXPECT_TRUE(text.pictureUp.empty());
    // Picture names keep at most 259 characters.
    EXPECT_EQ(ReadItem(path, "Long", "", true).pictureUp, std::string(259, 'q'));
}

// The expected suffix depends on the system language of the machine that runs the test.
TEST_F(LauncherConfig, SystemSuffixIsTheRowOfTheSystemLanguage)
{
    // The launcher's own rows for the system languages the tests run under
    // (scripts/languages sets them): whole Chinese ids, primary languages
    // for the rest, and no row for Hungarian, Croatian and Hebrew, nor a
    // Brazilian one.
    struct Row {
        LANGID id;
        const char* suffix;
    };
    // Each row pairs a language id with the suffix LanguageSuffix must return. An empty suffix
    // means the launcher has no row for that language.
    const Row rows[] = {{0x0409, ".enu"}, {0x0809, ".enu"}, {0x0407, ".deu"}, {0x040E, ""},     {0x0404, ".cht"},
                        {0x0C04, ".cht"}, {0x0804, ".chs"}, {0x0416, ".ptg"}, {0x0816, ".ptg"}, {0x0411, ".jpn"},
                        {0x0412, ".kor"}, {0x0419, ".rus"}, {0x0C01, ".ara"}, {0x0C0A, ".esp"}, {0x041A, ""},
                        {0x040D, ""}};
    const LANGID id = GetSystemDefaultLangID();
    const Row* expected = nullptr;
    // The loop does not break, but the ids in the table are distinct, so at most one row matches.
    for (const Row& row : rows) {
        if (row.id == id)
            expected = &row;
    }
    // A system language missing from the table stops the test here, with its id printed in hex.
    ASSERT_NE(expected, nullptr) << "no suffix written down for the system language " << std::hex << id;
    EXPECT_EQ(LanguageSuffix(), expected->suffix) << "language id " << std::hex << id;
}

}  // namespace
