#pragma once
// How the menu follows the mouse and the keyboard, kept apart from the window
// so that the rules can be checked as data. The window feeds in what the
// platform says (whether it holds the mouse capture, the item under the
// pointer) and carries out the returned effects.

#include <cstddef>

namespace launcher {

// Item indexes in list order; kNoItem for none.
constexpr int kNoItem = -1;

struct InteractionState {
    int current = kNoItem;   // the item drawn in its selected or pressed look
    bool pressed = false;    // the current item is held down
    int captured = kNoItem;  // the item the left button went down on
};

struct InteractionEffects {
    bool repaint = false;
    bool takeCapture = false;
    bool releaseCapture = false;
    bool close = false;
    int runItem = kNoItem;  // the item whose action to run
};

enum class MenuKey { Escape, Tab, Down, Up, Enter, Other };

InteractionEffects OnMouseMove(InteractionState& state, bool holdsCapture, int itemUnderPointer);
InteractionEffects OnLeftButtonDown(InteractionState& state, bool holdsCapture, int itemUnderPointer);
InteractionEffects OnLeftButtonUp(InteractionState& state, bool holdsCapture, int itemUnderPointer);
// Keys act when released.
InteractionEffects OnKeyReleased(InteractionState& state, MenuKey key, size_t itemCount);

// Which of an item's three pictures shows in the item's present state.
enum class PictureChoice { None, Up, Down, Selected };

struct ItemLook {
    bool isCurrent = false;
    bool pressed = false;      // the global pressed flag
    bool anyCaptured = false;  // some item holds the button
};

PictureChoice ChoosePicture(const ItemLook& look, bool hasUp, bool hasDown, bool hasSelected);

struct CaptionColours {
    unsigned normal = 0;
    unsigned selected = 0xFF0000;
    unsigned down = 0xFF;
};

unsigned ChooseCaptionColour(const ItemLook& look, const CaptionColours& colours);

}  // namespace launcher
