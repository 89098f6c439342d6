/*
 * Loads script files from the medium on demand and caches each one by its lower-case path and
 * mode, so every reading that opens a file gets the same ScriptText. A map from each text back to
 * its TextFile turns a line view from the section reader into a file name and an editor line.
 * Recording lets a reading learn which files it touched.
 */
#include "checker/script_texts.h"

#include <algorithm>

namespace qvcheck {

const char kMediumFolder[] = "?:\\medium";

int TextFile::LineAt(size_t offset) const
{
    auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    return static_cast<int>(after - lineStarts.begin());
}

namespace {

// An editor ends a line at a line feed, a carriage return with a line feed,
// or a carriage return alone.
std::vector<size_t> EditorLineStarts(std::string_view bytes)
{
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A CR counts only when no LF follows it, so CR LF ends one line, not two.
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            starts.push_back(i + 1);
    }
    return starts;
}

}  // namespace

bool MediumTexts::RelativeToMedium(std::string_view path, std::string& relative)
{
    std::string_view folder = kMediumFolder;
    // The prefix is compared without regard to case, and rest must be empty or begin with a
    // backslash, so "?:\mediumx" is rejected.
    if (path.size() < folder.size() || !quorvex::EqualsNoCase(path.substr(0, folder.size()), folder))
        return false;
    std::string_view rest = path.substr(folder.size());
    if (!rest.empty() && rest.front() != '\\')
        return false;
    relative = std::string(rest.empty() ? rest : rest.substr(1));
    return true;
}

void MediumTexts::Record(const TextFile* file)
{
    if (std::find(recorded_.begin(), recorded_.end(), file) == recorded_.end())
        recorded_.push_back(file);
}

const quorvex::ScriptText* MediumTexts::Load(const std::string& relative, bool expand)
{
    lastEmpty_ = false;
    // The "v:" and "f:" prefixes keep an expanded variant and a raw include of the same name
    // apart.
    std::string key = (expand ? "v:" : "f:") + quorvex::LowerCaseKey(relative);
    auto found = files_.find(key);
    if (found != files_.end()) {
        // A null entry is a cached failure. A cached empty file has bytes but no text, so it
        // returns null with lastEmpty_ set.
        if (!found->second)
            return nullptr;
        lastEmpty_ = found->second->bytes.empty();
        if (found->second->text)
            Record(found->second.get());
        return found->second->text.get();
    }
    // The slot is created first, so a name that is missing, a folder or unreadable stays cached as
    // null and is not looked up again.
    std::unique_ptr<TextFile>& slot = files_[key];
    std::string stored;
    bool isFolder = false;
    if (!medium_.Find(relative, stored, isFolder) || isFolder)
        return nullptr;
    auto file = std::make_unique<TextFile>();
    file->name = stored;
    if (!medium_.Read(stored, file->bytes))
        return nullptr;
    file->compressed = IsLzCompressed(file->bytes);
    if (expand && file->compressed) {
        std::string expanded;
        // A failed expansion leaves the bytes empty, and the empty-file branch below then returns
        // null.
        if (!ExpandLz(file->bytes, expanded))
            expanded.clear();
        file->bytes = std::move(expanded);
    }
    slot = std::move(file);
    // An empty file cannot be mapped: the installer reads nothing from it.
    if (slot->bytes.empty()) {
        lastEmpty_ = true;
        return nullptr;
    }
    slot->text = std::make_unique<quorvex::ScriptText>(std::string_view(slot->bytes));
    slot->lineStarts = EditorLineStarts(slot->bytes);
    // FileOf and LineOf rely on this entry to get from a text back to its file.
    byText_[slot->text.get()] = slot.get();
    Record(slot.get());
    return slot->text.get();
}

const quorvex::ScriptText* MediumTexts::Open(const quorvex::Text& path)
{
    std::string relative;
    if (!RelativeToMedium(path.view(), relative)) {
        // A path outside the medium reads as not found, never as empty.
        lastEmpty_ = false;
        return nullptr;
    }
    return Load(relative, false);
}

const quorvex::ScriptText* MediumTexts::OpenVariant(const std::string& name) { return Load(name, true); }

const TextFile& MediumTexts::FileOf(const quorvex::ScriptText& text) const { return *byText_.at(&text); }

int MediumTexts::LineOf(const quorvex::ScriptText& text, std::string_view line) const
{
    const TextFile& file = FileOf(text);
    // The line view must point into this file's bytes, and its offset is its distance from their
    // start.
    return file.LineAt(static_cast<size_t>(line.data() - file.bytes.data()));
}

std::vector<const TextFile*> MediumTexts::Files() const
{
    std::vector<const TextFile*> files;
    for (const auto& entry : files_) {
        if (entry.second && entry.second->text)
            files.push_back(entry.second.get());
    }
    return files;
}

}  // namespace qvcheck
