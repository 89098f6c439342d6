#pragma once
// The time stamps of files, by which a test tells a file that an
// installation left as it was from one it wrote anew.

#include <windows.h>

#include <string>

namespace test {

// A time stamp no copy made today carries (2001-01-01).
constexpr FILETIME kLongAgo = {0x6C4F8000u, 0x01C07385u};

// Sets the file's time of its last write; false when it cannot.
bool SetLastWriteTime(const std::string& path, const FILETIME& time);
bool LastWriteTimeIs(const std::string& path, const FILETIME& time);

}  // namespace test
