#pragma once
// The menu window "PreSetup": a popup of the background picture's size with
// the items drawn over it, following the mouse and the keyboard.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "interaction.h"
#include "item_list.h"
#include "menu_item.h"
#include "pictures.h"

namespace launcher {

class LauncherWindow {
public:
    LauncherWindow(ItemContext context, std::unique_ptr<CDibPicture> background);
    LauncherWindow(const LauncherWindow&) = delete;
    LauncherWindow& operator=(const LauncherWindow&) = delete;

    // Registers the class if needed and creates the visible window centred on
    // the screen; false when the platform refuses.
    [[nodiscard]] bool Create(HINSTANCE instance);
    HWND Handle() const { return window_; }

    // For the items' layout and looks as the window computed them.
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
    const InteractionState& Interaction() const { return state_; }

    static const char* ClassName() { return "PreSetup"; }

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateItems();
    void LayOutItems();
    void Paint();
    int ItemAt(int x, int y) const;
    void Apply(const InteractionEffects& effects);
    ItemLook LookOf(size_t index) const;

    ItemContext context_;
    std::unique_ptr<CDibPicture> background_;
    ItemList list_;
    std::vector<std::unique_ptr<MenuItem>> items_;
    InteractionState state_;
    HWND window_ = nullptr;
};

// The whole program: layout, background, window, message loop. Returns the
// exit code; ends at once, without a window, when there is no usable
// background picture.
int RunLauncher(HINSTANCE instance);

}  // namespace launcher
