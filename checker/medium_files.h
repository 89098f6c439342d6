#pragma once
// The files of a distribution medium as Windows would find them: names
// compared without regard to case, paths in the script's form (backslashes).
// Also the LZ ("SZDD") expansion the installer applies to the script variant
// it chooses, and the name patterns of CopyFolder lines.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qvcheck {

class MediumFolder {
public:
    explicit MediumFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // Finds a file or folder by a path relative to the medium ("Help\a.txt",
    // "." and ".." allowed). `stored` becomes the path as the medium spells
    // it, with "/" between names. False when any part is missing or the
    // path leaves the medium.
    bool Find(std::string_view relative, std::string& stored, bool& isFolder) const;

    // The plain files (no folders) directly in a folder found by Find.
    std::vector<std::string> FilesIn(const std::string& storedFolder) const;

    // The whole content of a file found by Find.
    bool Read(const std::string& stored, std::string& bytes) const;

private:
    struct Entry {
        std::string name;
        bool isFolder;
    };
    const std::vector<Entry>& Listing(const std::string& storedFolder) const;

    std::filesystem::path root_;
    mutable std::map<std::string, std::vector<Entry>> listings_;
};

// True for the header of the Windows compression tool's format.
bool IsLzCompressed(std::string_view bytes);

// Expands an LZ-compressed file; false when the data is cut short.
bool ExpandLz(std::string_view bytes, std::string& expanded);

// The name a compressed copy of a file usually has: its last character
// replaced by "_" ("Manual.txt" -> "Manual.tx_").
std::string CompressedName(std::string_view name);

// Whether a file name matches a pattern of "*" and "?" the way the file
// search of Windows matches it: without regard to case, and "*.*" or "*"
// match every name.
bool MatchesPattern(std::string_view pattern, std::string_view name);

}  // namespace qvcheck
