#pragma once
// The one message path: numbered string resources shown in a message box.

#include <windows.h>

#include "base/text.h"

namespace quorvex {

// Loads string resource `id` (at most 255 characters) of the program in the
// thread's language (base/resources.h gives the order of the languages
// tried), converted to the system code page; empty when it does not exist.
Text LoadResourceText(UINT id);

// The same for any module, language and 8-bit code page. A string
// whose characters the code page lacks comes back with the code page's
// default character in their place.
Text LoadResourceText(HMODULE module, UINT id, LANGID language, UINT codePage);

// Loads string `id`, formats the arguments into it printf-style (at most
// 511 characters) and shows it in a message box owned by `owner` (none: the
// active window) with `caption` (null: the platform's default) and `style`.
// Returns the button pressed.
int ShowMessage(HWND owner, UINT id, const char* caption, UINT style, ...);

}  // namespace quorvex
