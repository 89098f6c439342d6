#pragma once
// Carrying out a chosen item: start a program, open a folder or document, or
// close the menu. Nothing started is waited for.

#include <windows.h>

#include <string>

#include "configuration.h"

namespace launcher {

void RunItemAction(const ItemSettings& item, HWND owner, const std::string& launcherFolder);

}  // namespace launcher
