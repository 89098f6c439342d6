// Picture loading, masks and masked drawing of the launcher, in process.
#include <gtest/gtest.h>

#include "winapi/gdi_owners.h"
#include "pictures.h"
#include "win32/support/launcher_support.h"

using namespace launcher;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 30, 30);
constexpr COLORREF kBlue = RGB(30, 30, 200);
constexpr COLORREF kGreen = RGB(20, 160, 60);

COLORREF BitmapPixel(HBITMAP bitmap, int x, int y)
{
    MemoryDc dc(nullptr);
    SelectedObject in(dc.Get(), bitmap);
    return GetPixel(dc.Get(), x, y);
}

// A picture whose left half is white and right half red.
void WriteHalfWhite(const std::string& path, int width, int height, COLORREF right)
{
    test::WriteBmp(path, width, height, [=](int x, int) { return x < width / 2 ? kWhite : right; });
}

TEST(LauncherPictures, BitmapKeepsSizeAndPixels)
{
    test::ScratchFolder folder("pictures");
    WriteHalfWhite(folder / "a.bmp", 40, 10, kRed);
    BitmapOwner bitmap = LoadPictureBitmap(folder / "a.bmp");
    ASSERT_TRUE(bitmap);
    SIZE size = BitmapSize(bitmap.Get());
    EXPECT_EQ(size.cx, 40);
    EXPECT_EQ(size.cy, 10);
    EXPECT_EQ(BitmapPixel(bitmap.Get(), 0, 0), kWhite);
    EXPECT_EQ(BitmapPixel(bitmap.Get(), 39, 9), kRed);
}

TEST(LauncherPictures, MissingOrBrokenFilesGiveNone)
{
    test::ScratchFolder folder("pictures");
    WriteHalfWhite(folder / "good.bmp", 64, 64, kRed);
    std::string good = test::ReadFileBytes(folder / "good.bmp");
    test::WriteFileBytes(folder / "text.bmp", "this is no picture at all\r\n");
    test::WriteFileBytes(folder / "empty.bmp", "");
    test::WriteFileBytes(folder / "truncated.bmp", good.substr(0, 20));
    // A header that claims a picture far larger than its data.
    std::string huge = good;
    huge[18] = '\xFF';
    huge[19] = '\xFF';
    huge[20] = '\xFF';
    huge[21] = '\x3F';
    test::WriteFileBytes(folder / "huge.bmp", huge);
    for (const char* name : {"missing.bmp", "text.bmp", "empty.bmp", "truncated.bmp", "huge.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LoadPictureBitmap(folder / name));
        EXPECT_EQ(LoadPictureDib(folder / name), nullptr);
    }
    // Pixel data cut short: the loader may still accept the header; the
    // picture then keeps the header's size and nothing breaks.
    test::WriteFileBytes(folder / "short.bmp", good.substr(0, good.size() / 3));
    BitmapOwner shortPicture = LoadPictureBitmap(folder / "short.bmp");
    if (shortPicture) {
        EXPECT_EQ(BitmapSize(shortPicture.Get()).cx, 64);
        EXPECT_TRUE(MakeMask(shortPicture.Get(), kWhite));
    }
}

TEST(LauncherPictures, PicturesClaimingHugeSizesAreRefused)
{
    test::ScratchFolder folder("pictures");
    test::WriteFileBytes(folder / "small.bmp", test::RunLengthBmp(300, 200));
    test::WriteFileBytes(folder / "wide.bmp", test::RunLengthBmp(20000, 4));
    test::WriteFileBytes(folder / "huge.bmp", test::RunLengthBmp(5000, 5000));
    BitmapOwner small = LoadPictureBitmap(folder / "small.bmp");
    ASSERT_TRUE(small);  // the loader takes such files
    EXPECT_EQ(BitmapSize(small.Get()).cx, 300);
    EXPECT_TRUE(LoadPictureBitmap(folder / "wide.bmp"));
    EXPECT_FALSE(LoadPictureBitmap(folder / "huge.bmp"));
    EXPECT_EQ(LoadPictureDib(folder / "huge.bmp"), nullptr);
}

TEST(LauncherPictures, RelativeNamesUseTheCurrentFolder)
{
    test::ScratchFolder folder("pictures");
    WriteHalfWhite(folder / "here.bmp", 8, 8, kRed);
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(folder.Path().c_str());
    BitmapOwner found = LoadPictureBitmap("here.bmp");
    SetCurrentDirectoryA(previous);
    BitmapOwner notFound = LoadPictureBitmap("here.bmp");
    EXPECT_TRUE(found);
    EXPECT_FALSE(notFound);
}

TEST(LauncherPictures, DibAtScreenDepth)
{
    test::ScratchFolder folder("pictures");
    WriteHalfWhite(folder / "a.bmp", 30, 20, kBlue);
    std::unique_ptr<CDibPicture> picture = LoadPictureDib(folder / "a.bmp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 30);
    EXPECT_EQ(picture->Height(), 20);
    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(picture->BitsPerPixel(), depth > 8 ? 24 : 8);
    EXPECT_EQ(picture->FileName(), folder / "a.bmp");

    MemoryDc dc(nullptr);
    HDC screenDc = GetDC(nullptr);
    BitmapOwner canvas(CreateCompatibleBitmap(screenDc, 50, 50));
    ReleaseDC(nullptr, screenDc);
    SelectedObject in(dc.Get(), canvas.Get());
    PatBlt(dc.Get(), 0, 0, 50, 50, BLACKNESS);
    picture->Draw(dc.Get(), 5, 5);
    EXPECT_EQ(GetPixel(dc.Get(), 5, 5), kWhite);
    EXPECT_EQ(GetPixel(dc.Get(), 34, 24), kBlue);
    EXPECT_EQ(GetPixel(dc.Get(), 35, 25), RGB(0, 0, 0));
}

TEST(LauncherPictures, BlankPictureIsGreyRamp)
{
    CDibPicture blank;
    EXPECT_EQ(blank.Width(), 16);
    EXPECT_EQ(blank.Height(), 16);
    EXPECT_EQ(blank.BitsPerPixel(), 8);
    EXPECT_EQ(blank.Info()->bmiColors[77].rgbRed, 77);
    EXPECT_EQ(blank.Info()->bmiColors[77].rgbGreen, 77);
    EXPECT_EQ(blank.Info()->bmiColors[77].rgbBlue, 77);
}

TEST(LauncherPictures, MaskIsWhiteExactlyWhereTheKeyColourIs)
{
    test::ScratchFolder folder("pictures");
    // Left half white, right half nearly white: only exact matches count.
    WriteHalfWhite(folder / "a.bmp", 20, 4, RGB(255, 255, 254));
    BitmapOwner picture = LoadPictureBitmap(folder / "a.bmp");
    ASSERT_TRUE(picture);
    BitmapOwner mask = MakeMask(picture.Get(), kWhite);
    ASSERT_TRUE(mask);
    EXPECT_EQ(BitmapSize(mask.Get()).cx, 20);
    EXPECT_EQ(BitmapPixel(mask.Get(), 2, 2), kWhite);
    EXPECT_EQ(BitmapPixel(mask.Get(), 15, 2), RGB(0, 0, 0));
}

class Canvas {
public:
    Canvas(int width, int height, COLORREF colour) : dc_(nullptr)
    {
        HDC screen = GetDC(nullptr);
        bitmap_.Reset(CreateCompatibleBitmap(screen, width, height));
        ReleaseDC(nullptr, screen);
        previous_ = SelectObject(dc_.Get(), bitmap_.Get());
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all = {0, 0, width, height};
        FillRect(dc_.Get(), &all, brush);
        DeleteObject(brush);
    }
    ~Canvas() { SelectObject(dc_.Get(), previous_); }
    HDC Dc() const { return dc_.Get(); }
    COLORREF At(int x, int y) const { return GetPixel(dc_.Get(), x, y); }

private:
    MemoryDc dc_;
    BitmapOwner bitmap_;
    HGDIOBJ previous_ = nullptr;
};

TEST(LauncherPictures, MaskedDrawingShowsTheBackgroundThroughTheKeyColour)
{
    test::ScratchFolder folder("pictures");
    WriteHalfWhite(folder / "up.bmp", 20, 10, kRed);
    // The selected picture has blue where the up picture is white: the one
    // mask from the up picture makes those pixels transparent as well.
    test::WriteSolidBmp(folder / "sel.bmp", 20, 10, kBlue);
    BitmapOwner up = LoadPictureBitmap(folder / "up.bmp");
    BitmapOwner selected = LoadPictureBitmap(folder / "sel.bmp");
    ASSERT_TRUE(up && selected);
    BitmapOwner mask = MakeMask(up.Get(), kWhite);

    Canvas canvas(60, 30, kGreen);
    DrawPicture(canvas.Dc(), 10, 10, up.Get(), mask.Get());
    EXPECT_EQ(canvas.At(12, 12), kGreen);
    EXPECT_EQ(canvas.At(25, 12), kRed);
    // Drawing again with the same mask gives the same result.
    DrawPicture(canvas.Dc(), 10, 10, up.Get(), mask.Get());
    EXPECT_EQ(canvas.At(12, 12), kGreen);
    EXPECT_EQ(canvas.At(25, 12), kRed);

    Canvas second(60, 30, kGreen);
    DrawPicture(second.Dc(), 10, 10, selected.Get(), mask.Get());
    EXPECT_EQ(second.At(12, 12), kGreen);
    EXPECT_EQ(second.At(25, 12), kBlue);

    BitmapOwner fresh = LoadPictureBitmap(folder / "up.bmp");
    Canvas plain(60, 30, kGreen);
    DrawPicture(plain.Dc(), 10, 10, fresh.Get(), nullptr);
    EXPECT_EQ(plain.At(12, 12), kWhite);
    EXPECT_EQ(plain.At(25, 12), kRed);
}

// A 4 x 2 GIF: the left half uses the transparent palette entry (black),
// the right half is red.
const unsigned char kTransparentGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x02, 0x00, 0xf0, 0x00, 0x00, 0xc8, 0x1e,
    0x1e, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x01, 0x00, 0x2c, 0x00, 0x00,
    0x00, 0x00, 0x04, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x4c, 0x00, 0x86, 0x05, 0x00, 0x3b};

TEST(LauncherPictures, OwnTransparencyArrivesWhiteAndMasksAwayAgain)
{
    test::ScratchFolder folder("pictures");
    test::WriteFileBytes(folder / "t.gif", std::string(reinterpret_cast<const char*>(kTransparentGif),
                                                       sizeof kTransparentGif));
    BitmapOwner picture = LoadPictureBitmap(folder / "t.gif");
    ASSERT_TRUE(picture);
    EXPECT_EQ(BitmapSize(picture.Get()).cx, 4);
    EXPECT_EQ(BitmapPixel(picture.Get(), 0, 0), kWhite);
    EXPECT_EQ(BitmapPixel(picture.Get(), 3, 1), RGB(200, 30, 30));

    BitmapOwner mask = MakeMask(picture.Get(), kWhite);
    Canvas canvas(10, 10, kGreen);
    DrawPicture(canvas.Dc(), 2, 2, picture.Get(), mask.Get());
    EXPECT_EQ(canvas.At(2, 2), kGreen);
    EXPECT_EQ(canvas.At(3, 3), kGreen);
    EXPECT_EQ(canvas.At(5, 3), RGB(200, 30, 30));
}

TEST(LauncherPictures, LargerMaskOnlyTouchesThePicturesArea)
{
    test::ScratchFolder folder("pictures");
    test::WriteSolidBmp(folder / "big.bmp", 40, 40, kWhite);
    test::WriteSolidBmp(folder / "small.bmp", 10, 10, kRed);
    BitmapOwner big = LoadPictureBitmap(folder / "big.bmp");
    BitmapOwner small = LoadPictureBitmap(folder / "small.bmp");
    BitmapOwner mask = MakeMask(big.Get(), RGB(0, 0, 0));  // all black: nothing transparent
    Canvas canvas(60, 60, kGreen);
    DrawPicture(canvas.Dc(), 5, 5, small.Get(), mask.Get());
    EXPECT_EQ(canvas.At(6, 6), kRed);
    EXPECT_EQ(canvas.At(14, 14), kRed);
    EXPECT_EQ(canvas.At(15, 15), kGreen);
    EXPECT_EQ(canvas.At(30, 30), kGreen);
}

}  // namespace

namespace {

struct KeyCase {
    const char* name;
    COLORREF key;
    COLORREF other;  // the rest of the picture
};

class LauncherKeyColour : public testing::TestWithParam<KeyCase> {};

// Whatever the screen's depth (the screen tests run this on 16-bit and
// 256-colour screens too): a picture's pixels of the key colour, as the
// screen holds them, let the background through, and the rest of the
// picture covers it.
TEST_P(LauncherKeyColour, KeyPixelsLetTheBackgroundThrough)
{
    const KeyCase& c = GetParam();
    test::ScratchFolder folder("pictures");
    test::WriteBmp(folder / "up.bmp", 20, 10, [&](int x, int) { return x < 10 ? c.key : c.other; });
    BitmapOwner picture = LoadPictureBitmap(folder / "up.bmp");
    ASSERT_TRUE(picture);
    // What the screen holds: the platform's own reading of each part.
    const COLORREF keyShown = BitmapPixel(picture.Get(), 2, 5);
    const COLORREF otherShown = BitmapPixel(picture.Get(), 15, 5);
    // A colour of every palette, which a brush paints without dithering.
    Canvas canvas(40, 30, RGB(128, 128, 0));
    const COLORREF backgroundShown = canvas.At(7, 12);
    ASSERT_NE(keyShown, otherShown);
    ASSERT_NE(keyShown, backgroundShown);
    ASSERT_NE(otherShown, backgroundShown);

    BitmapOwner mask = MakeMask(picture.Get(), c.key);
    ASSERT_TRUE(mask);
    EXPECT_EQ(BitmapPixel(mask.Get(), 2, 5), kWhite);
    EXPECT_EQ(BitmapPixel(mask.Get(), 15, 5), RGB(0, 0, 0));
    DrawPicture(canvas.Dc(), 5, 10, picture.Get(), mask.Get());
    for (int x : {5, 10, 14}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(canvas.At(x, 12), backgroundShown);
        EXPECT_EQ(canvas.At(x + 10, 12), otherShown);
    }
}

// White, and colours a 16-bit screen cannot hold exactly (5 bits of red and
// blue, 6 of green) and a palette screen only as a near palette entry.
INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherKeyColour,
    testing::Values(KeyCase{"White", kWhite, RGB(30, 30, 200)}, KeyCase{"Pink", RGB(250, 100, 200), RGB(20, 160, 60)},
                    KeyCase{"Teal", RGB(1, 130, 129), RGB(200, 30, 30)},
                    KeyCase{"NearlyBlack", RGB(3, 3, 3), RGB(250, 250, 250)}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
