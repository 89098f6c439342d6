#pragma once
// The SHA-256 digest of a file's bytes, in lower-case hexadecimal.

#include <windows.h>

#include "base/text.h"

namespace quorvex {

// Reads an open file from where it stands to its end; false when a read
// fails.
[[nodiscard]] bool DigestOfOpenFile(HANDLE file, Text& hex);

}  // namespace quorvex
