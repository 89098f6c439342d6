// ShowMessage: string resources formatted and shown in a real message box.
#include <gtest/gtest.h>

#include <string>

#include "base/messages.h"
#include "win32/support/windows_support.h"

using namespace quorvex;

namespace {

TEST(ShowMessage, FormatsTheStringResourceAndReturnsTheButton)
{
    int pressed = 0;
    std::string text;
    std::string caption;
    {
        // The answerer presses Cancel on the box and records its text and caption; the block ends
        // it before the checks run.
        test::MessageBoxAnswerer answerer(IDCANCEL);
        // String resource 4 is formatted with the drive letter and the two sizes in kilobytes, in
        // that order, as the expected text shows.
        pressed = ShowMessage(nullptr, 4, "Setup", MB_OKCANCEL | MB_ICONINFORMATION | MB_TASKMODAL, 'C', 120L, 4000L);
        // Exactly one box must appear, which also makes index 0 below valid.
        ASSERT_EQ(answerer.Texts().size(), 1u);
        text = answerer.Texts()[0];
        caption = answerer.Captions()[0];
    }
    EXPECT_EQ(pressed, IDCANCEL);
    EXPECT_EQ(text,
              "Drive C: contains 120K of free disk space. Setup requires a minimum of 4000K. Please select another "
              "drive.");
    EXPECT_EQ(caption, "Setup");
}

TEST(ShowMessage, LoadsTheEnglishStrings)
{
    EXPECT_EQ(LoadResourceText(1).str(), "Cannot initialize program.");
    EXPECT_EQ(LoadResourceText(29).str(), "Setup");
    EXPECT_EQ(LoadResourceText(30).str(), "Uninstall");
    // Resources 30 and 42 carry the same text.
    EXPECT_EQ(LoadResourceText(42).str(), "Uninstall");
    EXPECT_TRUE(LoadResourceText(27).Contains("\nYou need to reboot"));
    // An identifier with no string gives an empty text rather than failing.
    EXPECT_TRUE(LoadResourceText(9999).IsEmpty());
}

}  // namespace
