/*
 * Runs the menu window: RunLauncher reads the layout and background, creates the window and pumps
 * messages until it is destroyed. The window procedure routes each message to the instance stored
 * at WM_NCCREATE. WM_CREATE builds the items from setup.inf and places them, and painting draws
 * the background and items into an off-screen bitmap. Mouse and key messages go through the
 * interaction rules, whose effects Apply carries out. Item indexes in InteractionState refer to
 * items_, not list_, because placeholder entries make no item.
 */
#include "launcher_window.h"

#include <windowsx.h>

#include "configuration.h"

namespace launcher {

namespace {

constexpr DWORD kWindowStyle = WS_POPUP | WS_VISIBLE | WS_BORDER;  // 0x90800000

// Only these five keys mean anything to the menu; every other key becomes Other and is ignored.
MenuKey KeyOf(WPARAM key)
{
    switch (key) {
    case VK_ESCAPE:
        return MenuKey::Escape;
    case VK_TAB:
        return MenuKey::Tab;
    case VK_DOWN:
        return MenuKey::Down;
    case VK_UP:
        return MenuKey::Up;
    case VK_RETURN:
        return MenuKey::Enter;
    default:
        return MenuKey::Other;
    }
}

}  // namespace

LauncherWindow::LauncherWindow(ItemContext context, std::unique_ptr<CDibPicture> background)
    : context_(std::move(context)), background_(std::move(background))
{
}

bool LauncherWindow::Create(HINSTANCE instance)
{
    WNDCLASSA existing;
    // The class is registered only once per instance; a later window reuses it.
    if (!GetClassInfoA(instance, ClassName(), &existing)) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = WindowProcedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        windowClass.lpszClassName = ClassName();
        if (!RegisterClassA(&windowClass))
            return false;
    }
    // The window takes the background picture's size and is centred in the full-screen area.
    const Box box = CentredWindowBox(background_->Width(), background_->Height(), GetSystemMetrics(SM_CXFULLSCREEN),
                                     GetSystemMetrics(SM_CYFULLSCREEN));
    // Passing this as the create parameter is what lets WindowProcedure find the instance.
    window_ = CreateWindowExA(0, ClassName(), "", kWindowStyle, box.left, box.top, static_cast<int>(box.Width()),
                              static_cast<int>(box.Height()), nullptr, nullptr, instance, this);
    return window_ != nullptr;
}

LRESULT CALLBACK LauncherWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE is the first message that carries the create parameter; messages that arrive
    // before it find no instance and get default handling.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<LauncherWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<LauncherWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT LauncherWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // Default handling runs first, then the items are created and placed, so they exist before
        // any paint message is handled.
        LRESULT result = DefWindowProcA(window_, message, wParam, lParam);
        CreateItems();
        LayOutItems();
        return result;
    }
    case WM_ERASEBKGND:
        // Painting covers every pixel; erasing first would flicker.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_MOUSEMOVE:
        Apply(OnMouseMove(state_, GetCapture() == window_, ItemAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))));
        return 0;
    case WM_LBUTTONDOWN:
        Apply(OnLeftButtonDown(state_, GetCapture() == window_, ItemAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))));
        return 0;
    case WM_LBUTTONUP:
        Apply(OnLeftButtonUp(state_, GetCapture() == window_, ItemAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))));
        return 0;
    case WM_KEYUP:
        Apply(OnKeyReleased(state_, KeyOf(wParam), items_.size()));
        return 0;
    case WM_DESTROY:
        // The items go away while the window still exists; the WM_QUIT posted with code 0 then
        // ends the message loop in RunLauncher.
        items_.clear();
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window_, message, wParam, lParam);
    }
}

void LauncherWindow::CreateItems()
{
    list_ = ReadItemList(context_.configPath, context_.suffix);
    for (size_t i = 0; i < list_.names.size(); ++i) {
        if (IsPlaceholderItem(list_.names[i]))
            continue;
        std::unique_ptr<MenuItem> item = MakeMenuItem(context_.layout.itemType, list_.captions[i], context_);
        if (!item)
            return;  // an unknown kind makes no items at all
        item->ReadSection(list_.names[i]);
        items_.push_back(std::move(item));
    }
}

void LauncherWindow::LayOutItems()
{
    const LauncherLayout& layout = context_.layout;
    // A non-zero fixedPosition makes each item take its own position instead of a place in the
    // stacked column.
    if (layout.fixedPosition != 0) {
        for (auto& item : items_)
            item->PlaceAtOwnPosition();
        return;
    }
    std::vector<int> heights;
    heights.reserve(items_.size());
    for (auto& item : items_)
        heights.push_back(item->Size().cy);
    const std::vector<int> tops = StackedItemTops(heights, layout.yStart, layout.yEnd);
    for (size_t i = 0; i < items_.size(); ++i) {
        Box area;
        area.left = layout.xStart;
        area.right = layout.xEnd;
        area.top = tops[i];
        // The bottom is the top plus the item's height: a top of 130 and a height of 20 give 150.
        area.bottom = static_cast<int>(MovedBox(Box{0, 0, 0, heights[i]}, 0, tops[i]).bottom);
        items_[i]->PlaceInArea(area);
    }
}

void LauncherWindow::Paint()
{
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(window_, &paint);
    if (screen == nullptr)
        return;
    RECT client;
    GetClientRect(window_, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Everything is drawn into a memory bitmap the size of the client area and copied to the
    // screen in one step.
    MemoryDc buffer(screen);
    BitmapOwner frame(CreateCompatibleBitmap(screen, width, height));
    // If either the buffer or the bitmap cannot be created, nothing is drawn, but EndPaint still
    // validates the area.
    if (buffer && frame) {
        SelectedObject frameIn(buffer.Get(), frame.Get());
        background_->Draw(buffer.Get(), 0, 0);
        for (size_t i = 0; i < items_.size(); ++i)
            items_[i]->Draw(buffer.Get(), LookOf(i));
        BitBlt(screen, 0, 0, width, height, buffer.Get(), 0, 0, SRCCOPY);
    }
    EndPaint(window_, &paint);
}

int LauncherWindow::ItemAt(int x, int y) const
{
    // Where items overlap, the first item in list order whose hit test passes wins.
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->HitTest(x, y))
            return static_cast<int>(i);
    }
    return kNoItem;
}

ItemLook LauncherWindow::LookOf(size_t index) const
{
    ItemLook look;
    look.isCurrent = state_.current == static_cast<int>(index);
    // The pressed flag is copied unchanged; ChoosePicture and ChooseCaptionColour apply it only to
    // the current item.
    look.pressed = state_.pressed;
    look.anyCaptured = state_.captured != kNoItem;
    return look;
}

void LauncherWindow::Apply(const InteractionEffects& effects)
{
    if (effects.takeCapture)
        SetCapture(window_);
    if (effects.releaseCapture)
        ReleaseCapture();
    if (effects.repaint)
        InvalidateRect(window_, nullptr, FALSE);
    // An index outside items_ runs nothing.
    if (effects.runItem != kNoItem && static_cast<size_t>(effects.runItem) < items_.size())
        items_[static_cast<size_t>(effects.runItem)]->RunAction(window_);
    if (effects.close)
        PostMessageA(window_, WM_CLOSE, 0, 0);
}

int RunLauncher(HINSTANCE instance)
{
    ItemContext context;
    context.launcherFolder = LauncherFolder();
    context.configPath = context.launcherFolder + "setup.inf";
    context.suffix = LanguageSuffix();
    LoadLayout(context.configPath, context.suffix, context.layout);
    // Without a background there is nothing to size or draw the window by, so the program exits
    // with 0.
    if (context.layout.bkPicture.empty())
        return 0;
    std::unique_ptr<CDibPicture> background = LoadPictureDib(context.layout.bkPicture);
    if (!background)
        return 0;
    LauncherWindow window(std::move(context), std::move(background));
    if (!window.Create(instance))
        return 0;
    ShowWindow(window.Handle(), SW_SHOW);
    UpdateWindow(window.Handle());
    MSG message;
    // GetMessageA returns 0 on WM_QUIT and -1 on error, and either stops the loop; the quit
    // message's wParam, 0 from PostQuitMessage, becomes the exit code.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace launcher
