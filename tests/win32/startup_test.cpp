// Start-up of the real installer program under Wine.
#include <gtest/gtest.h>

#include "win32/support/support.h"
#include "win32/support/windows_support.h"

TEST(Startup, UnknownUninstallKeyEndsWithOneAtOnce)
{
    // At once: without a message or a window waiting for the user.
    test::MessageBoxAnswerer answerer(IDOK);
    int code = test::RunAndWait("\"" + test::QuorvexPath() + "\" /@SetupExt\\NoSuchProductAnywhere", 20000);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(answerer.Texts().empty());
}

TEST(Startup, SourceFolderSwitchNamesTheMedium)
{
    test::ScratchFolder empty("startup");
    // An unrecognised switch is the source folder: an empty one has no
    // setup script, which the run reports and ends with 3.
    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(test::RunAndWait("\"" + test::QuorvexPath() + "\" /" + empty.Path(), 30000), 1603);
    EXPECT_EQ(answerer.Texts().size(), 1u);
}
