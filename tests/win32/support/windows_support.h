#pragma once
// Windows that tests watch: message boxes shown by a program under test, and
// broadcast messages arriving at a top-level window.

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// Answers the message boxes (dialog class "#32770" with nothing but texts,
// icons and buttons) that appear while it lives, in any process, with the
// given button, and remembers their texts. The installer's component
// dialogs (2 and 8) it accepts with "&Ok" as they come, and counts them;
// every other dialog it leaves alone.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(int button = IDOK);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
    std::vector<std::string> Texts() const;
    std::vector<std::string> Captions() const;
    int ComponentDialogsAccepted() const { return accepted_; }

private:
    void Run();
    void Answer(HWND box);
    int button_;
    std::atomic<int> accepted_{0};
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
    std::vector<std::string> captions_;
    std::thread thread_;
};

// A hidden top-level window on a thread of its own that records every
// arrival of one registered message (its wParam).
// What kind of window a visible "#32770" dialog is.
enum class DialogKind { kMessageBox, kComponents, kOther };
DialogKind KindOfDialog(HWND dialog);

class BroadcastListener {
public:
    explicit BroadcastListener(const char* messageName);
    ~BroadcastListener();
    BroadcastListener(const BroadcastListener&) = delete;
    BroadcastListener& operator=(const BroadcastListener&) = delete;
    std::vector<WPARAM> Received() const;
    // Waits up to `timeoutMs` until at least `count` messages have arrived;
    // then what has arrived.
    std::vector<WPARAM> WaitForMessages(size_t count, DWORD timeoutMs);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Run();
    UINT message_;
    std::atomic<HWND> window_{nullptr};
    std::atomic<bool> ready_{false};
    mutable std::mutex mutex_;
    std::vector<WPARAM> received_;
    std::thread thread_;
};

}  // namespace test
