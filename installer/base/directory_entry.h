#pragma once
// One line of the Disks, SrcDirs or DstDirs table: "number=text".
// Portable.

#include <cstdint>
#include <string_view>

#include "base/text.h"

namespace quorvex {

struct DirectoryEntry {
    int32_t number = 0;
    Text text;  // the first field after "=", kept as read (written back)
    Text path;  // the resolved folder; equal to the text until resolved
};

// Parses "number=text": the number before "=", the text as the first field
// after it (up to the first comma, trimmed, double quotes honoured).
DirectoryEntry ParseDirectoryEntry(std::string_view line);

// The record form "%d=%s" with the number and the text as read.
Text FormatDirectoryEntry(const DirectoryEntry& entry);

}  // namespace quorvex
