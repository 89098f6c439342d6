// The LZ-expanding copy of the shared file helpers, with compressed
// fixtures, destinations in use and long paths.
#include <gtest/gtest.h>

#include <windows.h>
#include <lzexpand.h>

#include <string>

#include "base/files.h"
#include "win32/support/copy_engine_support.h"
#include "win32/support/support.h"

using namespace quorvex;

// A file within one block of the copy (64 KB) and one over it (the program):
// each arrives whole, as a new file and over an existing one.
TEST(CopyFileExpanded, CompressedSourceArrivesExpanded)
{
    struct Case {
        const char* name;
        bool overOneBlock;
    };
    test::ScratchFolder root("expand");
    for (const Case& file : {Case{"packed.txt", false}, Case{"version_two.exe", true}}) {
        const std::string expanded = test::ReadFixture(file.name);
        ASSERT_EQ(expanded.size() > 64u * 1024u, file.overOneBlock) << file.name;
        const std::string packed = test::FixturePath((std::string(file.name) + "_").c_str());
        for (ExistingFile existing : {ExistingFile::kKeep, ExistingFile::kReplace}) {
            SCOPED_TRACE(std::string(file.name) + (existing == ExistingFile::kKeep ? ", new" : ", replaced"));
            const std::string out = root / file.name;
            if (existing == ExistingFile::kReplace)
                test::WriteFileBytes(out, "an older file");
            else
                DeleteFileA(out.c_str());
            EXPECT_EQ(CopyFileExpanded(Text(packed), Text(out), existing), static_cast<long>(expanded.size()));
            EXPECT_EQ(test::ReadFileBytes(out), expanded);
        }
    }
}

TEST(CopyFileExpanded, DestinationInUseFailsWithoutAStrayFile)
{
    test::ScratchFolder root("expand");
    test::WriteFileBytes(root / "tool.exe", "old");
    test::ChildProcess holder("\"" + test::ProgramPath("hold_file") + "\" \"" + (root / "tool.exe") + "\" \"" +
                                (root / "held") + "\"");
    ASSERT_TRUE(test::WaitForFile(root / "held", 10000));
    EXPECT_LT(CopyFileExpanded(Text(test::FixturePath("packed.txt_")), Text(root / "tool.exe")), 0);
    // The LZ layer's own opening would have written "tool.ex_" instead.
    EXPECT_EQ(test::CountFiles(root / "tool.ex*"), 1);
}

// Asked to keep an existing file, the copy leaves any file of that name (in
// whatever case) as it is, and makes the file where there is none.
TEST(CopyFileExpanded, KeptDestinationStaysAsItIs)
{
    test::ScratchFolder root("expand");
    test::WriteFileBytes(root / "Readme.TXT", "old");
    const Text packed(test::FixturePath("packed.txt_"));
    for (const char* name : {"Readme.TXT", "readme.txt"}) {
        EXPECT_LT(CopyFileExpanded(packed, Text(root / name), ExistingFile::kKeep), 0) << name;
        EXPECT_EQ(test::ReadFileBytes(root / "Readme.TXT"), "old") << name;
    }
    EXPECT_EQ(test::CountFiles(root / "*"), 1);
    const std::string expanded = test::ReadFixture("packed.txt");
    EXPECT_EQ(CopyFileExpanded(packed, Text(root / "new.txt"), ExistingFile::kKeep),
              static_cast<long>(expanded.size()));
    EXPECT_EQ(test::ReadFileBytes(root / "new.txt"), expanded);
}

// A new destination is made before the source is opened: for a source
// that cannot be read it goes again, and the copy tells that it made none.
TEST(CopyFileExpanded, KeptDestinationOfAnUnreadableSourceIsNotLeft)
{
    test::ScratchFolder root("expand");
    const std::string source = root / "held.txt_";
    test::CopyInto(test::FixturePath("packed.txt_"), source);
    HANDLE held = CreateFileA(source.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    bool made = true;
    EXPECT_EQ(CopyFileExpanded(Text(source), Text(root / "new.txt"), ExistingFile::kKeep, &made),
              LZERROR_BADINHANDLE);
    EXPECT_FALSE(made);
    EXPECT_FALSE(test::FileExistsAt(root / "new.txt"));
    made = true;
    EXPECT_EQ(CopyFileExpanded(Text(root / "missing.txt_"), Text(root / "new.txt"), ExistingFile::kKeep, &made),
              LZERROR_BADINHANDLE);
    EXPECT_FALSE(made);
    EXPECT_FALSE(test::FileExistsAt(root / "new.txt"));
    CloseHandle(held);
}

TEST(CopyFileExpanded, PathsLongerThanTheOldOpenLimit)
{
    test::ScratchFolder root("expand");
    std::string folder = root.Path();
    while (folder.size() < 150) {
        folder += "\\a folder with a long name";
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    std::string source = folder + "\\packed.txt_";
    test::CopyInto(test::FixturePath("packed.txt_"), source);
    EXPECT_GT(CopyFileExpanded(Text(source), Text(folder + "\\expanded.txt")), 0);
    EXPECT_EQ(test::ReadFileBytes(folder + "\\expanded.txt"), test::ReadFixture("packed.txt"));
}
