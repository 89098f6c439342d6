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

// Writes the value (deletes the key for a null `value`) and hands the
// profile cache to the file, so that whoever reads the file next, directly
// or through the profile functions, sees it.
bool WriteProfileText(const Text& path, const Text& section, const Text& key, const char* value);

// Writes the profile cache of the file to disk, so that the file and the
// profile services agree before and after it is read or replaced directly.
void FlushProfile(const Text& path);

// Whether the file has a section of that name (names compared without
// regard to case, as the profile functions do), and whether it holds lines.
bool ProfileSectionPresent(const Text& path, const Text& section);
bool ProfileSectionEmpty(const Text& path, const Text& section);
// Deletes the section with all it holds.
bool DeleteProfileSection(const Text& path, const Text& section);

}  // namespace quorvex
