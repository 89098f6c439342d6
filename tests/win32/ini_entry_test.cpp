// INI entries applied to and reverted from real files under Wine.
#include <gtest/gtest.h>

#include <string>

#include "ops/change_journal.h"
#include "ops/ini_entry.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

// The operations alone, outside a run: a closed journal notes nothing.
ChangeJournal noJournal;

class IniEntryTest : public testing::Test {
protected:
    test::ScratchFolder folder_{"ini"};
    std::string path_ = folder_ / "pen.ini";

    // Entry puts the file path and a comma in front of the fields, so the call
    // Entry("Pen,Speed,0:fast") parses "<scratch folder>\pen.ini,Pen,Speed,0:fast". The file is
    // always the first field of a line.
    IniEntry Entry(const std::string& fields) { return IniEntry::Parse(path_ + "," + fields); }

    std::string Value(const char* section, const char* key)
    {
        char buffer[4096] = {};
        GetPrivateProfileStringA(section, key, "<none>", buffer, sizeof buffer, path_.c_str());
        return buffer;
    }
    // Raw bytes of the file, for checks that must hold byte for byte and not only as the profile
    // API reads them.
    std::string Content() { return test::ReadFileBytes(path_); }
    void SetContent(const std::string& content)
    {
        // The profile cache must not keep an older copy of the file.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
        test::WriteFileBytes(path_, content);
    }
};

TEST_F(IniEntryTest, PlainKeySetAndDeleted)
{
    SetContent("[Pen]\r\nOther=1\r\n");
    // The value field is "0:fast". With no directory linked to the entry, the text after the colon
    // is written as it stands.
    IniEntry entry = Entry("Pen,Speed,0:fast");
    // A closed journal notes nothing, so apply and revert change only the file.
    EXPECT_TRUE(ApplyIniEntry(entry, noJournal));
    EXPECT_EQ(Value("Pen", "Speed"), "fast");
    // Written through to the file at once.
    EXPECT_NE(Content().find("Speed=fast"), std::string::npos);
    EXPECT_TRUE(RevertIniEntry(entry, noJournal));
    EXPECT_EQ(Value("Pen", "Speed"), "<none>");
    // Reverting takes out only the entry's own key. "Other" in the same section stays.
    EXPECT_EQ(Value("Pen", "Other"), "1");
    EXPECT_EQ(Content().find("Speed"), std::string::npos);
}

TEST_F(IniEntryTest, ComposedValueWithLinkedFolder)
{
    IniEntry entry = Entry("Pen,Driver,3:pen.drv");
    DirectoryEntry directory;
    directory.number = 3;
    directory.path = "C:\\Program Files\\Pen";
    // The entry keeps a pointer to the directory. The value written is the directory path, a
    // backslash and the text after the colon: "C:\Program Files\Pen" + "\" + "pen.drv".
    entry.directory = &directory;
    EXPECT_TRUE(ApplyIniEntry(entry, noJournal));
    EXPECT_EQ(Value("Pen", "Driver"), "C:\\Program Files\\Pen\\pen.drv");
}

TEST_F(IniEntryTest, RemoveFlagOffKeepsTheValue)
{
    // The three flags after the value are all N. With the third one N, reverting leaves the
    // written value in place.
    IniEntry entry = Entry("Pen,Speed,0:fast,N,N,N");
    EXPECT_TRUE(ApplyIniEntry(entry, noJournal));
    EXPECT_TRUE(RevertIniEntry(entry, noJournal));
    EXPECT_EQ(Value("Pen", "Speed"), "fast");
}

TEST_F(IniEntryTest, ListWordsAddedOnceAndRemovedWithTheBlankKept)
{
    SetContent("[windows]\r\nload=a.exe mypen.exe\r\n");
    // The first flag Y treats the value as a list of words separated by blanks. The word is added
    // after one blank, and "mypen.exe" does not count as "pen.exe".
    IniEntry entry = Entry("windows,load,0:pen.exe,Y");
    EXPECT_TRUE(ApplyIniEntry(entry, noJournal));
    EXPECT_EQ(Value("windows", "load"), "a.exe mypen.exe pen.exe");
    // The word is matched without regard to case. "PEN.EXE" is found already, so the file must not
    // change.
    IniEntry upper = Entry("windows,load,0:PEN.EXE,Y");
    std::string before = Content();
    EXPECT_TRUE(ApplyIniEntry(upper, noJournal));
    EXPECT_EQ(Content(), before);

    // Reverting the upper-case entry takes out the lower-case word but keeps the blank before it.
    // That leaves "a.exe mypen.exe " with a trailing blank.
    EXPECT_TRUE(RevertIniEntry(upper, noJournal));
    EXPECT_NE(Content().find("load=a.exe mypen.exe \r\n"), std::string::npos) << Content();
    // A word that is absent changes nothing.
    before = Content();
    EXPECT_TRUE(RevertIniEntry(entry, noJournal));
    EXPECT_EQ(Content(), before);
}

TEST_F(IniEntryTest, ListWordAddedToAMissingKey)
{
    // When the key is missing, it is made holding the word alone, with no leading blank.
    IniEntry entry = Entry("windows,run,0:pen.exe,Y");
    EXPECT_TRUE(ApplyIniEntry(entry, noJournal));
    EXPECT_EQ(Value("windows", "run"), "pen.exe");
}

TEST_F(IniEntryTest, LongListValueKeepsItsTail)
{
    std::string longList;
    for (int i = 0; i < 60; ++i)
        longList += "prog" + std::to_string(i) + ".exe ";
    // The list comes to 658 characters: ten words of 10 characters ("prog0.exe "), fifty of 11,
    // and "last.exe". Apply and revert must keep every word up to the last one.
    longList += "last.exe";
    ASSERT_GT(longList.size(), 400u);
    SetContent("[windows]\r\nload=" + longList + "\r\n");
    IniEntry entry = Entry("windows,load,0:pen.exe,Y");
    EXPECT_TRUE(ApplyIniEntry(entry, noJournal));
    EXPECT_EQ(Value("windows", "load"), longList + " pen.exe");
    EXPECT_TRUE(RevertIniEntry(entry, noJournal));
    EXPECT_EQ(Value("windows", "load"), longList);
}

TEST_F(IniEntryTest, RepeatedKeyOnAMissingKeyUsesTheProfileServices)
{
    SetContent("[386Enh]\r\nother=1\r\n");
    // The second flag Y marks a key that may occur more than once in a section. When no such line
    // exists yet, the profile services add it.
    IniEntry entry = Entry("386Enh,device,0:pen.386,N,Y");
    EXPECT_TRUE(ApplyIniEntry(entry, noJournal));
    EXPECT_EQ(Value("386Enh", "device"), "pen.386");
}

TEST_F(IniEntryTest, RepeatedKeyRewriteKeepsLongLinesByteForByte)
{
    const std::string longLine(300, 'x');
    // The file holds a 300-character comment line, a 300-character value in another section, a
    // line ending in a bare "\n" and a last line with no ending. The rewrite must copy all of them
    // unchanged.
    const std::string head = "; " + longLine + "\r\n[boot]\r\nshell=" + longLine + "\r\n[386Enh]\r\ndevice=a.386\r\n";
    const std::string tail = "\r\n[other]\r\nlong=" + longLine + "\nno-end=" + longLine;
    const std::string original = head + tail;
    SetContent(original);
    IniEntry entry = Entry("386Enh,device,0:pen.386,N,Y");
    EXPECT_TRUE(ApplyIniEntry(entry, noJournal));
    // The new line goes right after the section's last line, "device=a.386", and before the blank
    // line that starts the tail.
    EXPECT_EQ(Content(), head + "device=pen.386\r\n" + tail);
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    // The rewrite passes through the scratch file TEMP0000.TMP in the Windows folder, and a
    // successful apply must not leave it there.
    EXPECT_FALSE(test::FileExistsAt(std::string(windows) + "\\TEMP0000.TMP"));

    // An identical line (in another case) leaves the file as it is.
    IniEntry again = Entry("386ENH,DEVICE,0:PEN.386,N,Y");
    EXPECT_TRUE(ApplyIniEntry(again, noJournal));
    EXPECT_EQ(Content(), head + "device=pen.386\r\n" + tail);

    // Revert removes exactly the added line and gives back the original bytes. The first "device"
    // line is again the one the API reads.
    EXPECT_TRUE(RevertIniEntry(entry, noJournal));
    EXPECT_EQ(Content(), original);
    EXPECT_EQ(Value("386Enh", "device"), "a.386");
}

TEST_F(IniEntryTest, FailedRewriteLeavesTheOriginal)
{
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    std::string scratch = std::string(windows) + "\\TEMP0000.TMP";
    // A folder in the scratch file's place makes the scratch file impossible.
    ASSERT_TRUE(CreateDirectoryA(scratch.c_str(), nullptr));
    const std::string original = "[386Enh]\r\ndevice=a.386\r\n";
    SetContent(original);
    IniEntry entry = Entry("386Enh,device,0:pen.386,N,Y");
    // Apply reports failure, and the checks that follow show the file bytes untouched.
    EXPECT_FALSE(ApplyIniEntry(entry, noJournal));
    // The blocking folder is removed at once, so the scratch name is free again for later tests.
    RemoveDirectoryA(scratch.c_str());
    EXPECT_EQ(Content(), original);
}

TEST_F(IniEntryTest, RemoveNowTakesTheValueOutAtInstallation)
{
    SetContent("[windows]\r\nload=a.exe old.exe\r\n[Pen]\r\nMode=legacy\r\n");
    // The fourth flag Y takes the word out when the entry is applied, and afterwards removeFlag
    // reads true. A later revert then removes it once more, which changes nothing.
    IniEntry word = Entry("windows,load,0:old.exe,Y,N,N,Y");
    EXPECT_TRUE(ApplyIniEntry(word, noJournal));
    EXPECT_TRUE(word.removeFlag);
    EXPECT_EQ(Value("windows", "load"), "a.exe");
    IniEntry key = Entry("Pen,Mode,0:legacy,N,N,N,Y");
    EXPECT_TRUE(ApplyIniEntry(key, noJournal));
    EXPECT_EQ(Value("Pen", "Mode"), "<none>");
    // Removal repeats it harmlessly.
    std::string before = Content();
    EXPECT_TRUE(RevertIniEntry(word, noJournal));
    EXPECT_TRUE(RevertIniEntry(key, noJournal));
    EXPECT_EQ(Content(), before);
}

TEST_F(IniEntryTest, EntriesWithoutFileSectionOrKeyDoNothing)
{
    SetContent("[Pen]\r\nA=1\r\n");
    // Each line lacks one of file, section or key. Apply and revert both report success.
    for (const char* line : {",Pen,A,0:2", "x.ini,,A,0:2", "x.ini,Pen,,0:2"}) {
        IniEntry entry = IniEntry::Parse(line);
        EXPECT_TRUE(ApplyIniEntry(entry, noJournal)) << line;
        EXPECT_TRUE(RevertIniEntry(entry, noJournal)) << line;
    }
    IniEntry noKey = Entry("Pen,,0:2");
    EXPECT_TRUE(ApplyIniEntry(noKey, noJournal));
    EXPECT_TRUE(RevertIniEntry(noKey, noJournal));
    // The entry with no key left pen.ini byte for byte as it was.
    EXPECT_EQ(Content(), "[Pen]\r\nA=1\r\n");
}

TEST(IniEntryFolder, NameWithoutFolderIsInTheWindowsFolder)
{
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    // The process id in the name keeps runs that happen at the same time from sharing one file.
    std::string name = "qv-ini-" + std::to_string(GetCurrentProcessId()) + ".ini";
    std::string full = std::string(windows) + "\\" + name;
    // A file name with no folder is placed in the Windows folder, as the read of the full path
    // shows.
    IniEntry entry = IniEntry::Parse(name + ",Pen,Speed,0:fast");
    EXPECT_TRUE(ApplyIniEntry(entry, noJournal));
    EXPECT_NE(test::ReadFileBytes(full).find("Speed=fast"), std::string::npos);
    // As in SetContent, the profile cache is flushed before the file is deleted.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, full.c_str());
    DeleteFileA(full.c_str());
}

}  // namespace
