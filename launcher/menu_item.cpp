/*
 * Builds the three item kinds behind MenuItem and the steps they share. ReadSection reads an
 * item's settings and then runs Prepare once; Prepare measures the caption, loads the pictures, or
 * both, leaving captionBox_ and pictureBox_ sized at the origin. PlaceAtOwnPosition or PlaceInArea
 * then moves those boxes through each kind's PlaceIn, and Draw and HitTest work on the moved
 * boxes. All captions share one static font, which TextItem::ReadSection makes from the layout.
 */
#include "menu_item.h"

#include <algorithm>

#include "item_actions.h"
#include "pictures.h"

namespace launcher {

namespace {

// A function-local static: it is built on the first call and destroyed at program exit, so every
// item sees the same font owner.
FontOwner& CaptionFontOwner()
{
    static FontOwner font;
    return font;
}

void MakeCaptionFont(const LauncherLayout& layout)
{
    FontOwner& font = CaptionFontOwner();
    // Only the first successful call makes the font. An empty face name or a size of zero or less
    // leaves it unset, and later calls try again.
    if (font || layout.fontFace.empty() || layout.fontSize <= 0)
        return;
    LOGFONTA description = {};
    // A positive lfHeight asks GDI for that cell height in logical units.
    description.lfHeight = layout.fontSize;
    description.lfWeight = layout.fontBold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = layout.Italic() ? TRUE : FALSE;
    description.lfUnderline = layout.Underline() ? TRUE : FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters and terminates, so a longer face name is cut
    // short.
    lstrcpynA(description.lfFaceName, layout.fontFace.c_str(), LF_FACESIZE);
    font.Reset(CreateFontIndirectA(&description));
}

UINT DrawTextAlignment(CaptionAlignment alignment)
{
    switch (alignment) {
    case CaptionAlignment::Centre:
        return DT_CENTER;
    case CaptionAlignment::Right:
        return DT_RIGHT;
    case CaptionAlignment::Left:
        break;
    }
    return DT_LEFT;
}

RECT ToRect(const Box& box)
{
    RECT rect = {box.left, box.top, box.right, box.bottom};
    return rect;
}

// Clamps only from above: 3,000,000,000 becomes 2147483647, while a negative width passes through
// unchanged.
int SizeValue(long long value)
{
    return value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(value);
}

class TextItem : public MenuItem {
public:
    TextItem(std::string caption, const ItemContext& context) : MenuItem(std::move(caption), context) {}

    void ReadSection(const std::string& name) override
    {
        // Must come before MenuItem::ReadSection, because the Prepare call made there measures the
        // caption with this font.
        MakeCaptionFont(context_.layout);
        MenuItem::ReadSection(name);
    }

    void Draw(HDC dc, const ItemLook& look) const override
    {
        DrawCaption(dc, look, DrawTextAlignment(TextItemAlignment(context_.layout.itemFormat)));
    }

    SIZE Size() const override
    {
        SIZE size = {SizeValue(captionBox_.Width()), SizeValue(captionBox_.Height())};
        return size;
    }

protected:
    void Prepare() override { MeasureCaption(); }

    // Keeps the caption's measured size and only moves its box.
    void PlaceIn(const Box& area) override
    {
        captionBox_ = MovedBox(captionBox_,
                               AlignedLeft(area.left, area.right, SizeValue(captionBox_.Width()), context_.layout.itemFormat),
                               CentredTop(area.top, area.bottom, SizeValue(captionBox_.Height())));
    }
};

// The kinds that show pictures: three state pictures and one mask made from
// the up picture, used with whichever picture is drawn.
class PictureItemBase : public MenuItem {
public:
    PictureItemBase(std::string caption, const ItemContext& context) : MenuItem(std::move(caption), context) {}

protected:
    // The flag makes a second call do nothing. A picture name left empty, or a file that fails to
    // load, leaves that owner null. The box and the optional mask come only from the up picture,
    // so without it pictureBox_ stays empty and hit testing relies on the caption box.
    void LoadPictures()
    {
        if (picturesLoaded_)
            return;
        picturesLoaded_ = true;
        if (!settings_.pictureUp.empty())
            up_ = LoadPictureBitmap(settings_.pictureUp);
        if (!settings_.pictureDown.empty())
            down_ = LoadPictureBitmap(settings_.pictureDown);
        if (!settings_.pictureSel.empty())
            selected_ = LoadPictureBitmap(settings_.pictureSel);
        if (!up_)
            return;
        if (context_.layout.transparentPicture != 0)
            mask_ = MakeMask(up_.Get(), context_.layout.transparentColor);
        const SIZE size = BitmapSize(up_.Get());
        pictureBox_ = Box{0, 0, size.cx, size.cy};
    }

    HBITMAP PictureForState(const ItemLook& look) const
    {
        // The choice depends on the look and on which pictures exist. None returns null, so
        // DrawPictureOf draws nothing.
        switch (ChoosePicture(look, static_cast<bool>(up_), static_cast<bool>(down_), static_cast<bool>(selected_))) {
        case PictureChoice::Up:
            return up_.Get();
        case PictureChoice::Down:
            return down_.Get();
        case PictureChoice::Selected:
            return selected_.Get();
        case PictureChoice::None:
            break;
        }
        return nullptr;
    }

    void DrawPictureOf(HDC dc, const ItemLook& look) const
    {
        if (HBITMAP picture = PictureForState(look))
            DrawPicture(dc, pictureBox_.left, pictureBox_.top, picture, mask_.Get());
    }

    BitmapOwner up_;
    BitmapOwner down_;
    BitmapOwner selected_;
    BitmapOwner mask_;
    bool picturesLoaded_ = false;
};

class PictureItem : public PictureItemBase {
public:
    using PictureItemBase::PictureItemBase;

    void Draw(HDC dc, const ItemLook& look) const override { DrawPictureOf(dc, look); }

    SIZE Size() const override
    {
        SIZE size = {SizeValue(pictureBox_.Width()), SizeValue(pictureBox_.Height())};
        return size;
    }

protected:
    void Prepare() override { LoadPictures(); }

    void PlaceIn(const Box& area) override
    {
        pictureBox_ = MovedBox(pictureBox_,
                               AlignedLeft(area.left, area.right, SizeValue(pictureBox_.Width()), context_.layout.itemFormat),
                               CentredTop(area.top, area.bottom, SizeValue(pictureBox_.Height())));
    }
};

class PictureTextItem : public PictureItemBase {
public:
    using PictureItemBase::PictureItemBase;

    void Draw(HDC dc, const ItemLook& look) const override
    {
        DrawPictureOf(dc, look);
        DrawCaption(dc, look, DrawTextAlignment(PictureTextItemAlignment(context_.layout.itemFormat)));
    }

    SIZE Size() const override
    {
        SIZE size = {SizeValue(std::max(pictureBox_.Width(), captionBox_.Width())),
                     SizeValue(std::max(pictureBox_.Height(), captionBox_.Height()))};
        return size;
    }

protected:
    void Prepare() override
    {
        MeasureCaption();
        LoadPictures();
    }

    void PlaceIn(const Box& area) override
    {
        // Picture and caption are aligned as one block. For example, a picture 32 wide and a
        // caption 80 wide are placed as 112. The caption then starts at the picture's right edge,
        // and each is centred vertically on its own height.
        const long long combined = pictureBox_.Width() + captionBox_.Width();
        const int left = AlignedLeft(area.left, area.right, SizeValue(combined), context_.layout.itemFormat);
        pictureBox_ = MovedBox(pictureBox_, left, CentredTop(area.top, area.bottom, SizeValue(pictureBox_.Height())));
        captionBox_ = MovedBox(captionBox_, pictureBox_.right,
                               CentredTop(area.top, area.bottom, SizeValue(captionBox_.Height())));
    }
};

}  // namespace

// context_ holds a reference, so the ItemContext passed in must outlive the item.
MenuItem::MenuItem(std::string caption, const ItemContext& context) : context_(context)
{
    settings_.caption = std::move(caption);
}

bool MenuItem::HitTest(int x, int y) const
{
    // Boxes are half-open, so a point on a right or bottom edge misses. An empty box never hits.
    return pictureBox_.Contains(x, y) || captionBox_.Contains(x, y);
}

void MenuItem::RunAction(HWND owner) const
{
    RunItemAction(settings_, owner, context_.launcherFolder);
}

// The area is the item's current size placed at xStart and yStart, with right and bottom clamped
// (xStart 2147483000 plus 1000 gives 2147483647). A zero size makes the area empty, and the item
// then stays at the origin.
void MenuItem::PlaceAtOwnPosition()
{
    const SIZE size = Size();
    Box area;
    area.left = settings_.xStart;
    area.top = settings_.yStart;
    area.right = SizeValue(static_cast<long long>(settings_.xStart) + size.cx);
    area.bottom = SizeValue(static_cast<long long>(settings_.yStart) + size.cy);
    PlaceInArea(area);
}

void MenuItem::PlaceInArea(const Box& area)
{
    if (area.IsEmpty())
        return;
    PlaceIn(area);
}

COLORREF MenuItem::CaptionColour(const ItemLook& look) const
{
    CaptionColours colours;
    colours.normal = context_.layout.textColor;
    colours.selected = context_.layout.textColorSel;
    colours.down = context_.layout.textColorDown;
    return ChooseCaptionColour(look, colours);
}

void MenuItem::ReadSection(const std::string& name)
{
    // The last argument tells whether the layout's item kind shows pictures (1 or 2).
    ReadItemSettings(settings_, name, context_.configPath, context_.suffix, context_.launcherFolder,
                     context_.layout.itemType == 1 || context_.layout.itemType == 2);
    // A later ReadSection rereads the settings, but the caption is not measured again and the
    // pictures are not reloaded.
    if (!prepared_) {
        prepared_ = true;
        Prepare();
    }
}

// Leaves captionBox_ unchanged when the caption is empty, when no device context is available, or
// when measuring fails.
void MenuItem::MeasureCaption()
{
    if (settings_.caption.empty())
        return;
    WindowDc dc(GetActiveWindow());
    if (!dc)
        return;
    SelectedObject font(dc.Get(), CaptionFont());
    // An italic caption leans past its last character: one space more.
    std::string measured = settings_.caption;
    if (context_.layout.Italic())
        measured += ' ';
    SIZE extent = {0, 0};
    if (GetTextExtentPoint32A(dc.Get(), measured.c_str(), static_cast<int>(measured.size()), &extent))
        captionBox_ = Box{0, 0, extent.cx, extent.cy};
}

// The transparent background mode lets the area behind the item show through. The text is laid out
// in captionBox_ with the alignment the caller passes.
void MenuItem::DrawCaption(HDC dc, const ItemLook& look, UINT alignment) const
{
    if (settings_.caption.empty())
        return;
    SetTextColor(dc, CaptionColour(look));
    SetBkMode(dc, TRANSPARENT);
    SelectedObject font(dc, CaptionFont());
    RECT rect = ToRect(captionBox_);
    // With the platform's prefix processing, as captions in dialogs: "&I"
    // underlines the I and "&&" shows one ampersand.
    DrawTextA(dc, settings_.caption.c_str(), static_cast<int>(settings_.caption.size()), &rect, alignment);
}

// Kinds other than 0, 1 and 2 give null, which callers must check.
std::unique_ptr<MenuItem> MakeMenuItem(int itemType, std::string caption, const ItemContext& context)
{
    switch (itemType) {
    case 0:
        return std::make_unique<TextItem>(std::move(caption), context);
    case 1:
        return std::make_unique<PictureItem>(std::move(caption), context);
    case 2:
        return std::make_unique<PictureTextItem>(std::move(caption), context);
    default:
        return nullptr;
    }
}

// Null until a text item has made the font, or when it could not be made.
HFONT CaptionFont()
{
    return CaptionFontOwner().Get();
}

}  // namespace launcher
