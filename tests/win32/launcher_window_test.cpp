// The running launcher: its window, layout and drawing as seen on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "winapi/gdi_owners.h"
#include "win32/support/launcher_support.h"

namespace {

constexpr COLORREF kBackground = RGB(20, 120, 40);

TEST(LauncherWindow, CentredPopupOfThePictureSize)
{
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "back.bmp", 640, 480, kBackground);
    medium.WriteConfig("[ItemsParameter]\nBKPicture=back.bmp\n");
    test::RunningLauncher launcher(medium);
    HWND window = launcher.WaitForWindow();
    ASSERT_NE(window, nullptr);

    RECT outer;
    GetWindowRect(window, &outer);
    const int expectedLeft = (GetSystemMetrics(SM_CXFULLSCREEN) - 640) / 2;
    const int expectedTop = (GetSystemMetrics(SM_CYFULLSCREEN) - 480) / 2;
    EXPECT_EQ(outer.left, expectedLeft);
    EXPECT_EQ(outer.top, expectedTop);
    EXPECT_EQ(outer.right - outer.left, 640);
    EXPECT_EQ(outer.bottom - outer.top, 480);

    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 638);
    EXPECT_EQ(client.bottom, 478);

    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "PreSetup");
    // The system adds "clip siblings" to every top-level window.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & ~static_cast<DWORD>(WS_CLIPSIBLINGS) & 0xFFFF0000u,
              0x90800000u);
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0);
    char title[8] = "x";
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, "");

    EXPECT_TRUE(launcher.WaitForClientPixel(5, 5, kBackground));
    EXPECT_TRUE(launcher.WaitForClientPixel(637, 477, kBackground));
}

}  // namespace

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlue = RGB(0, 0, 230);
constexpr COLORREF kYellow = RGB(230, 230, 0);

// Three solid pictures of 100 x 20 (one per item), on a grey background.
void WriteStackedMedium(const test::LauncherMedium& medium, const std::string& layoutKeys, int itemCount)
{
    test::WriteSolidBmp(medium / "back.bmp", 640, 480, kGrey);
    const COLORREF colours[] = {kRed, kGreen, kBlue};
    std::string config = "[ItemsParameter]\nBKPicture=back.bmp\nItemType=1\n" + layoutKeys + "[Items]\n";
    std::string sections;
    for (int i = 0; i < itemCount; ++i) {
        std::string name = "I" + std::to_string(i);
        test::WriteSolidBmp(medium / (name + ".bmp"), 100, 20, colours[i]);
        config += name + "=caption " + std::to_string(i) + "\n";
        sections += "[" + name + "]\nPictureUp=" + name + ".bmp\nxStart=" + std::to_string(30 + 150 * i) +
                    "\nyStart=" + std::to_string(40 + 7 * i) + "\n";
    }
    medium.WriteConfig(config + sections);
}

// The top-left pixel of a solid 100 x 20 item: its colour there (once
// drawn) and none just outside.
void ExpectSolidItemAt(const test::RunningLauncher& launcher, int left, int top, COLORREF colour)
{
    SCOPED_TRACE(testing::Message() << "item at " << left << "," << top);
    EXPECT_TRUE(launcher.WaitForClientPixel(left, top, colour));
    EXPECT_TRUE(launcher.WaitForClientPixel(left + 99, top + 19, colour));
    EXPECT_NE(launcher.ClientPixel(left - 1, top), colour);
    EXPECT_NE(launcher.ClientPixel(left, top - 1), colour);
    EXPECT_NE(launcher.ClientPixel(left + 100, top + 19), colour);
    EXPECT_NE(launcher.ClientPixel(left + 99, top + 20), colour);
}

TEST(LauncherWindow, ThreeStackedItemsAreSpread)
{
    test::LauncherMedium medium;
    WriteStackedMedium(medium, "ItemFormat=1\n", 3);
    test::RunningLauncher launcher(medium);
    ASSERT_NE(launcher.WaitForWindow(), nullptr);
    // Gap (310 - 130 - 60) / 2 = 60; a 100-wide item centred in 50..400.
    ExpectSolidItemAt(launcher, 175, 130, kRed);
    ExpectSolidItemAt(launcher, 175, 210, kGreen);
    ExpectSolidItemAt(launcher, 175, 290, kBlue);
}

TEST(LauncherWindow, TwoStackedItemsArePackedAndAlignedRight)
{
    test::LauncherMedium medium;
    WriteStackedMedium(medium, "ItemFormat=2\nxStart=20\nxEnd=600\n", 2);
    test::RunningLauncher launcher(medium);
    ASSERT_NE(launcher.WaitForWindow(), nullptr);
    ExpectSolidItemAt(launcher, 500, 130, kRed);
    ExpectSolidItemAt(launcher, 500, 150, kGreen);
}

TEST(LauncherWindow, FixedPositionsComeFromEachItem)
{
    test::LauncherMedium medium;
    WriteStackedMedium(medium, "FixedPosition=1\nItemFormat=1\n", 3);
    test::RunningLauncher launcher(medium);
    ASSERT_NE(launcher.WaitForWindow(), nullptr);
    ExpectSolidItemAt(launcher, 30, 40, kRed);
    ExpectSolidItemAt(launcher, 180, 47, kGreen);
    ExpectSolidItemAt(launcher, 330, 54, kBlue);
}

TEST(LauncherWindow, TransparentColourShowsTheBackground)
{
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "back.bmp", 300, 200, kYellow);
    // Up: white left half, red right half. Selected: all blue, so its left
    // half is only transparent through the up picture's mask.
    test::WriteBmp(medium / "up.bmp", 40, 20, [](int x, int) { return x < 20 ? RGB(255, 255, 255) : kRed; });
    test::WriteSolidBmp(medium / "sel.bmp", 40, 20, kBlue);
    medium.WriteConfig("[ItemsParameter]\nBKPicture=back.bmp\nItemType=1\nFixedPosition=1\nTransparentPicture=1\n"
                       "[Items]\nA=a\nB=b\n"
                       "[A]\nPictureUp=up.bmp\nPictureSel=sel.bmp\nxStart=10\nyStart=10\n"
                       "[B]\nPictureUp=up.bmp\nxStart=10\nyStart=100\n");
    test::RunningLauncher launcher(medium);
    ASSERT_NE(launcher.WaitForWindow(), nullptr);
    EXPECT_TRUE(launcher.WaitForClientPixel(5, 5, kYellow));
    EXPECT_TRUE(launcher.WaitForClientPixel(12, 15, kYellow));
    EXPECT_TRUE(launcher.WaitForClientPixel(35, 15, kRed));
    EXPECT_TRUE(launcher.WaitForClientPixel(12, 105, kYellow));

    launcher.MoveMouseTo(40, 15);
    ASSERT_TRUE(launcher.WaitForClientPixel(35, 15, kBlue));
    EXPECT_EQ(launcher.ClientPixel(12, 15), kYellow);
    EXPECT_EQ(launcher.ClientPixel(35, 105), kRed);
}

TEST(LauncherWindow, WithoutTransparencyWhiteStaysWhite)
{
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "back.bmp", 300, 200, kYellow);
    test::WriteBmp(medium / "up.bmp", 40, 20, [](int x, int) { return x < 20 ? RGB(255, 255, 255) : kRed; });
    medium.WriteConfig("[ItemsParameter]\nBKPicture=back.bmp\nItemType=1\nFixedPosition=1\n"
                       "[Items]\nA=a\n[A]\nPictureUp=up.bmp\nxStart=10\nyStart=10\n");
    test::RunningLauncher launcher(medium);
    ASSERT_NE(launcher.WaitForWindow(), nullptr);
    EXPECT_TRUE(launcher.WaitForClientPixel(12, 15, RGB(255, 255, 255)));
}

TEST(LauncherWindow, MissingItemPictureLeavesTheItemWithoutIt)
{
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "back.bmp", 300, 200, kYellow);
    test::WriteSolidBmp(medium / "up.bmp", 40, 20, kRed);
    test::WriteSolidBmp(medium / "sel.bmp", 40, 20, kBlue);
    test::WriteFileBytes(medium / "broken.bmp", "BM but not really a bitmap");
    // A: no up picture at all; B: a broken selected picture; C: both fine, so
    // that its looks tell when the launcher has taken a move.
    medium.WriteConfig("[ItemsParameter]\nBKPicture=back.bmp\nItemType=1\nFixedPosition=1\n"
                       "[Items]\nA=a\nB=b\nC=c\n"
                       "[A]\nPictureUp=missing.bmp\nPictureSel=up.bmp\nxStart=10\nyStart=10\n"
                       "[B]\nPictureUp=up.bmp\nPictureSel=broken.bmp\nxStart=10\nyStart=100\n"
                       "[C]\nPictureUp=up.bmp\nPictureSel=sel.bmp\nxStart=150\nyStart=100\n");
    test::RunningLauncher launcher(medium);
    ASSERT_NE(launcher.WaitForWindow(), nullptr);
    EXPECT_TRUE(launcher.WaitForClientPixel(15, 15, kYellow));
    EXPECT_TRUE(launcher.WaitForClientPixel(15, 105, kRed));
    ASSERT_TRUE(launcher.WaitForClientPixel(155, 105, kRed));
    // Each move starts from C current; C going back to its up picture shows
    // that the move was taken, and the same frame shows A or B.
    auto moveFromCurrentC = [&](int x, int y) {
        launcher.MoveMouseTo(155, 105);
        if (!launcher.WaitForClientPixel(155, 105, kBlue))
            return false;
        launcher.MoveMouseTo(x, y);
        return launcher.WaitForClientPixel(155, 105, kRed);
    };
    // Hovering A hits nothing, so its selected picture never shows.
    ASSERT_TRUE(moveFromCurrentC(15, 15));
    EXPECT_EQ(launcher.ClientPixel(15, 15), kYellow);
    // Hovering B makes it current and shows its up picture in place of the
    // broken selected one.
    ASSERT_TRUE(moveFromCurrentC(15, 105));
    EXPECT_EQ(launcher.ClientPixel(15, 105), kRed);
    // B is current: the next item is C (with none current it would be A).
    launcher.TapKey(VK_TAB);
    EXPECT_TRUE(launcher.WaitForClientPixel(155, 105, kBlue));
    EXPECT_EQ(launcher.ClientPixel(15, 105), kRed);
}

struct EndCase {
    const char* name;
    const char* config;  // null: no setup.inf at all
    bool otherFolder;     // start in a folder other than the medium
};

class LauncherEndsAtOnce : public testing::TestWithParam<EndCase> {};

TEST_P(LauncherEndsAtOnce, WithoutAWindow)
{
    const EndCase& c = GetParam();
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "back.bmp", 100, 100, kYellow);
    test::WriteFileBytes(medium / "text.bmp", "no picture\r\n");
    std::string good = test::ReadFileBytes(medium / "back.bmp");
    test::WriteFileBytes(medium / "cut.bmp", good.substr(0, 30));
    test::WriteFileBytes(medium / "huge.bmp", test::RunLengthBmp(6000, 6000));
    if (c.config != nullptr)
        medium.WriteConfig(c.config);
    test::ScratchFolder elsewhere("elsewhere");
    test::RunningLauncher launcher(medium, c.otherFolder ? elsewhere.Path() : "");
    ASSERT_TRUE(launcher.Started());
    EXPECT_TRUE(launcher.WaitForExit(10000));
    EXPECT_EQ(launcher.Window(), nullptr);
    EXPECT_EQ(launcher.WaitForWindow(100), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherEndsAtOnce,
    testing::Values(EndCase{"NoConfig", nullptr, false},
                    EndCase{"NoBackgroundKey", "[ItemsParameter]\nItemType=1\n[Items]\nA=a\n", false},
                    EndCase{"MissingFile", "[ItemsParameter]\nBKPicture=nothere.bmp\n", false},
                    EndCase{"NotAPicture", "[ItemsParameter]\nBKPicture=text.bmp\n", false},
                    EndCase{"Truncated", "[ItemsParameter]\nBKPicture=cut.bmp\n", false},
                    EndCase{"ClaimsAHugeSize", "[ItemsParameter]\nBKPicture=huge.bmp\n", false},
                    // Picture names are relative to the current folder, not
                    // to the launcher's.
                    EndCase{"RelativeToCurrentFolder", "[ItemsParameter]\nBKPicture=back.bmp\n", true}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

constexpr COLORREF kPlain = RGB(10, 20, 30);
constexpr COLORREF kSel = RGB(250, 240, 0);
constexpr COLORREF kPressed = RGB(0, 250, 250);

TEST(LauncherWindow, CaptionColoursFollowTheState)
{
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "back.bmp", 400, 300, RGB(128, 128, 128));
    medium.WriteConfig("[ItemsParameter]\nBKPicture=back.bmp\nFontFace=Tahoma\nFontSize=28\nFontBold=1\n"
                       "TextColor=" + std::to_string(kPlain) + "\nTextColorSel=" + std::to_string(kSel) +
                       "\nTextColorDown=" + std::to_string(kPressed) + "\nxStart=20\nyStart=40\nxEnd=380\n"
                       "[Items]\nA=MMMMMM\nB=WWWWWW\n");
    test::RunningLauncher launcher(medium);
    ASSERT_NE(launcher.WaitForWindow(), nullptr);
    // Two packed items: the first from 40, the second right below it.
    auto first = [&](COLORREF colour) { return launcher.CountClientPixels(20, 40, 380, 60, colour); };
    // The caption drawn in `colour` (more than a few pixels of it), once the
    // menu has drawn it; false after a long time-out.
    auto firstShows = [&](COLORREF colour) { return test::WaitUntil([&] { return first(colour) > 20; }, 15000); };
    EXPECT_TRUE(firstShows(kPlain));
    EXPECT_EQ(first(kSel), 0);

    launcher.MoveMouseTo(40, 50);
    EXPECT_TRUE(firstShows(kSel));
    EXPECT_EQ(first(kPlain), 0);
    launcher.LeftButton(true);
    ASSERT_TRUE(launcher.WaitForCapture(true));
    EXPECT_TRUE(firstShows(kPressed));
    EXPECT_EQ(first(kSel), 0);
    // Moved off while held: the item stays current but no longer pressed.
    launcher.MoveMouseTo(40, 200);
    EXPECT_TRUE(firstShows(kSel));
    EXPECT_EQ(first(kPressed), 0);
    launcher.LeftButton(false);
    ASSERT_TRUE(launcher.WaitForCapture(false));
    EXPECT_TRUE(firstShows(kPlain));
}

struct OddCase {
    const char* name;
    std::string config;
};

class LauncherOddInput : public testing::TestWithParam<OddCase> {};

TEST_P(LauncherOddInput, ShowsItsWindowAndStillCloses)
{
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "back.bmp", 300, 200, RGB(128, 128, 128));
    test::WriteSolidBmp(medium / "up.bmp", 20, 20, RGB(200, 0, 0));
    std::string good = test::ReadFileBytes(medium / "up.bmp");
    test::WriteFileBytes(medium / "text.bmp", "GIF89a but nothing after it");
    test::WriteFileBytes(medium / "cut.bmp", good.substr(0, 200));
    medium.WriteConfig(GetParam().config);
    test::RunningLauncher launcher(medium);
    ASSERT_NE(launcher.WaitForWindow(), nullptr);
    EXPECT_TRUE(launcher.Responds());
    launcher.MoveMouseTo(30, 30);
    launcher.TapKey(VK_TAB);
    launcher.TapKey(VK_UP);
    Sleep(300);
    EXPECT_TRUE(launcher.Responds());
    launcher.TapKey(VK_ESCAPE);
    EXPECT_TRUE(launcher.WaitForExit(10000));
}

std::string ManyItems(int count)
{
    std::string list = "[Items]\n";
    for (int i = 0; i < count; ++i)
        list += "Item" + std::to_string(i) + "=Caption of item " + std::to_string(i) + "\n";
    return list;
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherOddInput,
    testing::Values(
        OddCase{"HugeNumbers",
                "[ItemsParameter]\nBKPicture=back.bmp\nItemType=2\nItemFormat=-7\nxStart=2147483647\n"
                "yStart=-2147483648\nxEnd=-5\nyEnd=99999999999999999999\nTransparentPicture=1\n"
                "TransparentColor=-1\n[Items]\nA=a\nB=b\nC=c\n"
                "[A]\nPictureUp=up.bmp\n[B]\nPictureUp=text.bmp\nPictureDown=cut.bmp\n[C]\nPictureSel=up.bmp\n"},
        OddCase{"BadFont",
                "[ItemsParameter]\nBKPicture=back.bmp\nFontFace=" + std::string(1500, 'F') +
                    "\nFontSize=2147483647\nFontItalic=1\nFontUnderline=1\nFontBold=-1\n[Items]\nA=a\nB=b\n"},
        OddCase{"FixedHuge",
                "[ItemsParameter]\nBKPicture=back.bmp\nItemType=1\nFixedPosition=1\n[Items]\nA=a\nB=b\n"
                "[A]\nPictureUp=up.bmp\nxStart=2147483640\nyStart=2147483640\n"
                "[B]\nPictureUp=up.bmp\nxStart=-2147483648\nyStart=abc\n"},
        OddCase{"ListLongerThanItsBuffer",
                "[ItemsParameter]\nBKPicture=back.bmp\nItemType=1\n" + ManyItems(2500) +
                    "[Item1]\nPictureUp=up.bmp\n"}),
    [](const testing::TestParamInfo<OddCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

constexpr COLORREF kCaptionBackground = RGB(128, 128, 128);
constexpr COLORREF kCaptionText = RGB(10, 20, 30);

// The extent of a caption in the default font, as a menu without a caption
// font measures it.
SIZE DefaultFontExtent(const std::string& caption)
{
    winapi::WindowDc screen(nullptr);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(screen.Get(), caption.c_str(), static_cast<int>(caption.size()), &size);
    return size;
}

// The caption as the platform itself draws it with `flags`: in the default
// font and the text colour, on the background colour, into a box of `size`
// in the screen's format; its pixels as the screen's are read.
std::vector<DWORD> PlatformCaption(const std::string& caption, SIZE size, UINT flags)
{
    winapi::WindowDc screen(nullptr);
    winapi::MemoryDc memory(screen.Get());
    winapi::BitmapOwner picture(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    {
        winapi::SelectedObject in(memory.Get(), picture.Get());
        RECT box = {0, 0, size.cx, size.cy};
        HBRUSH brush = CreateSolidBrush(kCaptionBackground);
        FillRect(memory.Get(), &box, brush);
        DeleteObject(brush);
        SetTextColor(memory.Get(), kCaptionText);
        SetBkMode(memory.Get(), TRANSPARENT);
        DrawTextA(memory.Get(), caption.c_str(), static_cast<int>(caption.size()), &box, flags);
    }
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = -size.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    GetDIBits(screen.Get(), picture.Get(), 0, static_cast<UINT>(size.cy), pixels.data(), &format, DIB_RGB_COLORS);
    for (DWORD& pixel : pixels)
        pixel &= 0x00FFFFFFu;
    return pixels;
}

// How many pixels of two pictures of the same box differ (all of them when
// the sizes differ).
size_t DifferentPixels(const std::vector<DWORD>& one, const std::vector<DWORD>& other)
{
    if (one.size() != other.size())
        return std::max(one.size(), other.size());
    size_t count = 0;
    for (size_t i = 0; i < one.size(); ++i)
        count += one[i] != other[i] ? 1 : 0;
    return count;
}

struct CaptionCase {
    const char* name;
    const char* caption;
    int itemFormat;
    UINT alignment;  // the text item's alignment for that ItemFormat
    // Whether the caption reads differently as plain text. A lone "&" has no
    // character to mark: it shows as the platform draws it.
    bool plainTextDiffers;
};

class LauncherCaptionPrefix : public testing::TestWithParam<CaptionCase> {};

// "&" marks the next character as the mnemonic (underlined), "&&" is one
// ampersand: the menu draws its captions as the platform's formatted-text
// drawing does without being told otherwise.
TEST_P(LauncherCaptionPrefix, DrawnWithThePlatformsPrefixProcessing)
{
    const CaptionCase& c = GetParam();
    test::LauncherMedium medium;
    test::WriteSolidBmp(medium / "back.bmp", 300, 120, kCaptionBackground);
    medium.WriteConfig("[ItemsParameter]\nBKPicture=back.bmp\nFixedPosition=1\nItemFormat=" +
                       std::to_string(c.itemFormat) + "\nTextColor=" + std::to_string(kCaptionText) +
                       "\n[Items]\nA=" + c.caption + "\n[A]\nxStart=20\nyStart=30\n");
    // The caption box: measured with the ampersands, placed at the item's
    // own position.
    const SIZE size = DefaultFontExtent(c.caption);
    ASSERT_GT(size.cx, 0);
    const std::vector<DWORD> withPrefixes = PlatformCaption(c.caption, size, c.alignment);
    const std::vector<DWORD> plainText = PlatformCaption(c.caption, size, c.alignment | DT_NOPREFIX);
    if (c.plainTextDiffers) {
        ASSERT_GT(DifferentPixels(withPrefixes, plainText), 0u);
    }

    test::RunningLauncher launcher(medium);
    ASSERT_NE(launcher.WaitForWindow(), nullptr);
    auto shown = [&] { return launcher.ClientPixels(20, 30, 20 + size.cx, 30 + size.cy); };
    test::WaitUntil([&] { return shown() == withPrefixes; }, 15000);
    const std::vector<DWORD> onScreen = shown();
    EXPECT_EQ(DifferentPixels(onScreen, withPrefixes), 0u);
    if (c.plainTextDiffers) {
        EXPECT_GT(DifferentPixels(onScreen, plainText), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherCaptionPrefix,
                         testing::Values(CaptionCase{"MnemonicLeft", "&Install", 0, DT_LEFT, true},
                                         CaptionCase{"DoubledAmpersandCentred", "A && B", 1, DT_CENTER, true},
                                         CaptionCase{"LoneAmpersandRight", "&", 2, DT_RIGHT, false}),
                         [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

}  // namespace
