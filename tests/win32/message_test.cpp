// ShowMessage: string resources formatted and shown in a real message box.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "base/messages.h"

namespace {

// Answers the first message box that appears with the given button and
// remembers its text.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(int button) : button_(button), thread_([this] { Run(); }) {}
    ~MessageBoxAnswerer()
    {
        stop_ = true;
        thread_.join();
    }
    std::string Text() const { return text_; }
    std::string Caption() const { return caption_; }

private:
    void Run()
    {
        for (int tries = 0; tries < 200 && !stop_; ++tries) {
            HWND box = FindWindowA("#32770", nullptr);
            if (box != nullptr && GetWindowThreadProcessId(box, nullptr) != 0) {
                char buffer[1024] = {};
                GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
                text_ = buffer;
                GetWindowTextA(box, buffer, sizeof buffer);
                caption_ = buffer;
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), 0);
                return;
            }
            Sleep(50);
        }
    }
    int button_;
    std::atomic<bool> stop_{false};
    std::string text_;
    std::string caption_;
    std::thread thread_;
};

TEST(ShowMessage, FormatsTheStringResourceAndReturnsTheButton)
{
    int pressed = 0;
    std::string text;
    std::string caption;
    {
        MessageBoxAnswerer answerer(IDCANCEL);
        pressed = ShowMessage(nullptr, 4, "Setup", MB_OKCANCEL | MB_ICONINFORMATION | MB_TASKMODAL, 'C', 120L, 4000L);
        Sleep(100);
        text = answerer.Text();
        caption = answerer.Caption();
    }
    EXPECT_EQ(pressed, IDCANCEL);
    EXPECT_EQ(text,
              "Drive C: contains 120K of free disk space. Setup requires a minimum of 4000K. Please select another "
              "drive.");
    EXPECT_EQ(caption, "Setup");
}

TEST(ShowMessage, LoadsTheEnglishStrings)
{
    EXPECT_EQ(LoadResourceText(1).str(), "Cannot initialize program.");
    EXPECT_EQ(LoadResourceText(29).str(), "Setup");
    EXPECT_EQ(LoadResourceText(30).str(), "Uninstall");
    EXPECT_EQ(LoadResourceText(42).str(), "Uninstall");
    EXPECT_TRUE(LoadResourceText(27).Contains("\nYou need to reboot"));
    EXPECT_TRUE(LoadResourceText(9999).IsEmpty());
}

}  // namespace
