/*
 * Watches windows from threads of their own. MessageBoxAnswerer's thread polls the visible
 * top-level "#32770" dialogs, sorts each with KindOfDialog, clicks the chosen button on message
 * boxes after recording their text and caption under the mutex, and accepts component dialogs with
 * IDOK. BroadcastListener's thread owns a hidden popup window and its message loop; WindowProc
 * finds the listener through the window's user data and records the wParam of each registered
 * message under the mutex.
 */
#include "win32/support/windows_support.h"

#include "win32/support/support.h"

namespace test {

// thread_ is declared last, so the thread starts only after every other member is built.
MessageBoxAnswerer::MessageBoxAnswerer(int button) : button_(button), thread_([this] { Run(); }) {}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    stop_ = true;
    // The thread sees stop_ only between passes, so joining can wait for a pass still in its waits
    // of up to three seconds.
    thread_.join();
}

namespace {

// The frame of the list of components (dialogs 2 and 8).
constexpr int kComponentFrame = 1004;

BOOL CALLBACK IsPlainChild(HWND child, LPARAM parameter)
{
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    // Enumeration stops at the first child that is neither Static nor Button, leaving the flag
    // false.
    if (lstrcmpiA(className, "Static") != 0 && lstrcmpiA(className, "Button") != 0) {
        *reinterpret_cast<bool*>(parameter) = false;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM parameter)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    // Hidden dialogs are skipped, so a box is taken only once shown.
    if (lstrcmpA(className, "#32770") == 0 && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

// True when the window's thread takes a message within a second.
bool Responds(HWND window)
{
    DWORD_PTR result = 0;
    // SMTO_ABORTIFHUNG returns at once for a hung thread instead of waiting the full second.
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) != 0;
}

}  // namespace

DialogKind KindOfDialog(HWND dialog)
{
    // The frame decides first: a dialog with it counts as components whatever its other controls.
    if (GetDlgItem(dialog, kComponentFrame) != nullptr)
        return DialogKind::kComponents;
    bool plain = true;
    EnumChildWindows(dialog, IsPlainChild, reinterpret_cast<LPARAM>(&plain));
    // A dialog with no children is plain but lacks control 0xFFFF, so it counts as other.
    return plain && GetDlgItem(dialog, 0xFFFF) != nullptr ? DialogKind::kMessageBox : DialogKind::kOther;
}

void MessageBoxAnswerer::Answer(HWND box)
{
    // The box may be visible before its text is set.
    char buffer[2048] = {};
    // After two seconds the text is taken as it is, possibly empty.
    WaitUntil(
        [&] {
            GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
            return buffer[0] != '\0';
        },
        2000);
    std::string text = buffer;
    // The buffer is reused for the caption once the text has been copied out of it.
    GetWindowTextA(box, buffer, sizeof buffer);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        texts_.push_back(text);
        captions_.push_back(buffer);
    }
    // Posting rather than sending keeps this thread from waiting on the box's thread.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), 0);
}

void MessageBoxAnswerer::Run()
{
    while (!stop_) {
        std::vector<HWND> dialogs;
        EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
        for (HWND dialog : dialogs) {
            DialogKind kind = KindOfDialog(dialog);
            if (kind == DialogKind::kOther)
                continue;
            if (kind == DialogKind::kMessageBox) {
                Answer(dialog);
            } else {
                // The dialog fills its controls before it shows; once it
                // answers, its thread is at its message loop.
                WaitUntil([&] { return Responds(dialog); }, 2000);
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                ++accepted_;
            }
            // Let the window go away before looking for the next one.
            WaitUntil([&] { return !IsWindow(dialog); }, 1000);
            // One dialog per pass: the list may be stale after the waits, so it is gathered again.
            break;
        }
        Sleep(25);
    }
}

std::vector<std::string> MessageBoxAnswerer::Texts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return texts_;
}

std::vector<std::string> MessageBoxAnswerer::Captions() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return captions_;
}

BroadcastListener::BroadcastListener(const char* messageName)
    : message_(RegisterWindowMessageA(messageName)), thread_([this] { Run(); })
{
    // Waits until the window exists, so a broadcast sent right after construction reaches it.
    WaitUntil([this] { return ready_.load(); }, 2000);
}

BroadcastListener::~BroadcastListener()
{
    HWND window = window_;
    // WM_CLOSE destroys the window, WM_DESTROY posts the quit message, and the loop in Run ends so
    // the join returns.
    if (window != nullptr)
        PostMessageA(window, WM_CLOSE, 0, 0);
    thread_.join();
}

std::vector<WPARAM> BroadcastListener::Received() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<WPARAM> BroadcastListener::WaitForMessages(size_t count, DWORD timeoutMs)
{
    WaitUntil([&] { return Received().size() >= count; }, timeoutMs);
    return Received();
}

LRESULT CALLBACK BroadcastListener::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The user data is still zero while CreateWindowExA runs, so early messages get only the
    // default handling.
    auto* self = reinterpret_cast<BroadcastListener*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self != nullptr && message == self->message_) {
        std::lock_guard<std::mutex> lock(self->mutex_);
        self->received_.push_back(wParam);
        return 0;
    }
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

void BroadcastListener::Run()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QuorvexTestListener";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "listener", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = window;
    // ready_ is set after window_, so the constructor's wait also means the window is known.
    ready_ = true;
    MSG msg;
    // GetMessageA returns 0 on the quit message and -1 on error; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace test
