// Links put into the folders an elevated run works in: the removal, the
// clean-up of folder trees and the log act on a link itself, never on the
// folder or file it points to. Links are made as Unix symbolic links,
// which Wine shows as reparse points (see folder_links.h).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "base/files.h"
#include "base/registry.h"
#include "base/run_log.h"
#include "win32/support/folder_links.h"
#include "win32/support/medium.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

const char kUninstallKey[] = "SetupExt\\Link Test";

// A file in the installation folder and one in its "Help" folder.
std::string Script(const std::string& target)
{
    return "[App]\nAppName=\"Link Test\"\nDefDir=" + target +
           "\nProduceName=Link Test\n"
           "[Disks]\n1=Disk 1\n[SrcDirs]\n1=.\n[DstDirs]\n1=.\n2=Help\n"
           "[SetupApps]\nMain=1,MainItem,MainFiles,,,,,,\n[MainItem]\nDefInstall=Y\n"
           "[MainFiles]\nReadme,1-1:readme.txt,1:readme.txt,N,Y,0\nHelp,1-1:help.txt,2:help.txt,N,Y,0\n";
}

// Someone else's folder, with a file of the name the product installs and
// one of its own.
class OthersFolder {
public:
    OthersFolder()
    {
        test::WriteFileBytes(folder_ / "help.txt", "theirs");
        test::WriteFileBytes(folder_ / "keep.txt", "theirs too");
    }
    const std::string& Path() const { return folder_.Path(); }
    void ExpectUntouched() const
    {
        EXPECT_EQ(test::ReadFileBytes(folder_ / "help.txt"), "theirs");
        EXPECT_EQ(test::ReadFileBytes(folder_ / "keep.txt"), "theirs too");
    }

private:
    test::ScratchFolder folder_{"others"};
};

class Links : public testing::Test {
protected:
    void SetUp() override { DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(kUninstallKey)); }
    void TearDown() override
    {
        for (const std::string& link : links_)
            test::RemoveLink(link);
        DeleteRegistryTree(HKEY_CLASSES_ROOT, Text(kUninstallKey));
    }
    // A link that goes with the test, before the folders it lies in.
    bool Link(const std::string& link, const std::string& target)
    {
        links_.push_back(link);
        return test::MakeLink(link, target);
    }

    test::ScratchFolder work_{"links"};
    std::vector<std::string> links_;
};

// The "Help" folder of an installation is swapped for a link to another
// folder before the removal: the removal deletes what is the product's and
// leaves the link and what it points to.
TEST_F(Links, TheRemovalDoesNotFollowAFolderLink)
{
    std::string target = work_ / "Product";
    test::Medium medium(Script(target));
    medium.AddFile("readme.txt", "readme");
    medium.AddFile("help.txt", "help");
    ASSERT_EQ(medium.Run("/S /NODRV"), 0);
    ASSERT_EQ(test::ReadFileBytes(target + "\\Help\\help.txt"), "help");
    ASSERT_TRUE(MoveFileA((target + "\\Help").c_str(), (work_ / "Help aside").c_str()));
    OthersFolder others;
    ASSERT_TRUE(Link(target + "\\Help", others.Path()));

    medium.Run(std::string("/S /@") + kUninstallKey);

    others.ExpectUntouched();
    EXPECT_FALSE(test::FileExistsAt(target + "\\readme.txt")) << "the removal did not run";
    EXPECT_TRUE(test::FileExistsAt(target + "\\Help\\keep.txt")) << "the link itself went";
}

// Clearing a folder tree with its files skips a link inside it, and does
// nothing at all to a tree that lies behind a link.
TEST_F(Links, PruningAFolderTreeLeavesLinksAndWhatTheyPointTo)
{
    OthersFolder others;
    std::string tree = work_ / "tree";
    CreateDirectoryA(tree.c_str(), nullptr);
    test::WriteFileBytes(tree + "\\own.txt", "own");
    ASSERT_TRUE(Link(tree + "\\inner", others.Path()));
    ASSERT_TRUE(Link(work_ / "outer", others.Path()));

    EXPECT_FALSE(PruneFolderTree(Text(tree), PruneFiles::kDelete));
    EXPECT_FALSE(PruneFolderTree(Text(work_ / "outer"), PruneFiles::kDelete));

    others.ExpectUntouched();
    EXPECT_FALSE(test::FileExistsAt(tree + "\\own.txt")) << "the tree's own file stays";
    EXPECT_TRUE(test::FileExistsAt(tree + "\\inner\\keep.txt"));
    EXPECT_TRUE(test::FileExistsAt(work_ / "outer\\keep.txt"));
}

// A file is never deleted through a folder link. (A link to a file cannot
// be shown here: Wine sees a Unix link to a file as the file, and deleting
// it deletes the file it points to.)
TEST_F(Links, AFileIsNotDeletedThroughAFolderLink)
{
    OthersFolder others;
    ASSERT_TRUE(Link(work_ / "through", others.Path()));
    test::WriteFileBytes(work_ / "own.txt", "own");

    EXPECT_FALSE(DeleteFileForced(Text(work_ / "through\\help.txt")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANT_ACCESS_FILE));
    EXPECT_TRUE(DeleteFileForced(Text(work_ / "own.txt")));

    others.ExpectUntouched();
    EXPECT_FALSE(test::FileExistsAt(work_ / "own.txt"));
}

// The log is never written through a link: a second name of another file
// and a path through a folder link are refused (the run then goes on
// without a log), and the other file stays as it was.
TEST_F(Links, TheLogIsNotWrittenThroughALink)
{
    OthersFolder others;
    std::string hardLink = work_ / "pen.log";
    ASSERT_TRUE(CreateHardLinkA(hardLink.c_str(), (others.Path() + "\\help.txt").c_str(), nullptr));
    ASSERT_TRUE(Link(work_ / "logs", others.Path()));
    std::string plain = work_ / "plain.log";

    const std::string refused[] = {hardLink, work_ / "logs\\keep.txt", work_ / "logs\\new.log"};
    for (const std::string& path : refused) {
        EXPECT_FALSE(OpenRunLog(Text(path))) << path;
        LogEvent("written through a link");
        CloseRunLog();
    }
    ASSERT_TRUE(OpenRunLog(Text(plain)));
    LogEvent("a line");
    CloseRunLog();

    others.ExpectUntouched();
    EXPECT_FALSE(test::FileExistsAt(others.Path() + "\\new.log"));
    EXPECT_NE(test::ReadFileBytes(plain).find("a line\r\n"), std::string::npos);
    DeleteFileA(hardLink.c_str());
}

// The real program with a log path that is a second name of another file:
// the installation runs as without a log and the file stays.
TEST_F(Links, TheInstallerWritesNoLogThroughAHardLink)
{
    OthersFolder others;
    std::string hardLink = work_ / "install.log";
    ASSERT_TRUE(CreateHardLinkA(hardLink.c_str(), (others.Path() + "\\keep.txt").c_str(), nullptr));
    std::string target = work_ / "Product";
    test::Medium medium(Script(target));
    medium.AddFile("readme.txt", "readme");
    medium.AddFile("help.txt", "help");

    EXPECT_EQ(medium.Run("/S /NODRV \"/LOG:" + hardLink + "\""), 0);

    others.ExpectUntouched();
    EXPECT_EQ(test::ReadFileBytes(target + "\\readme.txt"), "readme");
    DeleteFileA(hardLink.c_str());
    EXPECT_EQ(medium.Run(std::string("/S /@") + kUninstallKey), 0);
}

}  // namespace
