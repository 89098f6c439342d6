#pragma once
// The component dialogs of the classic interface: dialog 2 (destination
// folder and components, before installing) and dialog 8 (components,
// before removing). Their rules are ComponentChoice's.

#include <windows.h>

#include "ui/dialog_setup.h"

namespace quorvex {

class SetupScript;

enum class ComponentDialog { kInstall, kRemove };

// Shows the dialog modally, owned by `setup.owner`. "&Ok" writes the choice
// into the tree: each item is selected as its box was left, and dialog 2's
// folder, as a full path, becomes the tree's installation directory. Returns
// IDOK (1) or IDCANCEL (2); nothing changes on IDCANCEL.
[[nodiscard]] int ShowComponentDialog(const DialogSetup& setup, SetupScript& root, ComponentDialog which);

}  // namespace quorvex
