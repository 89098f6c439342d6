/*
 * Implements the full-screen background window. On its creation message the window procedure
 * copies the setup into a heap block of drawing resources kept in the window's user data. It loads
 * the pictures, palettes and fonts into that block and frees it on destruction. Erasing fills the
 * client area with the background picture, stretched or tiled, or with 4-pixel gradient bands of
 * palette entries and an optional frame. Painting then draws the name line near the top-left and
 * the logo block near the bottom-left. Palette messages realise the picture's palette when there
 * is a picture, else the gradient palette, and trigger a repaint when entries changed.
 */
#include "ui/background_window.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/messages.h"
#include "base/run_log.h"
#include "ui/background_rules.h"
#include "base/handles.h"
#include "ui/language_resources.h"
#include "ui/picture_file.h"
#include "ui/resource_ids.h"

namespace quorvex {

namespace {

// Used for the name when the settings give no face (the name font is then also italic), and for
// the logo caption when no logo face is set.
const char kDefaultFace[] = "Times New Roman";

// Everything the window draws with, made at creation and released at
// destruction.
struct BackgroundResources {
    BackgroundSetup setup;
    // Empty unless installing; then a space and the setup title, drawn after the name.
    Text modeWord;
    // Built from the gradient colours at creation; selected for drawing whenever no background
    // bitmap is loaded.
    PaletteOwner gradientPalette;
    BitmapOwner backgroundPicture;
    // The background picture file's palette, selected instead of the gradient palette while that
    // picture exists.
    PaletteOwner picturePalette;
    BitmapOwner logoPicture;
    // After creation this holds the inverted mask, and the picture is blacked outside the shape.
    // It is empty when no mask was loaded or its preparation failed, and the logo is then copied
    // opaque.
    BitmapOwner logoMask;
    FontOwner nameFont;
    FontOwner trademarkFont;
    FontOwner logoFont;
};

// The window's own data holds its resources, from its creation message to
// its destruction.
BackgroundResources* ResourcesOf(HWND window)
{
    // Null before WM_CREATE stores the block and after WM_DESTROY clears it; every handler checks
    // for that.
    return reinterpret_cast<BackgroundResources*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

SIZE BitmapSize(HBITMAP bitmap)
{
    // A null handle or a failed query gives 0 x 0, which leaves nothing to draw.
    BITMAP description{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof description, &description) == 0)
        return SIZE{0, 0};
    return SIZE{description.bmWidth, description.bmHeight};
}

SIZE TextSize(HDC dc, HFONT font, const Text& text)
{
    SelectedObject selected(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.Length()), &size);
    return size;
}

HFONT CreateBackgroundFont(int32_t clientHeight, int32_t divisor, bool italic, uint8_t characterSet, const char* face)
{
    // Always bold, preferring TrueType, variable-pitch roman family. FontHeight makes a positive
    // divisor a cell height proportional to the client height and a negative one a fixed character
    // height.
    return CreateFontA(FontHeight(clientHeight, divisor), 0, 0, 0, FW_BOLD, italic ? TRUE : FALSE, FALSE, FALSE,
                       characterSet, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                       face);
}

HPALETTE CurrentPalette(const BackgroundResources& r)
{
    // The picture's palette only applies while a background bitmap exists; otherwise the gradient
    // palette is used.
    return r.backgroundPicture ? r.picturePalette.Get() : r.gradientPalette.Get();
}

void FillWith(HDC dc, const RECT& area, COLORREF colour)
{
    // One brush per fill; a PALETTEINDEX colour picks an entry of the palette selected into the
    // DC.
    BrushOwner brush(CreateSolidBrush(colour));
    if (brush)
        FillRect(dc, &area, brush.Get());
}

// One-pixel lines on the rectangle's edges (top, left, bottom, right), then
// the rectangle shrinks by a pixel on every side; `thickness` times.
void DrawBorder(HDC dc, RECT& area, Colour left, Colour top, Colour right, Colour bottom, int thickness = 1)
{
    // Top and left are drawn first, so the top-right corner takes the right colour and the
    // bottom-left the bottom colour. Example: area 0,0-100,50 with thickness 2 draws at x 0 and
    // 99, y 0 and 49, then at x 1 and 98, y 1 and 48. It leaves 2,2-98,48.
    for (int i = 0; i < thickness; ++i) {
        FillWith(dc, RECT{area.left, area.top, area.right, area.top + 1}, top);
        FillWith(dc, RECT{area.left, area.top, area.left + 1, area.bottom}, left);
        FillWith(dc, RECT{area.left, area.bottom - 1, area.right, area.bottom}, bottom);
        FillWith(dc, RECT{area.right - 1, area.top, area.right, area.bottom}, right);
        InflateRect(&area, -1, -1);
    }
}

// The area is a copy, so its shrinking stays local. The box is filled mid, then gets one dark line
// and one raised line (light top-left, dark bottom-right). A 2-pixel mid gap follows, then a
// raised and a sunken line: a 6-pixel edge in all.
void DrawBevelledBox(HDC dc, RECT area, const BevelShades& shades)
{
    FillWith(dc, area, shades.mid);
    DrawBorder(dc, area, shades.dark, shades.dark, shades.dark, shades.dark);
    DrawBorder(dc, area, shades.light, shades.light, shades.dark, shades.dark);
    InflateRect(&area, -2, -2);
    DrawBorder(dc, area, shades.light, shades.light, shades.dark, shades.dark);
    DrawBorder(dc, area, shades.dark, shades.dark, shades.light, shades.light);
}

// Nine pixels in from the client edge: two raised lines, six mid lines, one sunken line.
// EraseBackground calls it only over the gradient.
void DrawWindowFrame(HDC dc, RECT area, const BevelShades& shades)
{
    DrawBorder(dc, area, shades.light, shades.light, shades.dark, shades.dark, 2);
    DrawBorder(dc, area, shades.mid, shades.mid, shades.mid, shades.mid, 6);
    DrawBorder(dc, area, shades.dark, shades.dark, shades.light, shades.light, 1);
}

// Draws the text four times (black shadow, black text, shadow colour, text
// colour) so that a light shadow still has a dark edge; the text's width.
int DrawShadowedText(HDC dc, HFONT font, int x, int y, const Text& text, Colour colour, Colour shadow, int dx, int dy)
{
    SelectedObject selected(dc, font);
    SIZE size{0, 0};
    const int length = static_cast<int>(text.Length());
    GetTextExtentPoint32A(dc, text.c_str(), length, &size);
    // The background mode and text colour are changed only for the four passes and restored before
    // returning.
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, x + dx, y + dy, text.c_str(), length);
    TextOutA(dc, x, y, text.c_str(), length);
    SetTextColor(dc, shadow);
    TextOutA(dc, x + dx, y + dy, text.c_str(), length);
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, text.c_str(), length);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    // Measured before drawing, so callers can advance x to the next piece by this width.
    return size.cx;
}

// Draws the bitmap at its full size from its top-left corner; a failed memory DC skips drawing.
void Blit(HDC dc, int x, int y, HBITMAP bitmap, DWORD operation)
{
    MemoryDc memory(dc);
    if (!memory)
        return;
    SIZE size = BitmapSize(bitmap);
    SelectedObject selected(memory.Get(), bitmap);
    BitBlt(dc, x, y, size.cx, size.cy, memory.Get(), 0, 0, operation);
}

void EraseBackground(HWND window, HDC dc, const BackgroundResources& r)
{
    RECT client;
    GetClientRect(window, &client);
    const AppSettings& s = r.setup.settings;
    HPALETTE previous = nullptr;
    // Selected as a background palette (TRUE) for erasing; foreground realisation is left to the
    // palette messages.
    if (CurrentPalette(r) != nullptr) {
        previous = SelectPalette(dc, CurrentPalette(r), TRUE);
        RealizePalette(dc);
    }
    if (r.backgroundPicture) {
        MemoryDc memory(dc);
        SIZE size = BitmapSize(r.backgroundPicture.Get());
        if (memory && size.cx > 0 && size.cy > 0) {
            SelectedObject selected(memory.Get(), r.backgroundPicture.Get());
            // Modes 1 and 2 both stretch the picture over the whole client area. Any other mode
            // tiles it from the top-left at its own size, and the window clips the last row and
            // column.
            if (s.backgroundPictureMode == 1 || s.backgroundPictureMode == 2) {
                StretchBlt(dc, 0, 0, client.right - client.left, client.bottom - client.top, memory.Get(), 0, 0,
                           size.cx, size.cy, SRCCOPY);
            } else {
                for (int y = 0; y < client.bottom; y += size.cy) {
                    for (int x = 0; x < client.right; x += size.cx)
                        BitBlt(dc, x, y, size.cx, size.cy, memory.Get(), 0, 0, SRCCOPY);
                }
            }
        }
    } else {
        const int32_t height = client.bottom - client.top;
        // Example: height 1080 and 64 steps make the band at y 540 use index 540 x 64 / 1080 = 32.
        // A last band reaching past the bottom is clipped.
        for (int32_t y = 0; y < height; y += kBandHeight) {
            const int32_t index = BandPaletteIndex(y, s.gradientSteps, height);
            // The index refers to the selected gradient palette, so band colours come from
            // GradientColours.
            FillWith(dc, RECT{client.left, y, client.right, y + kBandHeight},
                     PALETTEINDEX(static_cast<WORD>(index)));
        }
        if (s.windowFrame)
            DrawWindowFrame(dc, client, ShadesOf(s.gradientTop, s.gradientBottom));
    }
    // Puts back the palette the DC had, so the system's DC is left as it was given.
    if (previous != nullptr) {
        SelectPalette(dc, previous, TRUE);
        RealizePalette(dc);
    }
}

void PaintNameLine(HDC dc, int width, int height, const BackgroundResources& r)
{
    const AppSettings& s = r.setup.settings;
    const int x0 = MarginX(width);
    const int y0 = MarginY(height);
    const std::vector<NamePiece> pieces = NamePieces(s.applicationName.view());
    const bool modeWordShown = s.showModeWord != 0 && !r.modeWord.IsEmpty();

    // The width is the horizontal shadow offset plus 24, plus each piece and mark in its font,
    // plus the mode word when its flag is set; the height is a "W" plus the vertical offset.
    // Inflating adds 10 on each side. Example: text 300 x 40 with offsets 2 at 96,64 gives a box
    // from 86,54 to 432,116.
    if (s.nameBox) {
        int boxWidth = s.nameShadowX + 24;
        for (const NamePiece& piece : pieces) {
            boxWidth += TextSize(dc, r.nameFont.Get(), Text(piece.text)).cx;
            if (piece.trademarkAfter)
                boxWidth += TextSize(dc, r.trademarkFont.Get(), Text(kTrademarkMark)).cx;
        }
        if (s.showModeWord != 0)
            boxWidth += TextSize(dc, r.nameFont.Get(), r.modeWord).cx;
        const int boxHeight = TextSize(dc, r.nameFont.Get(), Text("W")).cy + s.nameShadowY;
        RECT box{x0, y0, x0 + boxWidth, y0 + boxHeight};
        InflateRect(&box, 10, 10);
        DrawBevelledBox(dc, box, ShadesOf(s.gradientTop, s.gradientBottom));
    }

    // Pieces run left to right from the margin, each advancing x by its drawn width. A piece with
    // empty text draws nothing but still gets its mark when an "@" ended it.
    int x = x0;
    for (const NamePiece& piece : pieces) {
        if (!piece.text.empty()) {
            x += DrawShadowedText(dc, r.nameFont.Get(), x, y0, Text(piece.text), s.nameColour, s.nameShadowColour,
                                  s.nameShadowX, s.nameShadowY);
        }
        if (piece.trademarkAfter) {
            x += DrawShadowedText(dc, r.trademarkFont.Get(), x, y0, Text(kTrademarkMark), s.nameColour,
                                  s.nameShadowColour, s.nameShadowX, s.nameShadowY);
        }
    }
    // The mode word starts at the x reached after the last piece and mark.
    if (modeWordShown) {
        DrawShadowedText(dc, r.nameFont.Get(), x, y0, r.modeWord, s.nameColour, s.nameShadowColour, s.nameShadowX,
                         s.nameShadowY);
    }
}

void PaintLogoBlock(HDC dc, int width, int height, const BackgroundResources& r)
{
    const AppSettings& s = r.setup.settings;
    // Without a logo text in the settings, the caption comes from the string resource.
    const Text caption = s.logoText.IsEmpty() ? LoadResourceText(IDS_LOGO_CAPTION) : s.logoText;
    const int x0 = MarginX(width);
    // The bottom edge shared by picture and caption, MarginY above the client bottom; e.g. height
    // 1080 gives 1080 - 64 = 1016.
    const int line = height - MarginY(height);
    const SIZE picture = BitmapSize(r.logoPicture.Get());
    // Needs both the flag and a loaded bitmap; without a bitmap the picture size is 0 x 0.
    const bool pictureShown = s.showLogoPicture != 0 && r.logoPicture;
    const SIZE captionSize = TextSize(dc, r.logoFont.Get(), caption);

    if (s.logoBox != 0) {
        int boxWidth = 0;
        int boxHeight = 0;
        if (pictureShown) {
            // The picture plus a quarter of its width, the same gap CaptionLeft leaves before the
            // caption.
            boxWidth = picture.cx + picture.cx / 4;
            boxHeight = picture.cy;
        }
        // The caption is measured whether or not it is shown.
        boxWidth += captionSize.cx + s.logoShadowX + 24;
        boxHeight = std::max<int>(boxHeight, captionSize.cy + s.logoShadowY);
        if (boxWidth > 0 && boxHeight > 0) {
            // The box's bottom rests on line before inflation, so the bevel ends 10 pixels below
            // it.
            RECT box{x0, line - boxHeight, x0 + boxWidth, line};
            InflateRect(&box, 10, 10);
            DrawBevelledBox(dc, box, ShadesOf(s.gradientTop, s.gradientBottom));
        }
    }

    if (pictureShown) {
        // The picture is bottom-aligned on line.
        const int top = line - picture.cy;
        if (r.logoMask) {
            // ANDing the inverted mask clears the screen under the shape. ORing the picture,
            // blacked outside the shape by PrepareLogo, then leaves the background untouched
            // there.
            Blit(dc, x0, top, r.logoMask.Get(), SRCAND);
            Blit(dc, x0, top, r.logoPicture.Get(), SRCPAINT);
        } else {
            Blit(dc, x0, top, r.logoPicture.Get(), SRCCOPY);
        }
    }
    if (s.showLogoText != 0 && !caption.IsEmpty()) {
        // The caption's top is chosen so that its shadow, too, ends on line.
        DrawShadowedText(dc, r.logoFont.Get(), CaptionLeft(x0, pictureShown, picture.cx),
                         line - captionSize.cy - s.logoShadowY, caption, s.logoColour, s.logoShadowColour,
                         s.logoShadowX, s.logoShadowY);
    }
}

// Draws only the foreground; the background comes from WM_ERASEBKGND, which BeginPaint sends when
// the invalidated area asks for erasing.
void Paint(HWND window, const BackgroundResources& r)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc != nullptr) {
        RECT client;
        GetClientRect(window, &client);
        const int width = client.right - client.left;
        const int height = client.bottom - client.top;
        const AppSettings& s = r.setup.settings;
        if (s.showApplicationName != 0)
            PaintNameLine(dc, width, height, r);
        // Entered when either part is enabled; PaintLogoBlock checks each part again.
        if (s.showLogoPicture != 0 || s.showLogoText != 0)
            PaintLogoBlock(dc, width, height, r);
    }
    // Called whatever BeginPaint returned.
    EndPaint(window, &paint);
}

// Realises the current palette as the foreground palette; the number of
// changed entries (the window is redrawn when there are any).
LRESULT RealiseCurrentPalette(HWND window, const BackgroundResources& r)
{
    UINT changed = 0;
    {
        WindowDc dc(window);
        if (!dc)
            return 0;
        // Selected as the foreground palette (FALSE); RealizePalette returns how many system
        // entries changed, or GDI_ERROR.
        HPALETTE previous = SelectPalette(dc.Get(), CurrentPalette(r), FALSE);
        changed = RealizePalette(dc.Get());
        if (previous != nullptr) {
            SelectPalette(dc.Get(), previous, TRUE);
            RealizePalette(dc.Get());
        }
    }
    // GDI_ERROR neither triggers a redraw nor counts as changed entries; it is reported as 0.
    if (changed != 0 && changed != GDI_ERROR)
        InvalidateRect(window, nullptr, TRUE);
    return changed == GDI_ERROR ? 0 : static_cast<LRESULT>(changed);
}

// Turns the picture and its mask into the pair that draws as "screen AND
// inverted mask, then OR picture": the picture is blacked outside the
// mask's white area and the mask is inverted.
void PrepareLogo(HWND window, BackgroundResources& r)
{
    // Both bitmaps are needed; without a mask the picture stays unchanged and is later copied
    // opaque.
    if (!r.logoPicture || !r.logoMask)
        return;
    WindowDc dc(window);
    MemoryDc pictureDc(dc.Get());
    MemoryDc maskDc(dc.Get());
    // If any DC is missing, the mask is dropped so painting uses an opaque copy instead of an
    // unprepared mask.
    if (!dc || !pictureDc || !maskDc) {
        r.logoMask.Reset();
        return;
    }
    const SIZE size = BitmapSize(r.logoPicture.Get());
    SelectedObject picture(pictureDc.Get(), r.logoPicture.Get());
    SelectedObject mask(maskDc.Get(), r.logoMask.Get());
    // Picture AND mask: pixels under black mask pixels become black, those under white keep their
    // colour.
    BitBlt(pictureDc.Get(), 0, 0, size.cx, size.cy, maskDc.Get(), 0, 0, SRCAND);
    const SIZE maskSize = BitmapSize(r.logoMask.Get());
    // DSTINVERT uses no source; the mask becomes black inside the shape and white outside, as the
    // screen AND needs.
    BitBlt(maskDc.Get(), 0, 0, maskSize.cx, maskSize.cy, nullptr, 0, 0, DSTINVERT);
}

BitmapOwner LoadPictureOnly(const Text& folder, const Text& name)
{
    // The palettes of the logo files serve only their conversion.
    return std::move(LoadPictureFile(JoinPath(folder, name.view())).bitmap);
}

void Create(HWND window, BackgroundResources& r)
{
    const AppSettings& s = r.setup.settings;
    // The mode selects the install or the uninstall background picture file.
    const bool installing = r.setup.mode == BackgroundMode::kInstall;
    SetWindowTextA(window, s.caption.c_str());

    const Text& backgroundName = installing ? s.backgroundPictureFile : s.uninstallBackgroundPictureFile;
    if (!backgroundName.IsEmpty()) {
        // Both bitmap and palette of the background file are kept; that palette then serves all
        // drawing.
        LoadedPicture picture = LoadPictureFile(JoinPath(r.setup.pictureFolder, backgroundName.view()));
        r.backgroundPicture = std::move(picture.bitmap);
        r.picturePalette = std::move(picture.palette);
    }
    // Made in every case, since it is the palette used whenever no background bitmap exists,
    // including after a failed load.
    r.gradientPalette.Reset(CreatePaletteOfColours(GradientColours(s.gradientTop, s.gradientBottom, s.gradientSteps)));

    RECT client;
    GetClientRect(window, &client);
    const int32_t height = client.bottom - client.top;
    // The character set follows the system default language, not the user's.
    const uint8_t characterSet = NameCharacterSet(GetSystemDefaultLangID());
    const bool defaultNameFace = s.nameFontFace.IsEmpty();
    const char* nameFace = defaultNameFace ? kDefaultFace : s.nameFontFace.c_str();
    // Italic exactly when the default face is used. Example: client height 1080 and divisor 20
    // give a 54-pixel name font and a 1080 / 60 = 18-pixel trademark font.
    r.nameFont.Reset(CreateBackgroundFont(height, s.nameFontDivisor, defaultNameFace, characterSet, nameFace));
    // 3 x n keeps the sign of n: a negative divisor stays a character height.
    r.trademarkFont.Reset(CreateBackgroundFont(height, 3 * s.nameFontDivisor, true, characterSet, nameFace));
    // A custom logo face gets the default character set, not the language one.
    if (s.logoFontFace.IsEmpty())
        r.logoFont.Reset(CreateBackgroundFont(height, s.logoFontDivisor, false, characterSet, kDefaultFace));
    else
        r.logoFont.Reset(CreateBackgroundFont(height, s.logoFontDivisor, false, kDefaultCharacterSet, s.logoFontFace.c_str()));

    // A logo file takes precedence. The built-in logo and mask are loaded only when there is
    // neither a logo file nor a logo text, so a text-only setting shows no picture.
    if (!s.logoPictureFile.IsEmpty()) {
        r.logoPicture = LoadPictureOnly(r.setup.pictureFolder, s.logoPictureFile);
        if (!s.logoMaskFile.IsEmpty())
            r.logoMask = LoadPictureOnly(r.setup.pictureFolder, s.logoMaskFile);
    } else if (s.logoText.IsEmpty()) {
        HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
        r.logoPicture.Reset(LoadBitmapInLanguage(instance, IDB_LOGO));
        r.logoMask.Reset(LoadBitmapInLanguage(instance, IDB_LOGO_MASK));
    }
    // Runs after both logo bitmaps are in place.
    PrepareLogo(window, r);
}

}  // namespace

// No background brush is set; the whole client area is painted on WM_ERASEBKGND.
ATOM RegisterBackgroundWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = BkgndWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_INSTALLER));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = BACKGROUND_WINDOW_CLASS;
    return RegisterClassA(&windowClass);
}

HWND CreateBackgroundWindow(HINSTANCE instance, const BackgroundSetup& setup, BackgroundShow show)
{
    // The creation message copies the setup; it is not kept beyond it.
    BackgroundSetup forCreation = setup;
    // Covers the primary screen from 0,0 with no owner; WM_CREATE runs inside this call and reads
    // forCreation before it returns.
    HWND window = CreateWindowExA(0, BACKGROUND_WINDOW_CLASS, setup.settings.caption.c_str(), WS_POPUP | WS_MAXIMIZE,
                                  0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                                  nullptr, instance, &forCreation);
    if (window == nullptr)
        return nullptr;
    ShowWindow(window, show == BackgroundShow::kShown ? SW_SHOWNORMAL : SW_HIDE);
    UpdateWindow(window);
    return window;
}

// On failure the Windows error text is logged and the caller gets null.
HWND OpenRunBackgroundWindow(HINSTANCE instance, const BackgroundSetup& setup, bool silent)
{
    HWND background = CreateBackgroundWindow(instance, setup, silent ? BackgroundShow::kHidden : BackgroundShow::kShown);
    if (background == nullptr) {
        LogEvent(Text("the background window cannot be made: ") + LastErrorText());
        return nullptr;
    }
    return background;
}

extern "C" LRESULT CALLBACK BkgndWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for messages before WM_CREATE, such as WM_NCCREATE, which go to DefWindowProcA.
    BackgroundResources* resources = ResourcesOf(window);
    switch (message) {
    case WM_CREATE: {
        // A window made without a setup (by another program through the
        // exported procedure) draws with the defaults.
        auto made = std::make_unique<BackgroundResources>();
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // lpCreateParams holds a BackgroundSetup only when CreateBackgroundWindow made the window.
        if (creation != nullptr && creation->lpCreateParams != nullptr)
            made->setup = *static_cast<const BackgroundSetup*>(creation->lpCreateParams);
        if (made->setup.mode == BackgroundMode::kInstall)
            made->modeWord = Text(" ") + LoadResourceText(IDS_TITLE_SETUP);
        // From here the window owns the block until WM_DESTROY.
        resources = made.release();
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(resources));
        Create(window, *resources);
        return 0;
    }
    case WM_ERASEBKGND:
        if (resources)
            EraseBackground(window, reinterpret_cast<HDC>(wParam), *resources);
        // Returns 1 even without resources, telling the system the background counts as erased.
        return 1;
    case WM_PAINT:
        if (resources) {
            Paint(window, *resources);
            return 0;
        }
        // Without resources, DefWindowProcA handles the paint.
        break;
    case WM_QUERYNEWPALETTE:
        return resources ? RealiseCurrentPalette(window, *resources) : 0;
    case WM_PALETTECHANGED:
        // The change caused by this window's own realisation is ignored, which avoids realising
        // again in a loop.
        if (reinterpret_cast<HWND>(wParam) == window || !resources)
            break;
        return RealiseCurrentPalette(window, *resources);
    case WM_DESTROY: {
        // Taken back from the window's data, and released here.
        std::unique_ptr<BackgroundResources> owned(resources);
        // Cleared so later messages find no block; the unique_ptr deletes it when this case ends.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return 0;
    }
    default:
        // The message != 0 test keeps WM_NULL from matching an unset registered message.
        if (message != 0 && resources && message == resources->setup.queryCancelAutoPlayMessage)
            return 1;  // AutoPlay stays off while the installer runs
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace quorvex
