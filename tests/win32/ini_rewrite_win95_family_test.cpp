// The repeated-key rewrite of an INI file on the Windows 95 family, which
// has no MoveFileExA: the engine runs in a helper process to which Wine
// reports that Windows version, and the file must be replaced whole there
// too, leaving nothing behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "win32/support/copy_engine_support.h"
#include "win32/support/engine_probe_support.h"
#include "win32/support/support.h"

namespace {

std::string WindowsFile(const char* name)
{
    char folder[MAX_PATH + 1] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

const std::string kOriginal =
    "[boot]\r\nshell=Explorer.exe\r\n[386Enh]\r\ndevice=*vmm\r\ndevice=a.386\r\n\r\n[other]\r\nx=1\r\n";
const std::string kWithPen =
    "[boot]\r\nshell=Explorer.exe\r\n[386Enh]\r\ndevice=*vmm\r\ndevice=a.386\r\ndevice=pen.386\r\n\r\n[other]\r\nx=1\r\n";

class IniRewriteWin95Family : public testing::TestWithParam<const char*> {
protected:
    int Probe(const char* change) const
    {
        return test::RunEngineProbe(GetParam(), std::string("ini ") + change + " \"" + path_ + ",386Enh,device,0:pen.386,N,Y\"");
    }
    // Nothing but the INI file in its folder, and no scratch file.
    void ExpectNothingLeft() const
    {
        EXPECT_EQ(test::CountFiles(folder_ / "*"), 1);
        EXPECT_FALSE(test::FileExistsAt(WindowsFile("TEMP0000.TMP")));
    }

    test::ScratchFolder folder_{"ini9x"};
    std::string path_ = folder_ / "system.ini";
};

TEST_P(IniRewriteWin95Family, RepeatedLineIsAddedAndRemoved)
{
    test::WriteFileBytes(path_, kOriginal);
    ASSERT_EQ(Probe("apply"), 0);
    EXPECT_EQ(test::ReadFileBytes(path_), kWithPen);
    ExpectNothingLeft();
    // The same line again changes nothing.
    ASSERT_EQ(Probe("apply"), 0);
    EXPECT_EQ(test::ReadFileBytes(path_), kWithPen);

    ASSERT_EQ(Probe("revert"), 0);
    EXPECT_EQ(test::ReadFileBytes(path_), kOriginal);
    ExpectNothingLeft();
}

TEST_P(IniRewriteWin95Family, FileThatCannotBeReplacedStaysAsItWas)
{
    test::WriteFileBytes(path_, kOriginal);
    // Another program keeps the file open: it can be read, but neither
    // renamed nor deleted.
    test::ScratchFolder markers("held");
    test::ChildProcess holder("\"" + test::ProgramPath("hold_file") + "\" \"" + path_ + "\" \"" +
                                (markers / "held") + "\" read");
    ASSERT_TRUE(test::WaitForFile(markers / "held", 10000));
    EXPECT_EQ(Probe("apply"), 1);
    EXPECT_EQ(test::ReadFileBytes(path_), kOriginal);
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(Versions, IniRewriteWin95Family, testing::Values("win95", "win98", "winme"));

}  // namespace
