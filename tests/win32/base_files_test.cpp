// The shared file and folder helpers against Wine's real file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/folder_trial.h"
#include "win32/support/support.h"

using namespace quorvex;

// CreateFolderTree must make "a", "b c" and "d" in one call from an empty scratch folder. The name
// with a space has to be taken as one path part.
TEST(Folders, CreateFolderTreeMakesAllParents)
{
    test::ScratchFolder root("folders");
    Text deep(root.Path() + "\\a\\b c\\d");
    EXPECT_TRUE(CreateFolderTree(deep));
    EXPECT_TRUE(FolderExists(deep));
    EXPECT_TRUE(CreateFolderTree(deep));  // existing is fine
}

// A plain file stands where a parent folder would have to be. No folder can be made below it, so
// the helper reports false rather than making part of the path.
TEST(Folders, CreateFolderTreeFailsThroughAFile)
{
    test::ScratchFolder root("folders");
    test::WriteFileBytes(root / "file", "x");
    EXPECT_FALSE(CreateFolderTree(Text(root / "file\\below")));
}

// Trying a folder tree makes it and takes back every folder it made, the
// new parents too, and only those; the answer is whether it could be made.
TEST(Folders, TryFolderTreeLeavesNothingNewBehind)
{
    test::ScratchFolder root("trial");
    ASSERT_TRUE(CreateDirectoryA((root / "there").c_str(), nullptr));
    test::WriteFileBytes(root / "there\\user.txt", "data");
    test::WriteFileBytes(root / "file", "x");
    // Each case pairs a path under the scratch root with the answer TryFolderTree must give for
    // it.
    struct Case {
        const char* path;
        bool canBeMade;
    } cases[] = {
        {"new", true},
        {"new\\deeper\\deepest", true},
        {"new\\deeper\\", true},
        {"there\\new\\deeper", true},
        {"there", true},
        {"file\\below\\deeper", false},
    };
    // After every trial, whatever its answer, the root must again hold exactly "file" and "there",
    // and "there" must hold only user.txt. So a trial inside the existing "there" folder, or of
    // "there" itself, removes nothing that was already present.
    for (const Case& c : cases) {
        EXPECT_EQ(TryFolderTree(Text(root / c.path)), c.canBeMade) << c.path;
        std::vector<std::string> names = test::NamesIn(root.Path());
        // NamesIn gives no order this test relies on, so the root's names are sorted before the
        // comparison. The check of "there" compares a one-name list, where order cannot matter.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"file", "there"})) << c.path;
        EXPECT_EQ(test::NamesIn(root / "there"), std::vector<std::string>{"user.txt"}) << c.path;
    }
}

// The current folder is captured first and compared last, so FolderExists must leave it unchanged
// both for a folder that exists and for one that does not.
TEST(Folders, FolderExistsRestoresTheCurrentFolder)
{
    test::ScratchFolder root("folders");
    Text before = CurrentFolder();
    EXPECT_TRUE(FolderExists(Text(root.Path())));
    EXPECT_FALSE(FolderExists(Text(root / "missing")));
    EXPECT_EQ(CurrentFolder(), before);
}

// With kKeep only empty folders go: "empty" and "deeper" are removed, "kept" stays because it
// holds user.txt, and the call answers false while "top" remains. With kDelete the file goes too,
// "top" disappears and the answer is true.
TEST(Folders, PruneRemovesOnlyEmptyFoldersWithoutDeleteFlag)
{
    test::ScratchFolder root("prune");
    Text top(root / "top");
    ASSERT_TRUE(CreateFolderTree(JoinPath(top, "empty\\deeper")));
    ASSERT_TRUE(CreateFolderTree(JoinPath(top, "kept")));
    test::WriteFileBytes(root / "top\\kept\\user.txt", "data");
    EXPECT_FALSE(PruneFolderTree(top, PruneFiles::kKeep));
    EXPECT_FALSE(FolderExists(JoinPath(top, "empty")));
    EXPECT_TRUE(test::FileExistsAt(root / "top\\kept\\user.txt"));

    EXPECT_TRUE(PruneFolderTree(top, PruneFiles::kDelete));
    EXPECT_FALSE(FolderExists(top));
}

TEST(Files, DeleteFileForcedClearsReadOnly)
{
    test::ScratchFolder root("delete");
    std::string path = root / "locked.txt";
    test::WriteFileBytes(path, "x");
    // A read-only file refuses a plain Win32 delete. DeleteFileForced has to clear the attribute
    // first for the file to disappear.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(DeleteFileForced(Text(path)));
    EXPECT_FALSE(test::FileExistsAt(path));
}

TEST(Files, FileCanBeReadOnlyForExistingFiles)
{
    test::ScratchFolder root("read");
    test::WriteFileBytes(root / "a.txt", "x");
    EXPECT_TRUE(FileCanBeRead(Text(root / "a.txt")));
    EXPECT_FALSE(FileCanBeRead(Text(root / "b.txt")));
    // A folder is not a readable file, so an existing folder path reports false just as a missing
    // file does.
    EXPECT_FALSE(FileCanBeRead(Text(root.Path())));
}

TEST(Files, ScratchFilesAreUniqueWithPrefix)
{
    test::ScratchFolder root("scratch");
    // Two calls in the same folder must give different names that begin with "ST~", in any case.
    // The file must already exist on disk when the call returns.
    Text first = CreateScratchFile(Text(root.Path()));
    Text second = CreateScratchFile(Text(root.Path()));
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(NameOf(first).StartsWithNoCase("ST~"));
    EXPECT_TRUE(test::FileExistsAt(first.str()));
    // A folder that does not exist yields an empty Text, not an error code.
    EXPECT_TRUE(CreateScratchFile(Text(root / "missing")).IsEmpty());
}

TEST(Files, TemporaryFolderTakesScratchFiles)
{
    // The temporary folder comes back without a trailing backslash. That lets FolderOf on a
    // scratch file made in it compare equal to it.
    Text folder = TemporaryFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_NE(folder[folder.Length() - 1], '\\');
    EXPECT_TRUE(FolderExists(folder));
    Text scratch = CreateScratchFile(folder);
    ASSERT_FALSE(scratch.IsEmpty());
    EXPECT_EQ(FolderOf(scratch), folder);
    // This scratch file lies outside any ScratchFolder, so the test deletes it itself.
    EXPECT_TRUE(DeleteFileForced(scratch));
}

TEST(Files, ReplaceFileWholeMovesTheCompleteFileIn)
{
    test::ScratchFolder root("replace");
    // ReplaceFileWhole takes the target first and the replacement second. Afterwards the target
    // holds the replacement's full content and the replacement name is gone.
    test::WriteFileBytes(root / "system.ini", "old");
    test::WriteFileBytes(root / "new.tmp", "new content");
    ASSERT_TRUE(ReplaceFileWhole(Text(root / "system.ini"), Text(root / "new.tmp")));
    EXPECT_EQ(test::ReadFileBytes(root / "system.ini"), "new content");
    EXPECT_FALSE(test::FileExistsAt(root / "new.tmp"));
    // An absent target is simply made; an absent replacement changes nothing.
    test::WriteFileBytes(root / "other.tmp", "other");
    ASSERT_TRUE(ReplaceFileWhole(Text(root / "fresh.ini"), Text(root / "other.tmp")));
    EXPECT_EQ(test::ReadFileBytes(root / "fresh.ini"), "other");
    // A missing replacement makes the call fail, and the target keeps the content it had.
    EXPECT_FALSE(ReplaceFileWhole(Text(root / "system.ini"), Text(root / "missing.tmp")));
    EXPECT_EQ(test::ReadFileBytes(root / "system.ini"), "new content");
}

TEST(Files, CopyFileExpandedCopiesPlainFilesByteForByte)
{
    test::ScratchFolder root("copy");
    // The explicit length of 13 keeps the embedded NUL and the CR LF. A C-string constructor would
    // stop at "plain".
    std::string content("plain\0bytes\r\n", 13);
    test::WriteFileBytes(root / "in.bin", content);
    // The return value is the number of bytes copied, 13 here. A missing source gives a negative
    // value instead.
    EXPECT_EQ(CopyFileExpanded(Text(root / "in.bin"), Text(root / "out.bin")), 13);
    EXPECT_EQ(test::ReadFileBytes(root / "out.bin"), content);
    EXPECT_LT(CopyFileExpanded(Text(root / "none.bin"), Text(root / "out2.bin")), 0);
}

TEST(Files, WriteTextLineEndsLinesOnRequest)
{
    test::ScratchFolder root("lines");
    std::string path = root / "record.txt";
    {
        // The handle is opened with share mode 0 and closed when the inner scope ends. Only after
        // that can ReadFileBytes open the file and see every write.
        UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
        ASSERT_TRUE(file.IsValid());
        FileLineSink sink(file.Get());
        sink.Line("[App]");
        // With false no line end is added, so "Key=" and the following Line("Value") form one
        // line. Line ends each line with CR LF.
        sink.Write("Key=", false);
        sink.Line("Value");
        // A null handle is accepted and writes nothing, as the expected content shows.
        WriteTextLine(nullptr, "ignored", true);
    }
    EXPECT_EQ(test::ReadFileBytes(path), "[App]\r\nKey=Value\r\n");
}
