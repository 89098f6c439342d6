#pragma once
// Fills a list box with the version information of a file: the fixed data
// in words, the language, and the text fields of the version resource, one
// "label:<tab>value" line each, the tab stop just after the widest label.

#include <windows.h>

#include "base/text.h"

namespace quorvex {

// True when version information was shown. The list is emptied first; a file
// without version information leaves it empty, one without fixed data shows
// only "Version information is not available.".
bool ShowVersionInformation(const Text& path, HWND listBox);

}  // namespace quorvex
