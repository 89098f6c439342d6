// Shortcuts created and removed as real shell links under Wine, read back
// through the shell link interface.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "ops/item_entry.h"
#include "ops/shortcut_entry.h"
#include "win32/support/shell_links.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

// The operations alone, outside a run: a closed journal notes nothing.
ChangeJournal noJournal;

using test::LinkInfo;
using test::ReadLink;

// Paths the shell reports may differ in case, so they are compared in lower case; each char goes
// through unsigned char so that high bytes never reach tolower as negative values.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

// Where a link of `title` must land in a folder, as the shell names its
// special folders.
std::string LinkIn(const std::string& folder, const std::string& title)
{
    // For example, folder "C:\Desk" and title "Pen Panel" give "C:\Desk\Pen Panel.LNK"; file names
    // ignore case, so the upper-case extension still finds the file.
    return folder + "\\" + title + ".LNK";
}

std::string ShellFolder(int csidl)
{
    std::string folder = test::ShellFolderPath(csidl);
    // An empty folder would make every expected link path relative, so the failing CSIDL is
    // reported, and the test goes on.
    EXPECT_FALSE(folder.empty()) << csidl;
    return folder;
}

class ShortcutTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The shell link interface is COM, so each test enters a single-threaded apartment, and
        // TearDown leaves it as its last step.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        test::WriteFileBytes(targets_ / "PenPanel.exe", "MZ");
    }
    void TearDown() override
    {
        // Failures are ignored, because a link that was never made or has already been removed
        // needs no deleting.
        for (const std::string& link : made_)
            DeleteFileA(link.c_str());
        // A folder that is the current directory cannot be removed, so the current directory moves
        // away from the groups first.
        SetCurrentDirectoryA(targets_.Path().c_str());
        // Both the user's group and the all-users group of this name are removed, whichever one a
        // test made.
        for (bool common : {false, true})
            test::RemoveTree(ProgramGroupFolder(group_, common).str());
        CoUninitialize();
    }

    ShortcutEntry Entry(const std::string& line)
    {
        // Binds the parsed entry to the fixture's installed PenPanel.exe, the way an item binds
        // its shortcuts.
        ShortcutEntry entry = ShortcutEntry::Parse(line);
        entry.targetFolder = &installed_;
        entry.targetFile = "PenPanel.exe";
        return entry;
    }
    // An item's shortcut phase over these lines, each bound to the
    // fixture's installed target as the item binds its shortcuts.
    bool GroupPhase(ActionWay way, const Text& groupName, const std::vector<std::string>& lines)
    {
        // Only OwnFile answers: a name equal to PenPanel.exe in any case yields the one target,
        // and every other name yields nothing, so entries naming other files stay unbound.
        struct Tables : EntryTables {
            FileEntry target;
            const DirectoryEntry* DiskEntry(int32_t) override { return nullptr; }
            const DirectoryEntry* SourceEntry(int32_t) override { return nullptr; }
            const DirectoryEntry* DestinationEntry(int32_t) override { return nullptr; }
            FileEntry* OwnFile(std::string_view name) override
            {
                return target.destinationName.EqualsNoCase(name) ? &target : nullptr;
            }
        } tables;
        tables.target.destinationName = "PenPanel.exe";
        tables.target.installedFolder = installed_;
        OwningArray<ItemEntry> entries;
        for (const std::string& line : lines)
            entries.Append(MakeItemEntry(EntrySection::kShortcuts, line)).Bind(tables);
        UnwatchedRun unwatched;
        // A run without a watcher and with the closed journal, so the phase records nothing.
        EntryRun run(unwatched, noJournal);
        run.groupName = groupName;
        // The result is false when any entry failed, as the test with a refused title expects.
        return RunEntryPhase(EntryPhase::kShortcuts, way, entries, run);
    }
    // Remembered so that a failing test leaves nothing behind.
    std::string Expect(const std::string& link)
    {
        // Recorded before the link exists, so TearDown deletes it even when an assertion ends the
        // test early.
        made_.push_back(link);
        return link;
    }

    test::ScratchFolder targets_{"lnk"};
    Text installed_{targets_.Path()};
    // The process id keeps this group apart from those of other test processes.
    Text group_{"Quorvex Test " + std::to_string(GetCurrentProcessId())};
    std::vector<std::string> made_;
};

TEST_F(ShortcutTest, ShellLinkCarriesTargetFolderDescriptionAndArguments)
{
    std::string link = Expect(targets_ / "Direct.lnk");
    std::string target = targets_ / "PenPanel.exe";
    // The arguments, with their quotes and blank, must come back byte for byte.
    ASSERT_TRUE(CreateShellLink(link.c_str(), target.c_str(), "Pen panel", targets_.Path().c_str(), "/x \"y z\""));
    LinkInfo info = ReadLink(link);
    ASSERT_TRUE(info.loaded);
    EXPECT_EQ(Lower(info.target), Lower(target));
    EXPECT_EQ(Lower(info.workingFolder), Lower(targets_.Path()));
    EXPECT_EQ(info.description, "Pen panel");
    EXPECT_EQ(info.arguments, "/x \"y z\"");

    std::string bare = Expect(targets_ / "Bare.lnk");
    // Null description, working folder and arguments are accepted and leave the arguments empty.
    ASSERT_TRUE(CreateShellLink(bare.c_str(), target.c_str(), nullptr, nullptr, nullptr));
    EXPECT_EQ(ReadLink(bare).arguments, "");
    // A link that cannot be saved is a failure.
    std::string nowhere = targets_ / "missing\\folder\\x.lnk";
    // The parent folders do not exist, so the link cannot be saved.
    EXPECT_FALSE(CreateShellLink(nowhere.c_str(), target.c_str(), "x", nullptr, nullptr));
}

TEST_F(ShortcutTest, GroupFolderOfTheUserOrOfAllUsers)
{
    // The group is the plain name under the Programs folder of the user or of all users.
    EXPECT_EQ(ProgramGroupFolder(group_, false).str(), ShellFolder(CSIDL_PROGRAMS) + "\\" + group_.str());
    EXPECT_EQ(ProgramGroupFolder(group_, true).str(), ShellFolder(CSIDL_COMMON_PROGRAMS) + "\\" + group_.str());
    for (bool common : {false, true}) {
        Text folder = ProgramGroupFolder(group_, common);
        // It must not exist yet, so that the next call really creates it.
        ASSERT_FALSE(FolderExists(folder));
        const std::string current = CurrentFolder().str();
        ASSERT_TRUE(MakeProgramGroup(folder, noJournal));
        EXPECT_TRUE(FolderExists(folder));
        EXPECT_EQ(CurrentFolder().str(), current) << "the current folder moved";
        EXPECT_TRUE(MakeProgramGroup(folder, noJournal));  // found, not created again
    }
    // A group that can be neither entered nor created.
    std::string file = targets_ / "plain-file";
    test::WriteFileBytes(file, "x");
    // A path below a plain file can be neither entered nor created.
    EXPECT_FALSE(MakeProgramGroup(Text(file + "\\Group"), noJournal));
}

TEST_F(ShortcutTest, LinksAtEveryLocationAndTheirRemoval)
{
    Text group = ProgramGroupFolder(group_, true);
    ASSERT_TRUE(MakeProgramGroup(group, noJournal));
    struct Place {
        const char* line;
        std::string folder;
    };
    // The process id in each title keeps these links from clashing with others in the shared shell
    // folders.
    std::string unique = std::to_string(GetCurrentProcessId());
    // Place 0 puts the link in the group; -2 to -5 put it in the Startup and desktop folders of
    // the user and of all users, as the paired folders show.
    std::vector<Place> places = {
        {"PenPanel.exe,Pen Panel,0", group.str()},
        {"PenPanel.exe,Pen Panel Start,-2", ShellFolder(CSIDL_STARTUP)},
        {"PenPanel.exe,Pen Panel Desk,-3", ShellFolder(CSIDL_DESKTOPDIRECTORY)},
        {"PenPanel.exe,Pen Panel All Start,-4", ShellFolder(CSIDL_COMMON_STARTUP)},
        {"PenPanel.exe,Pen Panel All Desk,-5", ShellFolder(CSIDL_COMMON_DESKTOPDIRECTORY)},
    };
    std::vector<ShortcutEntry> entries;
    const std::string current = CurrentFolder().str();
    for (const Place& place : places) {
        ShortcutEntry entry = Entry(place.line);
        entry.title = Text(entry.title.str() + " " + unique);
        std::string link = Expect(LinkIn(place.folder, entry.title.str()));
        // A leftover link from another run would let the checks below pass without CreateShortcut
        // doing anything.
        ASSERT_FALSE(test::FileExistsAt(link)) << link;
        EXPECT_TRUE(CreateShortcut(entry, group, noJournal)) << place.line;
        // Made by its full path: the current folder stays where it was.
        EXPECT_EQ(CurrentFolder().str(), current) << place.line;
        LinkInfo info = ReadLink(link);
        ASSERT_TRUE(info.loaded) << link;
        EXPECT_EQ(Lower(info.target), Lower(targets_ / "PenPanel.exe")) << link;
        EXPECT_EQ(Lower(info.workingFolder), Lower(targets_.Path())) << link;
        EXPECT_EQ(info.description, entry.title.str()) << link;
        entries.push_back(entry);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(RemoveShortcut(entries[i], group)) << places[i].line;
        // made_ holds the links in the order of places, because Expect was called once per place
        // and nowhere else in this test.
        EXPECT_FALSE(test::FileExistsAt(made_[i])) << made_[i];
        // Removing a link that is gone already succeeds.
        EXPECT_TRUE(RemoveShortcut(entries[i], group)) << places[i].line;
    }
    // Removing the links leaves the group folder itself in place.
    EXPECT_TRUE(FolderExists(group));
}

TEST_F(ShortcutTest, EntriesThatMakeNoLink)
{
    Text group = ProgramGroupFolder(group_, false);
    ASSERT_TRUE(MakeProgramGroup(group, noJournal));
    ShortcutEntry none = Entry("PenPanel.exe,No Link,-1");
    // Place -1 makes no link yet still counts as success, and so does the unknown place -9.
    EXPECT_TRUE(CreateShortcut(none, group, noJournal));
    ShortcutEntry unknownPlace = Entry("PenPanel.exe,No Link,-9");
    EXPECT_TRUE(CreateShortcut(unknownPlace, group, noJournal));
    // No file entry of the item matched the target name: skipped.
    ShortcutEntry unbound = ShortcutEntry::Parse("Missing.exe,No Link,0");
    EXPECT_TRUE(CreateShortcut(unbound, group, noJournal));
    // Its file was not installed in this run.
    Text notInstalled;
    ShortcutEntry notCopied = Entry("PenPanel.exe,No Link,0");
    notCopied.targetFolder = &notInstalled;
    // An empty target folder counts as a file not installed in this run.
    EXPECT_TRUE(CreateShortcut(notCopied, group, noJournal));
    EXPECT_FALSE(test::FileExistsAt(LinkIn(group.str(), "No Link")));
    // Removing an entry that never made a link succeeds.
    EXPECT_TRUE(RemoveShortcut(none, group));
}

TEST_F(ShortcutTest, TitlesThatWouldLeaveTheFolderAreRefused)
{
    Text group = ProgramGroupFolder(group_, false);
    ASSERT_TRUE(MakeProgramGroup(group, noJournal));
    // The "..\" would place the link in the Programs folder above the group.
    ShortcutEntry escape = Entry("PenPanel.exe,..\\Escaped,0");
    EXPECT_FALSE(CreateShortcut(escape, group, noJournal));
    std::string outside = Expect(LinkIn(ShellFolder(CSIDL_PROGRAMS), "Escaped"));
    EXPECT_FALSE(test::FileExistsAt(outside));
    // A link of that name outside the group is not touched at removal.
    test::WriteFileBytes(outside, "not ours");
    // Removal refuses the same title: it reports success but leaves the outside file alone.
    EXPECT_TRUE(RemoveShortcut(escape, group));
    EXPECT_TRUE(test::FileExistsAt(outside));
}

TEST_F(ShortcutTest, LinkThatCannotBeDeletedFailsItsRemoval)
{
    Text group = ProgramGroupFolder(group_, false);
    ASSERT_TRUE(MakeProgramGroup(group, noJournal));
    ShortcutEntry entry = Entry("PenPanel.exe,Held,0");
    ASSERT_TRUE(CreateShortcut(entry, group, noJournal));
    std::string link = Expect(LinkIn(group.str(), "Held"));
    // Opened without sharing, so the link cannot be deleted while this handle stays open.
    HANDLE held = CreateFileA(link.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(RemoveShortcut(entry, group));
    CloseHandle(held);
    EXPECT_TRUE(RemoveShortcut(entry, group));
    EXPECT_FALSE(test::FileExistsAt(link));
}

}  // namespace

namespace {

TEST_F(ShortcutTest, GroupPhaseNeedsAGroupName)
{
    std::vector<std::string> entries = {"PenPanel.exe,No Group Desk,-3"};
    std::string desktopLink = Expect(LinkIn(ShellFolder(CSIDL_DESKTOPDIRECTORY), "No Group Desk"));
    // Without a group name the phase succeeds but makes not even the desktop link, which does not
    // live in the group.
    EXPECT_TRUE(GroupPhase(ActionWay::kInstalling, Text(), entries));
    EXPECT_FALSE(test::FileExistsAt(desktopLink));
}

TEST_F(ShortcutTest, GroupPhaseAttemptsEveryEntryAndRemovesDesktopLinksOfAGoneGroup)
{
    std::string unique = std::to_string(GetCurrentProcessId());
    std::vector<std::string> entries = {
        "PenPanel.exe,..\\Refused,0",  // fails, the others are still made
        "PenPanel.exe,Group Link,0",
        "PenPanel.exe,Desk Link " + unique + ",-3",
    };
    Text group = ProgramGroupFolder(group_, false);
    std::string groupLink = Expect(LinkIn(group.str(), "Group Link"));
    std::string desktopLink = Expect(LinkIn(ShellFolder(CSIDL_DESKTOPDIRECTORY), "Desk Link " + unique));
    const std::string current = CurrentFolder().str();
    // False because of the refused title, yet both later links exist: the phase does not stop at
    // the first failure.
    EXPECT_FALSE(GroupPhase(ActionWay::kInstalling, group_, entries));
    EXPECT_TRUE(test::FileExistsAt(groupLink));
    EXPECT_TRUE(test::FileExistsAt(desktopLink));
    EXPECT_EQ(CurrentFolder().str(), current) << "the group phase moved the current folder";

    EXPECT_TRUE(GroupPhase(ActionWay::kRemoving, group_, entries));
    EXPECT_FALSE(test::FileExistsAt(groupLink));
    EXPECT_FALSE(test::FileExistsAt(desktopLink));
    // Removal takes the links but keeps the group folder.
    EXPECT_TRUE(FolderExists(group));

    // The user removed the group folder himself: the desktop link goes all
    // the same.
    EXPECT_TRUE(GroupPhase(ActionWay::kInstalling, group_, {entries[1], entries[2]}));
    // Leaves the group folder so that it can be deleted.
    SetCurrentDirectoryA(targets_.Path().c_str());
    test::RemoveTree(group.str());
    ASSERT_FALSE(FolderExists(group));
    // With the group folder gone, removal still succeeds and takes the desktop link.
    EXPECT_TRUE(GroupPhase(ActionWay::kRemoving, group_, entries));
    EXPECT_FALSE(test::FileExistsAt(desktopLink));
}

}  // namespace
