#pragma once
// The arithmetic of the menu's geometry: where the window goes, where the
// items of a stacked menu start and where an item sits inside its area.
// Values come straight from setup.inf, so every sum is done in 64 bits and
// clamped back into int.

#include <vector>

namespace launcher {

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    long long Width() const { return static_cast<long long>(right) - left; }
    long long Height() const { return static_cast<long long>(bottom) - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The outer rectangle of a window of the picture's size centred on the
// client area of a maximised window (halving truncates toward zero).
Box CentredWindowBox(int pictureWidth, int pictureHeight, int fullScreenWidth, int fullScreenHeight);

// The top of every item of a stacked menu from `top` to `bottom`: three or
// more items are spread with an equal (possibly negative) gap, one or two are
// packed from the top.
std::vector<int> StackedItemTops(const std::vector<int>& heights, int top, int bottom);

// Horizontal alignment of an item inside its area by `ItemFormat`: 0 left,
// 1 centred, anything else right.
int AlignedLeft(int areaLeft, int areaRight, int width, int itemFormat);
// Vertical centring inside an area.
int CentredTop(int areaTop, int areaBottom, int height);

// A box of the given size moved to (left, top).
Box MovedBox(const Box& box, int left, int top);

enum class CaptionAlignment { Left, Centre, Right };
// Caption alignment of a text item: centre for 1, right for 2, else left.
CaptionAlignment TextItemAlignment(int itemFormat);
// Caption alignment of a picture-and-text item: centre for 1, else left.
CaptionAlignment PictureTextItemAlignment(int itemFormat);

}  // namespace launcher
