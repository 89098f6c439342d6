// The launcher's geometry and its mouse and keyboard rules, as data.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "interaction.h"
#include "menu_geometry.h"

using namespace launcher;

namespace {

// The box is left = (1024 - 640) / 2 = 192 and top = (738 - 480) / 2 = 129, with right and bottom
// adding the picture size: 832 and 609.
TEST(LauncherGeometry, WindowIsCentredOnTheMaximisedClientArea)
{
    Box box = CentredWindowBox(640, 480, 1024, 738);
    EXPECT_EQ(box.left, 192);
    EXPECT_EQ(box.top, 129);
    EXPECT_EQ(box.right, 832);
    EXPECT_EQ(box.bottom, 609);
    // Halving truncates toward zero, also for pictures larger than the screen.
    EXPECT_EQ(CentredWindowBox(641, 481, 1024, 738).left, 191);
    // (1024 - 1101) / 2 = -77 / 2 = -38, and (738 - 800) / 2 = -31.
    EXPECT_EQ(CentredWindowBox(1101, 800, 1024, 738).left, -38);
    EXPECT_EQ(CentredWindowBox(1101, 800, 1024, 738).top, -31);
}

struct StackCase {
    std::vector<int> heights;
    int top;
    int bottom;
    std::vector<int> tops;
};

class LauncherStacking : public testing::TestWithParam<StackCase> {};

// With three or more items, the gap is (bottom - top - sum of heights) / (count - 1). Fewer items
// are packed from top with no gap.
TEST_P(LauncherStacking, SpreadsThreeOrMoreAndPacksFewer)
{
    const StackCase& c = GetParam();
    EXPECT_EQ(StackedItemTops(c.heights, c.top, c.bottom), c.tops);
}

// For example, three 20-high items in 130..310 give (180 - 60) / 2 = 60, so the tops are 130, 210
// and 290. Upside down, (-200 - 30) / 2 = -115 gives 300, 195 and 90. With 99, (99 - 120) / 2 =
// -10 gives 0, 30 and 60.
INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherStacking,
    testing::Values(StackCase{{20, 20, 20}, 130, 310, {130, 210, 290}},
                    StackCase{{20, 20}, 130, 310, {130, 150}},
                    StackCase{{20}, 130, 310, {130}},
                    StackCase{{}, 130, 310, {}},
                    // Gap (100 - 30) / 3 = 23 truncated.
                    StackCase{{10, 5, 10, 5}, 0, 100, {0, 33, 61, 94}},
                    // Not enough room: a negative gap, truncated toward zero.
                    StackCase{{50, 50, 50}, 0, 100, {0, 25, 50}},
                    StackCase{{40, 40, 40}, 0, 99, {0, 30, 60}},
                    // Area upside down.
                    StackCase{{10, 10, 10}, 300, 100, {300, 195, 90}}));

TEST(LauncherGeometry, StackingSurvivesHugeValues)
{
    // Extreme heights and bounds must still give one top per item, starting at the given top.
    std::vector<int> tops = StackedItemTops({INT_MAX, INT_MAX, INT_MAX}, INT_MIN, INT_MAX);
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_EQ(tops[0], INT_MIN);
    std::vector<int> many(5000, 30);
    tops = StackedItemTops(many, 130, 310);
    // gap = (180 - 150000) / 4999 = -29: each item one below the previous.
    EXPECT_EQ(tops.front(), 130);
    EXPECT_EQ(tops[1], 131);
    EXPECT_EQ(tops.back(), 130 + 4999);
}

struct AlignCase {
    int format;
    int left;
};

class LauncherAlignment : public testing::TestWithParam<AlignCase> {};

// With area 50..400 and width 100, format 0 gives left 50 and format 1 gives 50 + (350 - 100) / 2
// = 175. Format 2, and any other value such as -1 or 77, gives 400 - 100 = 300.
TEST_P(LauncherAlignment, PlacesA100WideItemInTheArea)
{
    EXPECT_EQ(AlignedLeft(50, 400, 100, GetParam().format), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherAlignment,
                         testing::Values(AlignCase{0, 50}, AlignCase{1, 175}, AlignCase{2, 300}, AlignCase{-1, 300},
                                         AlignCase{77, 300}));

// CentredTop is top + (bottom - top - height) / 2: 130 + 0, then 130 + 1 / 2 = 130.
TEST(LauncherGeometry, CentringTruncatesTowardZero)
{
    EXPECT_EQ(CentredTop(130, 150, 20), 130);
    EXPECT_EQ(CentredTop(130, 151, 20), 130);
    EXPECT_EQ(CentredTop(0, 10, 13), -1);  // (10 - 13) / 2 = -1
    EXPECT_EQ(AlignedLeft(0, 10, 13, 1), -1);
    // INT_MIN + (INT_MAX - INT_MIN) / 2 = -1 is expected, so the span is worked out without int
    // wrap-around.
    EXPECT_EQ(AlignedLeft(INT_MIN, INT_MAX, 0, 1), -1);
    // INT_MAX - INT_MIN does not fit an int, and the expected result is clamped to INT_MAX.
    EXPECT_EQ(AlignedLeft(0, INT_MAX, INT_MIN, 2), INT_MAX);
}

TEST(LauncherGeometry, BoxesMoveAndHit)
{
    // Box fields in order are left, top, right, bottom. MovedBox shifts all four, so {0,0,30,12}
    // moved to (100,200) is {100,200,130,212}.
    Box moved = MovedBox(Box{0, 0, 30, 12}, 100, 200);
    EXPECT_EQ(moved.left, 100);
    EXPECT_EQ(moved.bottom, 212);
    // Contains is half-open: left and top are inside, right and bottom are not. A default box is
    // empty and contains nothing, not even (0,0).
    EXPECT_TRUE(moved.Contains(100, 200));
    EXPECT_TRUE(moved.Contains(129, 211));
    EXPECT_FALSE(moved.Contains(130, 211));
    EXPECT_FALSE(moved.Contains(129, 212));
    EXPECT_FALSE(Box{}.Contains(0, 0));
    EXPECT_TRUE(Box{}.IsEmpty());
    // INT_MAX - 5 + 30 is expected to clamp at INT_MAX rather than wrap.
    EXPECT_EQ(MovedBox(Box{0, 0, 30, 12}, INT_MAX - 5, 0).right, INT_MAX);
}

TEST(LauncherGeometry, CaptionAlignmentFlagsPerKind)
{
    // Text items map 1 to centre, 2 to right and anything else to left. Picture-text items centre
    // only for 1 and use left otherwise, including for 2.
    EXPECT_EQ(TextItemAlignment(0), CaptionAlignment::Left);
    EXPECT_EQ(TextItemAlignment(1), CaptionAlignment::Centre);
    EXPECT_EQ(TextItemAlignment(2), CaptionAlignment::Right);
    EXPECT_EQ(TextItemAlignment(3), CaptionAlignment::Left);
    EXPECT_EQ(PictureTextItemAlignment(1), CaptionAlignment::Centre);
    EXPECT_EQ(PictureTextItemAlignment(2), CaptionAlignment::Left);
    EXPECT_EQ(PictureTextItemAlignment(0), CaptionAlignment::Left);
}

TEST(LauncherInteraction, HoverMakesTheItemCurrent)
{
    InteractionState state;
    // The second argument says whether the window holds the mouse capture. Without it, the item
    // under the pointer becomes current, and a repaint is asked for only when current changes.
    InteractionEffects effects = OnMouseMove(state, false, 1);
    EXPECT_EQ(state.current, 1);
    EXPECT_TRUE(effects.repaint);
    effects = OnMouseMove(state, false, 1);
    EXPECT_FALSE(effects.repaint);  // no change, no repaint
    state.captured = 1;
    // Moving off all items without the capture clears current and drops a leftover captured item.
    effects = OnMouseMove(state, false, kNoItem);
    EXPECT_EQ(state.current, kNoItem);
    EXPECT_EQ(state.captured, kNoItem);
    EXPECT_TRUE(effects.repaint);
}

TEST(LauncherInteraction, PressMoveOffAndReleaseRunsNothing)
{
    InteractionState state;
    OnMouseMove(state, false, 0);
    // A press on an item without the capture asks to take it and records that item as both pressed
    // and captured.
    InteractionEffects down = OnLeftButtonDown(state, false, 0);
    EXPECT_TRUE(down.takeCapture);
    EXPECT_TRUE(state.pressed);
    EXPECT_EQ(state.captured, 0);
    EXPECT_EQ(state.current, 0);

    // While captured, moving off keeps current and clears pressed. Moving back sets pressed again,
    // and each change repaints.
    InteractionEffects away = OnMouseMove(state, true, 2);
    EXPECT_FALSE(state.pressed);
    EXPECT_TRUE(away.repaint);
    EXPECT_EQ(state.current, 0);  // the capture keeps the current item

    InteractionEffects back = OnMouseMove(state, true, 0);
    EXPECT_TRUE(state.pressed);
    EXPECT_TRUE(back.repaint);
    OnMouseMove(state, true, 2);

    // Releasing away from the captured item runs nothing and releases the capture. The item under
    // the pointer becomes current.
    InteractionEffects up = OnLeftButtonUp(state, true, 2);
    EXPECT_EQ(up.runItem, kNoItem);
    EXPECT_TRUE(up.releaseCapture);
    EXPECT_EQ(state.current, 2);  // the item under the pointer at release
    EXPECT_EQ(state.captured, kNoItem);
    EXPECT_FALSE(state.pressed);
}

TEST(LauncherInteraction, PressAndReleaseOnTheSameItemRunsItOnce)
{
    InteractionState state;
    OnMouseMove(state, false, 1);
    OnLeftButtonDown(state, false, 1);
    // Only a release on the captured item, while the capture is held, runs that item.
    InteractionEffects up = OnLeftButtonUp(state, true, 1);
    EXPECT_EQ(up.runItem, 1);
    EXPECT_EQ(state.current, 1);
    // A release without the capture (pressed elsewhere) runs nothing.
    InteractionEffects stray = OnLeftButtonUp(state, false, 1);
    EXPECT_EQ(stray.runItem, kNoItem);
    EXPECT_FALSE(stray.releaseCapture);
}

TEST(LauncherInteraction, ButtonDownOutsideItemsOrWithCaptureDoesNothing)
{
    InteractionState state;
    // A press on no item, or while the capture is already held, takes nothing and changes no
    // state.
    EXPECT_FALSE(OnLeftButtonDown(state, false, kNoItem).takeCapture);
    EXPECT_FALSE(state.pressed);
    EXPECT_FALSE(OnLeftButtonDown(state, true, 0).takeCapture);
    EXPECT_EQ(state.captured, kNoItem);
}

struct KeyCase {
    int current;
    MenuKey key;
    size_t count;
    int expectedCurrent;
    int runs;
    bool closes;
};

class LauncherKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(LauncherKeys, ActOnRelease)
{
    const KeyCase& c = GetParam();
    InteractionState state;
    state.current = c.current;
    // Tab and Down go forward and Up goes back, both wrapping. From no current item all three go
    // to item 0, and with zero items current stays none. Enter runs the current item if there is
    // one, Escape always closes, and other keys do nothing.
    InteractionEffects effects = OnKeyReleased(state, c.key, c.count);
    EXPECT_EQ(state.current, c.expectedCurrent);
    EXPECT_EQ(effects.runItem, c.runs);
    EXPECT_EQ(effects.close, c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherKeys,
    testing::Values(KeyCase{kNoItem, MenuKey::Tab, 3, 0, kNoItem, false},
                    KeyCase{kNoItem, MenuKey::Down, 3, 0, kNoItem, false},
                    KeyCase{kNoItem, MenuKey::Up, 3, 0, kNoItem, false},
                    KeyCase{0, MenuKey::Tab, 3, 1, kNoItem, false},
                    KeyCase{2, MenuKey::Tab, 3, 0, kNoItem, false},  // past the last: the first
                    KeyCase{2, MenuKey::Down, 3, 0, kNoItem, false},
                    KeyCase{0, MenuKey::Up, 3, 2, kNoItem, false},  // before the first: the last
                    KeyCase{2, MenuKey::Up, 3, 1, kNoItem, false},
                    KeyCase{kNoItem, MenuKey::Tab, 0, kNoItem, kNoItem, false},
                    KeyCase{kNoItem, MenuKey::Up, 0, kNoItem, kNoItem, false},
                    KeyCase{1, MenuKey::Enter, 3, 1, 1, false},
                    KeyCase{kNoItem, MenuKey::Enter, 3, kNoItem, kNoItem, false},
                    KeyCase{1, MenuKey::Escape, 3, 1, kNoItem, true},
                    KeyCase{kNoItem, MenuKey::Escape, 0, kNoItem, kNoItem, true},
                    KeyCase{1, MenuKey::Other, 3, 1, kNoItem, false}));

struct LookCase {
    bool current, pressed, captured, hasUp, hasDown, hasSelected;
    PictureChoice choice;
};

class LauncherPictureChoice : public testing::TestWithParam<LookCase> {};

TEST_P(LauncherPictureChoice, PicksThePictureOfTheState)
{
    const LookCase& c = GetParam();
    // ItemLook's flags are current, pressed and captured, in that order. The has* arguments say
    // which pictures the item has, and a missing up picture can give None.
    ItemLook look{c.current, c.pressed, c.captured};
    EXPECT_EQ(ChoosePicture(look, c.hasUp, c.hasDown, c.hasSelected), c.choice);
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherPictureChoice,
    testing::Values(
        // Not current: always the up picture.
        LookCase{false, false, false, true, true, true, PictureChoice::Up},
        LookCase{false, true, true, true, true, true, PictureChoice::Up},
        LookCase{false, false, false, false, true, true, PictureChoice::None},
        // Current and pressed: down, else selected, else up.
        LookCase{true, true, true, true, true, true, PictureChoice::Down},
        LookCase{true, true, true, true, false, true, PictureChoice::Selected},
        LookCase{true, true, true, true, false, false, PictureChoice::Up},
        // Current, not pressed: selected, else up.
        LookCase{true, false, false, true, true, true, PictureChoice::Selected},
        LookCase{true, false, false, true, true, false, PictureChoice::Up},
        // Held and moved off, without a down picture: the up picture.
        LookCase{true, false, true, true, false, true, PictureChoice::Up},
        LookCase{true, false, true, true, true, true, PictureChoice::Selected}));

TEST(LauncherCaptionColour, FollowsCurrentAndPressed)
{
    CaptionColours colours{1, 2, 3};
    // The normal colour is used whenever the item is not current, even if pressed. Selected is
    // used when current and not pressed, and down when current and pressed.
    EXPECT_EQ(ChooseCaptionColour(ItemLook{false, true, true}, colours), 1u);
    EXPECT_EQ(ChooseCaptionColour(ItemLook{true, false, false}, colours), 2u);
    EXPECT_EQ(ChooseCaptionColour(ItemLook{true, true, true}, colours), 3u);
    CaptionColours defaults;
    // The default colours are checked as raw numbers.
    EXPECT_EQ(defaults.normal, 0u);
    EXPECT_EQ(defaults.selected, 0xFF0000u);
    EXPECT_EQ(defaults.down, 0xFFu);
}

}  // namespace
