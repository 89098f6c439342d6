/*
 * Tests Text and its free path helpers. These cover clamped substrings, character and substring
 * search, trimming, prefix taking, length-limited formatting, path joining, folder containment and
 * comparison without regard to case. Positions are zero-based and a miss is -1.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

using namespace quorvex;

// Counts past the end are cut to the string: Left and Right return the whole text, and Mid from a
// start past the end returns empty. Mid without a count runs to the end.
TEST(Text, PartsAreClamped)
{
    Text text("Quorvex");
    EXPECT_EQ(text.Left(3).str(), "Quo");
    EXPECT_EQ(text.Left(100).str(), "Quorvex");
    EXPECT_EQ(text.Right(3).str(), "vex");
    EXPECT_EQ(text.Right(100).str(), "Quorvex");
    EXPECT_EQ(text.Mid(2, 3).str(), "orv");
    EXPECT_EQ(text.Mid(5).str(), "ex");
    EXPECT_EQ(text.Mid(50, 2).str(), "");
}

TEST(Text, FindsCharactersAndParts)
{
    Text path("C:\\Program Files\\Tool\\tool.exe");
    // The first backslash follows "C:" at index 2. The last one, before "tool.exe", is at index
    // 21.
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.FindLast('\\'), 21);
    EXPECT_EQ(path.Find("Tool"), 17);
    EXPECT_EQ(path.Find("nothing"), -1);
    EXPECT_EQ(path.Find('z'), -1);
    EXPECT_TRUE(path.ContainsNoCase("PROGRAM files"));
    // NameOf keeps what follows the last backslash, and FolderOf keeps what precedes it, without
    // the backslash.
    EXPECT_EQ(NameOf(path).str(), "tool.exe");
    EXPECT_EQ(FolderOf(path).str(), "C:\\Program Files\\Tool");
}

TEST(Text, TrimsAllSixBlanks)
{
    // Trim removes space, tab, newline, vertical tab, form feed and carriage return from both
    // ends; Trimmed returns a trimmed copy instead.
    Text text(" \t\n\v\f\rvalue \r\n\t");
    text.Trim();
    EXPECT_EQ(text.str(), "value");
    EXPECT_EQ(Text(" \t ").Trimmed().str(), "");
}

TEST(Text, TakePrefixRemovesIt)
{
    Text text("SetupExt.W7");
    // TakePrefix(n) returns the first n characters and removes them from the text. Asking for more
    // than remains takes it all and leaves the text empty.
    EXPECT_EQ(text.TakePrefix(9).str(), "SetupExt.");
    EXPECT_EQ(text.str(), "W7");
    EXPECT_EQ(text.TakePrefix(10).str(), "W7");
    EXPECT_TRUE(text.IsEmpty());
}

TEST(Text, FormatIsCutNeverOverflows)
{
    std::string long_text(2000, 'x');
    // The 2001 formatted characters exceed kFormatLimit, so the result is cut to exactly that
    // length.
    Text formatted = Text::Format("%s%d", long_text.c_str(), 5);
    EXPECT_EQ(formatted.Length(), Text::kFormatLimit);
    EXPECT_EQ(Text::Format("%d=%s", 3, "C:\\Tools").str(), "3=C:\\Tools");
}

TEST(Text, JoinPathAddsOneBackslash)
{
    // A backslash is added unless the folder already ends with one. An empty folder still yields a
    // leading backslash.
    EXPECT_EQ(JoinPath("C:\\A", "b.txt").str(), "C:\\A\\b.txt");
    EXPECT_EQ(JoinPath("C:\\", "b.txt").str(), "C:\\b.txt");
    EXPECT_EQ(JoinPath("", "b.txt").str(), "\\b.txt");
}

TEST(Text, PathLiesInAFolderOnlyBelowItsWholeName)
{
    // The folder is matched without case, with or without a trailing backslash, and a path equal
    // to the folder counts as inside. A match that stops mid-name, as with "Tablet 2", does not
    // count.
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"C:\\Program Files\\Korvane\\Tablet\\Quorvex.EXE", "C:\\Program Files\\Korvane\\Tablet", true},
        {"C:\\Program Files\\Korvane\\Tablet\\Quorvex.EXE", "C:\\Program Files\\Korvane\\Tablet\\", true},
        {"C:\\Program Files\\Korvane\\Tablet\\bin\\Quorvex.EXE", "c:\\program files\\korvane\\TABLET", true},
        {"C:\\Program Files\\Korvane\\Tablet", "C:\\Program Files\\Korvane\\Tablet\\", true},
        // Another folder whose name begins with the folder's name.
        {"C:\\Program Files\\Korvane\\Tablet 2\\Quorvex.EXE", "C:\\Program Files\\Korvane\\Tablet", false},
        {"C:\\Program Files\\Korvane\\Tab", "C:\\Program Files\\Korvane\\Tablet", false},
        {"D:\\Medium\\Quorvex.exe", "C:\\Program Files\\Korvane\\Tablet", false},
        {"C:\\Quorvex.exe", "C:\\", true},
        // No folder, or only a backslash, holds nothing.
        {"C:\\Quorvex.exe", "", false},
        {"\\Quorvex.exe", "\\", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPathInFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(Text, ComparesWithoutRegardToCase)
{
    // EqualsNoCase needs equal length, so a shorter prefix fails. FindNoCase finds "cd" against
    // "cD" at index 2.
    EXPECT_TRUE(Text("SetupApps").EqualsNoCase("SETUPAPPS"));
    EXPECT_FALSE(Text("SetupApps").EqualsNoCase("SetupApp"));
    EXPECT_TRUE(Text("Korvane Tablet").StartsWithNoCase("korvane"));
    EXPECT_EQ(FindNoCase("abcDEF", "cd"), 2);
}
