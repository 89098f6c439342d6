// Start-up of the real installer program under Wine.
#include <gtest/gtest.h>

#include "win32/support.h"

TEST(Startup, UnknownUninstallKeyEndsWithOneAtOnce)
{
    DWORD started = GetTickCount();
    int code = test::RunAndWait("\"" + test::QuorvexPath() + "\" /@SetupExt\\NoSuchProductAnywhere", 20000);
    EXPECT_EQ(code, 1);
    EXPECT_LT(GetTickCount() - started, 5000u);
}

TEST(Startup, InstallModeWithoutSequenceEndsWithZero)
{
    test::ScratchFolder empty("startup");
    // An empty command line and a source folder of its own: the run ends
    // without a restart request.
    EXPECT_EQ(test::RunAndWait("\"" + test::QuorvexPath() + "\" /" + empty.Path(), 20000), 0);
}
