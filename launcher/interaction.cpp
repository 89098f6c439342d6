/*
 * Pure transitions for the menu: each handler changes the shared InteractionState and returns the
 * effects the window must carry out. Capture taken on button-down decides how later moves and the
 * button-up are read, and keys move the current item with wraparound. ChoosePicture and
 * ChooseCaptionColour turn a per-item look built from the same state into what to paint.
 */
#include "interaction.h"

namespace launcher {

InteractionEffects OnMouseMove(InteractionState& state, bool holdsCapture, int itemUnderPointer)
{
    InteractionEffects effects;
    if (holdsCapture) {
        // While the button is held the current item stays; only its look
        // follows whether the pointer is still on it.
        bool pressed = itemUnderPointer != kNoItem && itemUnderPointer == state.current;
        if (pressed != state.pressed) {
            state.pressed = pressed;
            effects.repaint = true;
        }
        return effects;
    }
    // Without capture the current item simply follows the pointer, and leaving every item also
    // forgets any captured item.
    if (itemUnderPointer != state.current) {
        state.current = itemUnderPointer;
        effects.repaint = true;
        if (itemUnderPointer == kNoItem)
            state.captured = kNoItem;
    }
    return effects;
}

InteractionEffects OnLeftButtonDown(InteractionState& state, bool holdsCapture, int itemUnderPointer)
{
    InteractionEffects effects;
    // A press on empty space, or a second press while capture is held, changes nothing.
    if (holdsCapture || itemUnderPointer == kNoItem)
        return effects;
    effects.takeCapture = true;
    state.pressed = true;
    state.captured = itemUnderPointer;
    effects.repaint = true;
    return effects;
}

InteractionEffects OnLeftButtonUp(InteractionState& state, bool holdsCapture, int itemUnderPointer)
{
    InteractionEffects effects;
    state.pressed = false;
    effects.repaint = true;
    if (!holdsCapture)
        return effects;
    effects.releaseCapture = true;
    state.captured = kNoItem;
    // The item runs only if the release lands on the current item, which the held button has kept
    // in place; released anywhere else, the item under the pointer (or none) becomes current
    // instead.
    if (itemUnderPointer != kNoItem && itemUnderPointer == state.current)
        effects.runItem = itemUnderPointer;
    else
        state.current = itemUnderPointer;
    return effects;
}

InteractionEffects OnKeyReleased(InteractionState& state, MenuKey key, size_t itemCount)
{
    InteractionEffects effects;
    // Clamped so that the int arithmetic below cannot overflow for a huge list.
    const int count = itemCount > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(itemCount);
    switch (key) {
    case MenuKey::Escape:
        effects.close = true;
        break;
    case MenuKey::Tab:
    case MenuKey::Down:
        if (count == 0)
            break;
        // Wraps around: with 3 items, current 2 moves to 0, and no current item starts at 0.
        state.current = (state.current == kNoItem || state.current >= count - 1) ? 0 : state.current + 1;
        effects.repaint = true;
        break;
    case MenuKey::Up:
        if (count == 0)
            break;
        // Up from no item goes to the first item; from 0 it wraps to count - 1.
        if (state.current == kNoItem)
            state.current = 0;
        else
            state.current = state.current <= 0 ? count - 1 : state.current - 1;
        effects.repaint = true;
        break;
    case MenuKey::Enter:
        if (state.current != kNoItem)
            effects.runItem = state.current;
        break;
    case MenuKey::Other:
        break;
    }
    return effects;
}

PictureChoice ChoosePicture(const ItemLook& look, bool hasUp, bool hasDown, bool hasSelected)
{
    auto upOrNone = [&] { return hasUp ? PictureChoice::Up : PictureChoice::None; };
    if (!look.isCurrent)
        return upOrNone();
    if (look.pressed) {
        if (hasDown)
            return PictureChoice::Down;
        if (hasSelected)
            return PictureChoice::Selected;
        return upOrNone();
    }
    // Pressed elsewhere and moved over: an item that cannot show "down" keeps
    // its plain look rather than suggest it would act.
    if (look.anyCaptured && !hasDown)
        return upOrNone();
    return hasSelected ? PictureChoice::Selected : upOrNone();
}

unsigned ChooseCaptionColour(const ItemLook& look, const CaptionColours& colours)
{
    if (!look.isCurrent)
        return colours.normal;
    return look.pressed ? colours.down : colours.selected;
}

}  // namespace launcher
