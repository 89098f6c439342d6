// Captions measured and placed by the launcher window itself, in process:
// the window is created from a real setup.inf and its items inspected.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "configuration.h"
#include "launcher_window.h"
#include "win32/support/launcher_support.h"

using namespace launcher;

namespace {

// The text is measured with the screen DC's selected font. The tests take this as the caption size
// the launcher gets when no FontFace is set.
SIZE TextExtent(const std::string& text)
{
    HDC screen = GetDC(nullptr);
    // The size stays 0 by 0 if GetTextExtentPoint32A fails.
    SIZE size = {0, 0};
    GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
    ReleaseDC(nullptr, screen);
    return size;
}

// Builds the window the way the program does, from `config`, and takes it
// down again (clearing the quit request its destruction posts).
class WindowUnderTest {
public:
    explicit WindowUnderTest(const std::string& config)
    {
        // The background is 500 by 400 and the item picture is 30 by 40. The window is always
        // given back.bmp, whatever BKPicture says.
        test::WriteSolidBmp(folder_ / "back.bmp", 500, 400, RGB(100, 100, 100));
        test::WriteSolidBmp(folder_ / "pic.bmp", 30, 40, RGB(200, 0, 0));
        std::string withFolder = config;
        // Every "$/" becomes the scratch folder plus a backslash, so "$/pic.bmp" turns into an
        // absolute path inside the folder.
        for (size_t at = withFolder.find("$/"); at != std::string::npos; at = withFolder.find("$/"))
            withFolder.replace(at, 2, folder_.Path() + "\\");
        std::string path = folder_ / "setup.inf";
        test::WriteFileBytes(path, withFolder);
        // The context names the config file and the folder with its trailing backslash, and fixes
        // the suffix to ".enu". The layout is loaded into the context before the window is built
        // from it.
        ItemContext context;
        context.configPath = path;
        context.launcherFolder = folder_.Path() + "\\";
        context.suffix = ".enu";
        LoadLayout(path, context.suffix, context.layout);
        window_ = std::make_unique<LauncherWindow>(context, LoadPictureDib(folder_ / "back.bmp"));
        // created_ lets the destructor destroy only a window that was really made.
        created_ = window_->Create(GetModuleHandleA(nullptr));
    }
    ~WindowUnderTest()
    {
        if (created_)
            DestroyWindow(window_->Handle());
        // Draining this thread's queue keeps the messages left by the destroyed window away from
        // later tests in the same process.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    bool Created() const { return created_; }
    const LauncherWindow& Window() const { return *window_; }
    // at() throws for an index past the last item.
    const MenuItem& Item(size_t index) const { return *window_->Items().at(index); }
    size_t Count() const { return window_->Items().size(); }

private:
    test::ScratchFolder folder_{"layout"};
    std::unique_ptr<LauncherWindow> window_;
    bool created_ = false;
};

// The default area is 350 wide (50 to 400) and 180 high (130 to 310). ItemFormat=1 centres each
// caption. With a text height of 16, gap = (180 - 48) / 2 = 66, giving tops 130, 212 and 294. A
// caption 40 wide starts at 50 + 155 = 205.
TEST(LauncherLayout, CentredCaptionsStackedInTheArea)
{
    WindowUnderTest window("[ItemsParameter]\nBKPicture=x\nItemFormat=1\n[Items]\nA=Install\nB=Read me first\n"
                           "C=Exit\n");
    ASSERT_TRUE(window.Created());
    ASSERT_EQ(window.Count(), 3u);
    const char* captions[] = {"Install", "Read me first", "Exit"};
    const int height = TextExtent("Install").cy;
    const int gap = (310 - 130 - 3 * height) / 2;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(captions[i]);
        const Box& box = window.Item(static_cast<size_t>(i)).CaptionBox();
        const int width = TextExtent(captions[i]).cx;
        EXPECT_EQ(box.left, 50 + (350 - width) / 2);
        EXPECT_EQ(box.Width(), width);
        EXPECT_EQ(box.top, 130 + i * (height + gap));
        EXPECT_EQ(box.Height(), height);
        EXPECT_TRUE(window.Item(static_cast<size_t>(i)).PictureBox().IsEmpty());
    }
}

// ItemFormat=2 puts each caption's right edge at xEnd, 400. With italic on, the width includes one
// trailing space.
TEST(LauncherLayout, ItalicCaptionsAreOneSpaceWider)
{
    WindowUnderTest window("[ItemsParameter]\nBKPicture=x\nFontItalic=1\nItemFormat=2\n[Items]\nA=Install\n");
    ASSERT_TRUE(window.Created());
    ASSERT_EQ(window.Count(), 1u);
    const Box& box = window.Item(0).CaptionBox();
    EXPECT_EQ(box.Width(), TextExtent("Install ").cx);
    EXPECT_GT(box.Width(), TextExtent("Install").cx);
    EXPECT_EQ(box.right, 400);
}

// ItemType=2 shows pictures with captions. FixedPosition=1 places each item at its own xStart and
// yStart. Take a caption 45 wide and 16 high: the area is 45 by 40. The picture starts at left 60
// + (45 - 75) / 2 = 45 and top 70, and the caption starts at top 70 + 24 / 2 = 82.
TEST(LauncherLayout, PictureAndCaptionSitSideBySide)
{
    WindowUnderTest window("[ItemsParameter]\nBKPicture=x\nItemType=2\nItemFormat=1\nFixedPosition=1\n"
                           "[Items]\nA=Install\nB=No picture\n"
                           "[A]\nPictureUp=$/pic.bmp\nxStart=60\nyStart=70\n"
                           "[B]\nPictureUp=$/missing.bmp\nxStart=60\nyStart=200\n");
    ASSERT_TRUE(window.Created());
    ASSERT_EQ(window.Count(), 2u);
    const SIZE text = TextExtent("Install");
    const Box& picture = window.Item(0).PictureBox();
    const Box& caption = window.Item(0).CaptionBox();
    // Area: own position, size = larger width and larger height.
    const int areaWidth = std::max(30, static_cast<int>(text.cx));
    const int areaHeight = std::max(40, static_cast<int>(text.cy));
    EXPECT_EQ(picture.left, 60 + (areaWidth - (30 + text.cx)) / 2);
    EXPECT_EQ(picture.top, 70 + (areaHeight - 40) / 2);
    EXPECT_EQ(picture.Width(), 30);
    EXPECT_EQ(caption.left, picture.right);
    EXPECT_EQ(caption.top, 70 + (areaHeight - text.cy) / 2);
    // Without its up picture, the item is its caption alone.
    EXPECT_TRUE(window.Item(1).PictureBox().IsEmpty());
    EXPECT_EQ(window.Item(1).CaptionBox().Width(), TextExtent("No picture").cx);
}

// Both lists are read, A from ".all" and B from ".enu". EMPTYITEM takes no item. An ItemType of 3
// is not a known kind, so no item is made at all.
TEST(LauncherLayout, PlaceholdersAndUnknownKindsMakeNoItems)
{
    {
        WindowUnderTest window("[ItemsParameter]\nBKPicture=x\n[Items.all]\nA=a\nEMPTYITEM=x\n[Items.enu]\nB=b\n");
        ASSERT_TRUE(window.Created());
        ASSERT_EQ(window.Count(), 2u);
        EXPECT_EQ(window.Item(0).Settings().caption, "a");
        EXPECT_EQ(window.Item(1).Settings().caption, "b");
    }
    WindowUnderTest unknown("[ItemsParameter]\nBKPicture=x\nItemType=3\n[Items]\nA=a\nB=b\n");
    ASSERT_TRUE(unknown.Created());
    EXPECT_EQ(unknown.Count(), 0u);
}

// The area's edges are the extreme int values, with xStart past xEnd. The 2000 entries overflow
// the section buffer.
TEST(LauncherLayout, HugeAndOddValuesLayOutWithoutTrouble)
{
    std::string config = "[ItemsParameter]\nBKPicture=x\nItemFormat=1\nxStart=2147483647\nxEnd=-2147483648\n"
                         "yStart=-2147483648\nyEnd=2147483647\nFontItalic=1\n[Items]\n";
    for (int i = 0; i < 2000; ++i)
        config += "I" + std::to_string(i) + "=Caption " + std::to_string(i) + "\n";
    WindowUnderTest window(config);
    ASSERT_TRUE(window.Created());
    // The list is cut where the section buffer ends; the rest lays out.
    EXPECT_GT(window.Count(), 1000u);
    EXPECT_LT(window.Count(), 2000u);
    // The area is empty (right of its left edge... reversed): items stay at the origin.
    EXPECT_EQ(window.Item(0).CaptionBox().left, 0);
}

}  // namespace
