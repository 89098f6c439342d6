// The running launcher driven from outside with the mouse and the keyboard;
// the items start a recorder program that notes its show command, folder
// and arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/support/launcher_support.h"
#include "win32/support/support.h"

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kUp = RGB(220, 0, 0);
constexpr COLORREF kSelected = RGB(0, 200, 0);
constexpr COLORREF kDown = RGB(0, 0, 230);

// Items are 100 x 20 pictures stacked in the default area: tops 130, 210,
// 290 at the left edge 50. These are points inside each and between them.
constexpr int kX = 100;
constexpr int kItemY[] = {140, 220, 300};
constexpr int kGapY = 180;

// How long a start that must not happen is given to show itself.
constexpr DWORD kQuietMs = 1000;

class LauncherInteraction : public testing::Test {
protected:
    // `sections` are the three item sections; pictures "up.bmp",
    // "sel.bmp", "down.bmp" and the recorder in "tools" are there to use.
    void Start(const std::string& sections)
    {
        test::WriteSolidBmp(medium_ / "back.bmp", 500, 400, kGrey);
        test::WriteSolidBmp(medium_ / "up.bmp", 100, 20, kUp);
        test::WriteSolidBmp(medium_ / "sel.bmp", 100, 20, kSelected);
        test::WriteSolidBmp(medium_ / "down.bmp", 100, 20, kDown);
        CreateDirectoryA((medium_ / "tools").c_str(), nullptr);
        CopyFileA(test::ProgramPath("launcher_recorder").c_str(), (medium_ / "tools\\launcher_recorder.exe").c_str(),
                  FALSE);
        medium_.WriteConfig("[ItemsParameter]\nBKPicture=back.bmp\nItemType=1\n[Items]\nA=a\nB=b\nC=c\n" + sections);
        launcher_ = std::make_unique<test::RunningLauncher>(medium_);
        ASSERT_NE(launcher_->WaitForWindow(), nullptr);
    }

    static std::string Item(const char* name, const std::string& keys)
    {
        return std::string("[") + name + "]\nPictureUp=up.bmp\nPictureSel=sel.bmp\nPictureDown=down.bmp\n" + keys;
    }

    static std::string Runs(const char* parameters)
    {
        return std::string("Type=EXECUTEFILE\npath=tools\nexe=launcher_recorder.exe\n") +
               (parameters ? std::string("ExeParameter=") + parameters + "\n" : "");
    }

    COLORREF ItemPixel(int item) const { return launcher_->ClientPixel(kX, kItemY[item]); }
    bool WaitForItem(int item, COLORREF colour) const { return launcher_->WaitForClientPixel(kX, kItemY[item], colour); }

    std::string RecordPath() const { return medium_ / "tools\\launcher_record.txt"; }

    // The recorder's line for a start in `folder` with `arguments`, shown
    // normally (5) as the launcher asks for.
    static std::string Recorded(const std::string& folder, const std::string& arguments)
    {
        return "5|" + folder + "|" + arguments;
    }

    // The recorder's lines once there are `count`, or what there is after
    // the time-out (long enough for a program start on a heavily loaded
    // machine: it is only reached on failure).
    std::vector<std::string> WaitForRecord(size_t count, DWORD timeoutMs = 30000) const
    {
        std::vector<std::string> lines;
        test::WaitUntil(
            [&] {
                lines = test::FileLines(RecordPath());
                return lines.size() >= count;
            },
            timeoutMs);
        return lines;
    }

    // A click on an item as a person makes it: the pointer comes to rest on
    // the item, which shows itself current, then the button goes down (the
    // menu takes the press) and up (the menu takes the release). Each step
    // waits for the menu to have taken the one before, however slow the
    // machine; false when a step never arrived.
    bool Click(int item) const
    {
        launcher_->MoveMouseTo(kX, kItemY[item]);
        if (!WaitForItem(item, kSelected))
            return false;
        launcher_->LeftButton(true);
        if (!launcher_->WaitForCapture(true))
            return false;
        launcher_->LeftButton(false);
        return launcher_->WaitForCapture(false);
    }

    test::LauncherMedium medium_;
    std::unique_ptr<test::RunningLauncher> launcher_;
};

TEST_F(LauncherInteraction, HoverMakesTheItemCurrent)
{
    Start(Item("A", "") + Item("B", "") + Item("C", ""));
    for (int item = 0; item < 3; ++item)
        EXPECT_TRUE(WaitForItem(item, kUp));
    launcher_->MoveMouseTo(kX, kItemY[0]);
    ASSERT_TRUE(WaitForItem(0, kSelected));
    launcher_->MoveMouseTo(kX, kItemY[1]);
    ASSERT_TRUE(WaitForItem(1, kSelected));
    EXPECT_EQ(ItemPixel(0), kUp);
    EXPECT_EQ(ItemPixel(2), kUp);
    launcher_->MoveMouseTo(kX, kGapY);
    ASSERT_TRUE(WaitForItem(1, kUp));
}

TEST_F(LauncherInteraction, PressMoveOffAndReleaseRunsNothing)
{
    Start(Item("A", Runs("/a")) + Item("B", Runs("/b")) + Item("C", ""));
    launcher_->MoveMouseTo(kX, kItemY[0]);
    ASSERT_TRUE(WaitForItem(0, kSelected));
    launcher_->LeftButton(true);
    ASSERT_TRUE(WaitForItem(0, kDown));
    // Held and moved over another item: the pressed item stays current but
    // no longer looks pressed; the other item does not react.
    launcher_->MoveMouseTo(kX, kItemY[1]);
    ASSERT_TRUE(WaitForItem(0, kSelected));
    EXPECT_EQ(ItemPixel(1), kUp);
    launcher_->LeftButton(false);
    // The item under the pointer at release becomes current.
    ASSERT_TRUE(WaitForItem(1, kSelected));
    EXPECT_EQ(ItemPixel(0), kUp);
    EXPECT_TRUE(WaitForRecord(1, kQuietMs).empty());
}

TEST_F(LauncherInteraction, PressAndReleaseOnTheItemRunsItOnce)
{
    Start(Item("A", Runs("/first \"two words\"")) + Item("B", Runs(nullptr)) + Item("C", ""));
    const std::string tools = medium_ / "tools";
    ASSERT_TRUE(Click(0));
    std::vector<std::string> lines = WaitForRecord(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Recorded(tools, "/first \"two words\""));
    // The menu stays, with the same current item.
    EXPECT_TRUE(IsWindowVisible(launcher_->Window()));
    EXPECT_TRUE(WaitForItem(0, kSelected));

    // No parameters: none passed. Choosing again starts again (a quick
    // second click counts as well: DoubleClickChoosesTwice).
    ASSERT_TRUE(Click(1));
    lines = WaitForRecord(2);
    ASSERT_EQ(lines.size(), 2u);
    // The first choice ran once: the next line is the second item's.
    EXPECT_EQ(lines[1], Recorded(tools, ""));
    ASSERT_TRUE(Click(1));
    lines = WaitForRecord(3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], Recorded(tools, ""));
    // Nothing more comes: each choice ran its item once.
    EXPECT_EQ(WaitForRecord(4, kQuietMs).size(), 3u);
}

TEST_F(LauncherInteraction, DoubleClickChoosesTwice)
{
    // The class asks for no double clicks: a quick pair is two choices.
    Start(Item("A", Runs("/twice")) + Item("B", "") + Item("C", ""));
    launcher_->MoveMouseTo(kX, kItemY[0]);
    ASSERT_TRUE(WaitForItem(0, kSelected));
    for (int click = 0; click < 2; ++click) {
        launcher_->LeftButton(true);
        Sleep(40);
        launcher_->LeftButton(false);
        Sleep(40);
    }
    std::vector<std::string> lines = WaitForRecord(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], lines[1]);
}

TEST_F(LauncherInteraction, HeldItemWithoutDownPictureShowsUpWhenMovedOff)
{
    Start("[A]\nPictureUp=up.bmp\nPictureSel=sel.bmp\n" + Item("B", "") + Item("C", ""));
    launcher_->MoveMouseTo(kX, kItemY[0]);
    ASSERT_TRUE(WaitForItem(0, kSelected));
    launcher_->LeftButton(true);
    ASSERT_TRUE(launcher_->WaitForCapture(true));
    // Pressed without a down picture: the selected one.
    EXPECT_EQ(ItemPixel(0), kSelected);
    launcher_->MoveMouseTo(kX, kGapY);
    ASSERT_TRUE(WaitForItem(0, kUp));
    launcher_->MoveMouseTo(kX, kItemY[0]);
    ASSERT_TRUE(WaitForItem(0, kSelected));
    launcher_->LeftButton(false);
}

TEST_F(LauncherInteraction, KeysMoveWrapAndChoose)
{
    Start(Item("A", Runs("/keyboard")) + Item("B", "") + Item("C", ""));
    launcher_->TapKey(VK_TAB);  // no current item: the first
    ASSERT_TRUE(WaitForItem(0, kSelected));
    launcher_->TapKey(VK_TAB);
    ASSERT_TRUE(WaitForItem(1, kSelected));
    EXPECT_EQ(ItemPixel(0), kUp);
    launcher_->TapKey(VK_DOWN);
    ASSERT_TRUE(WaitForItem(2, kSelected));
    launcher_->TapKey(VK_TAB);  // past the last: the first
    ASSERT_TRUE(WaitForItem(0, kSelected));
    EXPECT_EQ(ItemPixel(2), kUp);
    launcher_->TapKey(VK_UP);  // before the first: the last
    ASSERT_TRUE(WaitForItem(2, kSelected));
    launcher_->TapKey(VK_UP);
    ASSERT_TRUE(WaitForItem(1, kSelected));
    launcher_->TapKey(VK_UP);
    ASSERT_TRUE(WaitForItem(0, kSelected));
    launcher_->TapKey(VK_RETURN);
    std::vector<std::string> lines = WaitForRecord(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Recorded(medium_ / "tools", "/keyboard"));

    launcher_->TapKey(VK_ESCAPE);
    EXPECT_TRUE(launcher_->WaitForExit(10000));
}

// As a person uses the menu: pointer and keys come through the X server
// (xdotool), not from inside Windows.
TEST_F(LauncherInteraction, ChosenWithPointerAndKeysThroughTheXServer)
{
    Start(Item("A", Runs("/pointer")) + Item("B", Runs("/keys \"two words\"")) + Item("C", "Type=EXIT\n"));
    const std::string tools = medium_ / "tools";
    POINT first = launcher_->ScreenPoint(kX, kItemY[0]);
    ASSERT_TRUE(test::XdoTool("mousemove " + std::to_string(first.x) + " " + std::to_string(first.y)));
    ASSERT_TRUE(WaitForItem(0, kSelected));
    ASSERT_TRUE(test::XdoTool("click 1"));
    std::vector<std::string> lines = WaitForRecord(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Recorded(tools, "/pointer"));
    EXPECT_TRUE(WaitForItem(0, kSelected));

    ASSERT_TRUE(test::XdoTool("key Down"));
    ASSERT_TRUE(WaitForItem(1, kSelected));
    EXPECT_EQ(ItemPixel(0), kUp);
    ASSERT_TRUE(test::XdoTool("key Return"));
    lines = WaitForRecord(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], Recorded(tools, "/keys \"two words\""));

    ASSERT_TRUE(test::XdoTool("key Down"));
    ASSERT_TRUE(WaitForItem(2, kSelected));
    ASSERT_TRUE(test::XdoTool("key Return"));
    EXPECT_TRUE(launcher_->WaitForExit(10000));
    EXPECT_EQ(test::FileLines(RecordPath()).size(), 2u);
}

TEST_F(LauncherInteraction, ExitItemClosesTheLauncher)
{
    Start(Item("A", "") + Item("B", "Type=exit\n") + Item("C", ""));
    ASSERT_TRUE(Click(0));  // an item without action: nothing happens
    EXPECT_TRUE(launcher_->Responds());
    EXPECT_TRUE(IsWindow(launcher_->Window()));
    ASSERT_TRUE(Click(1));
    EXPECT_TRUE(launcher_->WaitForExit(10000));
}

TEST_F(LauncherInteraction, OpenTargetOpensAFileOfTheMedium)
{
    Start(Item("A", "Type=PROGRAMMANAGER\npath=tools\\launcher_recorder.exe\n") + Item("B", "") + Item("C", ""));
    ASSERT_TRUE(Click(0));
    std::vector<std::string> lines = WaitForRecord(1);
    ASSERT_EQ(lines.size(), 1u);
    // Opened shown normally, without parameters.
    EXPECT_EQ(lines[0].substr(0, 2), "5|");
    EXPECT_EQ(lines[0].substr(lines[0].rfind('|')), "|");
}

}  // namespace
