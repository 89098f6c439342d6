#pragma once
// The steps of a path, for checks that look at every folder a path passes
// through (links, relative parts). Portable.

#include <string_view>
#include <vector>

#include "base/text.h"

namespace quorvex {

// The folders a path passes through below its root, then the path itself:
// "C:\A\B\f.txt" gives "C:\A", "C:\A\B", "C:\A\B\f.txt"; "\\server\share\A"
// gives "\\server\share\A". The root ("C:\", "\\server\share") is not a
// step. Doubled and trailing backslashes make no steps of their own. Empty
// for a path without a root (a relative path, or "\A" without a drive).
std::vector<Text> PathSteps(std::string_view path);

// True when a part of the path between backslashes is "." or "..": where
// such a path leads is not told by its text (a folder named in front of
// ".." need not be one the path stays in).
bool HasRelativeParts(std::string_view path);

}  // namespace quorvex
