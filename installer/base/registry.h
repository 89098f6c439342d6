#pragma once
// Registry helpers: thin wrappers, no installer logic.

#include "base/handles.h"
#include "base/text.h"

namespace quorvex {

// Opens `path` under `root`; with `create` missing keys are created.
// Returns a closed key on failure.
RegistryKey OpenRegistryKey(HKEY root, const Text& path, bool create);

// Reads the default value of `path` under `root` (at most `limit`
// characters); true on success. A value longer than the limit counts as
// unreadable.
bool ReadDefaultValue(HKEY root, const Text& path, Text& value, size_t limit = 255);

// Writes the default value of `path` under `root` as a string, creating
// the key when needed.
bool WriteDefaultValue(HKEY root, const Text& path, const Text& value);

// Reads a named string value of an open key (at most `limit` bytes).
bool ReadStringValue(HKEY key, const char* name, Text& value, size_t limit);

// Writes a named string value of an open key.
bool WriteStringValue(HKEY key, const char* name, const Text& value);

// True when the open key holds a value of that name, of whatever type.
bool HasNamedValue(HKEY key, const char* name);

// Deletes `path` under `parent` with all its sub-keys: sub-keys are
// enumerated from the last index down and deleted depth first, then the
// key itself. The result is that of the last deletion.
bool DeleteRegistryTree(HKEY parent, const Text& path);

}  // namespace quorvex
