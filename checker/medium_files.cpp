/*
 * Finds files of a medium folder by paths compared without regard to case, reads them, expands
 * LZ-compressed data and matches CopyFolder name patterns. MediumFolder lists each folder once
 * into a cache that Find and FilesIn share. Find walks a relative path one name at a time against
 * those listings and yields the on-disk spelling, which FilesIn and Read then take.
 */
#include "checker/medium_files.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/text.h"

namespace qvcheck {

namespace {

std::vector<std::string> SplitPath(std::string_view path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        // Both kinds of slash separate names; empty parts from doubled or trailing separators are
        // kept here and skipped by Find.
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Match(std::string_view pattern, std::string_view name)
{
    // Iterative matching with one remembered star: linear enough for names.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch after a "*", the pattern returns to just past that star and the star
            // takes one more name character. For "*.txt" and "a.b.txt" the star grows from nothing
            // until ".txt" lines up with the end.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

MediumFolder::MediumFolder(std::filesystem::path root) : root_(std::move(root)) {}

const std::vector<MediumFolder::Entry>& MediumFolder::Listing(const std::string& storedFolder) const
{
    // Each folder is listed once, and the listing is cached under its stored spelling, even an
    // empty one from a failed read.
    auto found = listings_.find(storedFolder);
    if (found != listings_.end())
        return found->second;
    std::vector<Entry> entries;
    std::error_code error;
    std::filesystem::path folder = storedFolder.empty() ? root_ : root_ / std::filesystem::path(storedFolder);
    // An error opening or stepping the directory ends the listing with the entries read so far; an
    // entry whose kind cannot be told counts as a plain file.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        entries.push_back(Entry{it->path().filename().string(), it->is_directory(kindError)});
    }
    return listings_.emplace(storedFolder, std::move(entries)).first->second;
}

bool MediumFolder::Find(std::string_view relative, std::string& stored, bool& isFolder) const
{
    std::vector<std::string> kept;  // the stored names from the root down
    // The walk starts as a folder, so an empty path or one made only of "." finds the root with an
    // empty stored path.
    isFolder = true;
    for (const std::string& part : SplitPath(relative)) {
        if (part.empty() || part == ".")
            continue;
        if (!isFolder)
            return false;
        if (part == "..") {
            // ".." at the root would leave the medium, so it fails; elsewhere it drops the last
            // kept name.
            if (kept.empty())
                return false;
            kept.pop_back();
            continue;
        }
        std::string folder;
        for (size_t i = 0; i < kept.size(); ++i)
            folder += (i > 0 ? "/" : "") + kept[i];
        bool matched = false;
        for (const Entry& entry : Listing(folder)) {
            // The first entry equal without regard to case wins, and its stored spelling replaces
            // the written one, e.g. "help" finds "Help".
            if (quorvex::EqualsNoCase(entry.name, part)) {
                kept.push_back(entry.name);
                isFolder = entry.isFolder;
                matched = true;
                break;
            }
        }
        if (!matched)
            return false;
    }
    stored.clear();
    for (size_t i = 0; i < kept.size(); ++i)
        stored += (i > 0 ? "/" : "") + kept[i];
    return true;
}

std::vector<std::string> MediumFolder::FilesIn(const std::string& storedFolder) const
{
    std::vector<std::string> files;
    for (const Entry& entry : Listing(storedFolder)) {
        if (!entry.isFolder)
            files.push_back(entry.name);
    }
    return files;
}

bool MediumFolder::Read(const std::string& stored, std::string& bytes) const
{
    std::ifstream in(root_ / std::filesystem::path(stored), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

namespace {
constexpr unsigned char kLzMagic[] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr size_t kLzHeader = 14;
}  // namespace

bool IsLzCompressed(std::string_view bytes)
{
    // Data shorter than the 14-byte header cannot hold both the magic bytes and the length, so it
    // counts as not compressed.
    if (bytes.size() < kLzHeader)
        return false;
    for (size_t i = 0; i < sizeof kLzMagic; ++i) {
        if (static_cast<unsigned char>(bytes[i]) != kLzMagic[i])
            return false;
    }
    return true;
}

bool ExpandLz(std::string_view bytes, std::string& expanded)
{
    if (!IsLzCompressed(bytes))
        return false;
    uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | static_cast<unsigned char>(bytes[10 + static_cast<size_t>(i)]);
    // A 4096-byte ring filled with blanks; writing starts 16 bytes before its end.
    unsigned char window[4096];
    for (unsigned char& c : window)
        c = ' ';
    unsigned position = 4096 - 16;
    expanded.clear();
    size_t at = kLzHeader;
    while (at < bytes.size() && expanded.size() < length) {
        // Each control byte governs up to eight following items, lowest bit first: a set bit
        // copies one literal byte, and a clear bit reads a two-byte back reference.
        unsigned control = static_cast<unsigned char>(bytes[at++]);
        for (int bit = 0; bit < 8 && at < bytes.size() && expanded.size() < length; ++bit, control >>= 1) {
            if (control & 1) {
                unsigned char c = static_cast<unsigned char>(bytes[at++]);
                expanded += static_cast<char>(c);
                window[position] = c;
                position = (position + 1) & 0xFFF;
            } else {
                if (at + 1 >= bytes.size())
                    return false;
                unsigned low = static_cast<unsigned char>(bytes[at]);
                unsigned high = static_cast<unsigned char>(bytes[at + 1]);
                at += 2;
                // The offset takes 12 bits, the first byte plus the high nibble of the second, and
                // the count is the low nibble plus 3, so 3 to 18 bytes. For bytes 0x10 and 0x25
                // the offset is 0x210 and the count 8.
                unsigned offset = low | ((high & 0xF0) << 4);
                unsigned count = (high & 0x0F) + 3;
                for (unsigned i = 0; i < count && expanded.size() < length; ++i) {
                    unsigned char c = window[(offset + i) & 0xFFF];
                    expanded += static_cast<char>(c);
                    window[position] = c;
                    position = (position + 1) & 0xFFF;
                }
            }
        }
    }
    // Output stops at the length from the header; the result is true only when the data lasted
    // long enough to reach that length exactly.
    return expanded.size() == length;
}

std::string CompressedName(std::string_view name)
{
    std::string compressed(name);
    if (!compressed.empty())
        compressed.back() = '_';
    return compressed;
}

bool MatchesPattern(std::string_view pattern, std::string_view name)
{
    // These two patterns match every name outright, including names without a dot, which Match
    // would not accept for "*.*".
    if (pattern == "*.*" || pattern == "*")
        return true;
    return Match(pattern, name);
}

}  // namespace qvcheck
