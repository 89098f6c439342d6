// Replacement at the next restart on the Windows 95 family: the start-up
// rename list "WinInit.Ini", written by the engine in a helper process to
// which Wine reports Windows 98.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "win32/support/copy_engine_support.h"
#include "win32/support/engine_probe_support.h"
#include "win32/support/registry_scope.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

std::string WindowsFile(const char* name)
{
    char folder[MAX_PATH + 1] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

// On failure GetShortPathNameA returns 0, and a result of at least the buffer size is the size it
// would need; in both cases the long path is used as it is. The engine's list lines are compared
// in short form, and "Pen Driver.dll" with its space differs from its short name.
std::string ShortPath(const std::string& path)
{
    char shortPath[MAX_PATH + 1] = {};
    DWORD length = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
    return length > 0 && length < sizeof shortPath ? std::string(shortPath, length) : path;
}

// Keeps the prefix's rename list as it was (normally absent).
class RenameList : public testing::Test {
protected:
    // The list's bytes are kept before the test so that TearDown can put a list the prefix already
    // had back exactly.
    void SetUp() override
    {
        existed_ = test::FileExistsAt(list_);
        if (existed_)
            saved_ = test::ReadFileBytes(list_);
    }
    void TearDown() override
    {
        if (existed_)
            test::WriteFileBytes(list_, saved_);
        else
            DeleteFileA(list_.c_str());
    }

    // list_ is set when the fixture is constructed, before SetUp reads it.
    std::string list_ = WindowsFile("WinInit.Ini");
    bool existed_ = false;
    std::string saved_;
    test::ScratchFolder folder_{"wininit"};
};

TEST_F(RenameList, ReplacementAndDeletionAreAddedAndEveryOtherLineStays)
{
    // A line longer than 127 characters must survive the rewrite.
    std::string longTarget = "C:\\" + std::string(150, 'L') + "\\DRIVER.DLL";
    // 3 + 150 + 11 characters of target plus 20 of "=C:\\TEMP\\ST~0001.TMP" make a 184-character
    // line.
    std::string earlier = longTarget + "=C:\\TEMP\\ST~0001.TMP";
    // The earlier list has its [Rename] header, a "NUL=" deletion line and the long line, each
    // ended by CR LF.
    test::WriteFileBytes(list_, "[Rename]\r\nNUL=C:\\TEMP\\OLD.TMP\r\n" + earlier + "\r\n");
    std::string target = folder_ / "Pen Driver.dll";
    std::string scratch = folder_ / "ST~1234.tmp";
    test::WriteFileBytes(target, "old");
    test::WriteFileBytes(scratch, "new");

    // "win98" is the Windows version that Wine reports to the helper process running the engine.
    ASSERT_EQ(test::RunEngineProbe("win98", "rename \"" + target + "\" \"" + scratch + "\""), 0);
    std::string list = test::ReadFileBytes(list_);
    EXPECT_NE(list.find("NUL=C:\\TEMP\\OLD.TMP\r\n"), std::string::npos) << list;
    EXPECT_NE(list.find(earlier + "\r\n"), std::string::npos) << list;
    EXPECT_NE(list.find(ShortPath(target) + "=" + ShortPath(scratch) + "\r\n"), std::string::npos) << list;
    EXPECT_EQ(list.find("DELSETUPEXT"), std::string::npos) << list;
    // Nothing is renamed now.
    EXPECT_EQ(test::ReadFileBytes(target), "old");

    // An empty target deletes the scratch file at the next start.
    std::string other = folder_ / "ST~5678.tmp";
    test::WriteFileBytes(other, "x");
    ASSERT_EQ(test::RunEngineProbe("win98", "rename \"\" \"" + other + "\""), 0);
    list = test::ReadFileBytes(list_);
    // The leading CR LF makes sure that "NUL=" begins a line of its own.
    EXPECT_NE(list.find("\r\nNUL=" + ShortPath(other) + "\r\n"), std::string::npos) << list;
    EXPECT_NE(list.find(ShortPath(target) + "=" + ShortPath(scratch) + "\r\n"), std::string::npos) << list;
    // The rewrite leaves neither a .tmp nor a .bak file beside the list in the Windows folder.
    EXPECT_FALSE(test::FileExistsAt(WindowsFile("WinInit.tmp")));
    EXPECT_FALSE(test::FileExistsAt(WindowsFile("WinInit.bak")));
}

TEST_F(RenameList, IsCreatedWhenAbsentUnderWindows95)
{
    // Deleted first, so that the engine has to create the list, [Rename] header included.
    DeleteFileA(list_.c_str());
    std::string target = folder_ / "tool.exe";
    std::string scratch = folder_ / "ST~9.tmp";
    test::WriteFileBytes(target, "old");
    test::WriteFileBytes(scratch, "new");
    ASSERT_EQ(test::RunEngineProbe("win95", "rename \"" + target + "\" \"" + scratch + "\""), 0);
    std::string list = test::ReadFileBytes(list_);
    EXPECT_NE(list.find("[Rename]"), std::string::npos) << list;
    EXPECT_NE(list.find(ShortPath(target) + "=" + ShortPath(scratch)), std::string::npos) << list;
}

// The boundary between the two ways: Windows Me (290) still writes the
// rename list, NT 4.0 (400) and later register with the system.
TEST_F(RenameList, VersionCodeDecidesTheWay)
{
    struct Case {
        const char* wineVersion;
        bool renameList;
    };
    const Case cases[] = {{"winme", true}, {"nt40", false}, {"winxp", false}};
    for (const Case& c : cases) {
        // Declared inside the loop, so that its lifetime covers a single case.
        test::ScopedRegistryValue pending(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                                          "PendingFileRenameOperations");
        // The list is deleted for each case, so that its existence afterwards is due to that case
        // alone.
        DeleteFileA(list_.c_str());
        std::string target = folder_ / (std::string(c.wineVersion) + ".dll");
        std::string scratch = folder_ / (std::string("ST~") + c.wineVersion + ".tmp");
        test::WriteFileBytes(target, "old");
        test::WriteFileBytes(scratch, "new");
        ASSERT_EQ(test::RunEngineProbe(c.wineVersion, "rename \"" + target + "\" \"" + scratch + "\""), 0);
        std::string renames = test::PendingRenames();
        bool registered = renames.find("\\??\\" + scratch + std::string(1, '\0') + "!\\??\\" + target) !=
                          std::string::npos;
        // Each version takes exactly one of the two ways: the pending rename or the list.
        EXPECT_EQ(registered, !c.renameList) << c.wineVersion;
        EXPECT_EQ(test::FileExistsAt(list_), c.renameList) << c.wineVersion;
    }
}

}  // namespace
