#pragma once
// The words in which the version information viewer shows a file's fixed
// version data: flags, operating system, type and subtype. Portable.

#include <cstdint>

#include "base/text.h"

namespace quorvex {

// One word per flag bit set, each with its trailing blank; "No flags" for none.
Text FileFlagsWords(uint32_t flags);
Text OperatingSystemWord(uint32_t fileOs);

struct FileTypeWords {
    Text type;
    Text subtype;  // empty when the type has none
};
FileTypeWords FileTypeWordsOf(uint32_t fileType, uint32_t fileSubtype);

// "File type" line value: the type word, then " (" subtype ")" when there is one.
Text FileTypeValue(const FileTypeWords& words);

// Four 16-bit parts, most significant first, as "a.b.c.d".
Text VersionNumberText(uint32_t mostSignificant, uint32_t leastSignificant);

// The text fields of a version resource: the label shown and the key.
struct VersionField {
    const char* label;
    const char* key;
};
constexpr VersionField kVersionFields[] = {
    {"Comments", "Comments"},           {"Company", "CompanyName"},
    {"Description", "FileDescription"}, {"File version", "FileVersion"},
    {"Internal name", "InternalName"},  {"Copyright", "LegalCopyright"},
    {"Trademarks", "LegalTrademarks"},  {"Original name", "OriginalFilename"},
    {"Private build", "PrivateBuild"},  {"Product name", "ProductName"},
    {"Product version", "ProductVersion"}, {"Special build", "SpecialBuild"},
};

}  // namespace quorvex
