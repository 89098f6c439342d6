#pragma once
// Reading an INI file's values through the platform's profile functions.

#include "base/text.h"

namespace quorvex {

// The value of `key` in `section` of the INI file at `path`, however long
// (a list value cut at a fixed buffer would lose its tail when it is
// written back). False, with an empty value, when the key is not there.
bool ReadProfileValue(const Text& path, const Text& section, const Text& key, Text& value);

// The value, empty when the key is not there.
Text ProfileValue(const Text& path, const Text& section, const Text& key);

}  // namespace quorvex
