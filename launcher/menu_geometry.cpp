/*
 * Pure placement arithmetic for the window and its items, done in 64-bit integers and clamped back
 * to int so that extreme settings saturate instead of overflowing.
 */
#include "menu_geometry.h"

#include <climits>

namespace launcher {

namespace {

int Clamped(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

Box CentredWindowBox(int pictureWidth, int pictureHeight, int fullScreenWidth, int fullScreenHeight)
{
    // Integer division in C++ truncates toward zero, as the placement wants.
    long long left = (static_cast<long long>(fullScreenWidth) - pictureWidth) / 2;
    long long top = (static_cast<long long>(fullScreenHeight) - pictureHeight) / 2;
    Box box;
    // For a 1024-wide screen and a 640-wide picture, left is 192 and right is 832; a picture 1001
    // wide on an 800-wide screen gives -100, not -101.
    box.left = Clamped(left);
    box.top = Clamped(top);
    box.right = Clamped(left + pictureWidth);
    box.bottom = Clamped(top + pictureHeight);
    return box;
}

std::vector<int> StackedItemTops(const std::vector<int>& heights, int top, int bottom)
{
    std::vector<int> tops;
    tops.reserve(heights.size());
    long long sum = 0;
    for (int height : heights)
        sum += height;
    long long gap = 0;
    // Only three or more items are spread out: heights 20, 20, 20 between 130 and 310 give a gap
    // of (180 - 60) / 2 = 60 and tops of 130, 210 and 290. One or two items stack from the top
    // with no gap.
    if (heights.size() >= 3)
        gap = (static_cast<long long>(bottom) - top - sum) / static_cast<long long>(heights.size() - 1);
    long long y = top;
    for (int height : heights) {
        tops.push_back(Clamped(y));
        y += height + gap;
        // Keep the running sum bounded whatever the gap.
        if (y > INT_MAX)
            y = INT_MAX;
        else if (y < INT_MIN)
            y = INT_MIN;
    }
    return tops;
}

int AlignedLeft(int areaLeft, int areaRight, int width, int itemFormat)
{
    // Format 0 aligns left, 1 centres and any other value aligns right: for an area from 50 to
    // 400, width 100 and format 1, the result is 50 + 250 / 2 = 175.
    if (itemFormat == 0)
        return areaLeft;
    if (itemFormat == 1)
        return Clamped(areaLeft + (static_cast<long long>(areaRight) - areaLeft - width) / 2);
    return Clamped(static_cast<long long>(areaRight) - width);
}

int CentredTop(int areaTop, int areaBottom, int height)
{
    return Clamped(areaTop + (static_cast<long long>(areaBottom) - areaTop - height) / 2);
}

Box MovedBox(const Box& box, int left, int top)
{
    Box moved;
    moved.left = left;
    moved.top = top;
    moved.right = Clamped(static_cast<long long>(left) + box.Width());
    moved.bottom = Clamped(static_cast<long long>(top) + box.Height());
    return moved;
}

CaptionAlignment TextItemAlignment(int itemFormat)
{
    if (itemFormat == 1)
        return CaptionAlignment::Centre;
    if (itemFormat == 2)
        return CaptionAlignment::Right;
    return CaptionAlignment::Left;
}

CaptionAlignment PictureTextItemAlignment(int itemFormat)
{
    // Unlike text items, a picture-and-text item has no right alignment; format 2 falls back to
    // the left.
    return itemFormat == 1 ? CaptionAlignment::Centre : CaptionAlignment::Left;
}

}  // namespace launcher
