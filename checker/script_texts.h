#pragma once
// The script texts of a medium for the installer's section reader: a
// ScriptTextSource over the medium folder that remembers which file each
// text came from, so that a line the reader hands out can be named by file
// and line number.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checker/medium_files.h"
#include "script/section_reader.h"

namespace qvcheck {

// The script folder the readings are given: a folder that no real path
// starts with, so that every file a reading opens is found on the medium.
extern const char kMediumFolder[];

struct TextFile {
    std::string name;   // as stored on the medium ("shared.inf", "Sub/x.inf")
    std::string bytes;  // as read by the installer (a variant: expanded)
    bool compressed = false;  // the stored file is LZ-compressed
    std::unique_ptr<quorvex::ScriptText> text;
    std::vector<size_t> lineStarts;  // offsets where an editor's lines begin

    // The editor line (1-based) of a position in the bytes.
    int LineAt(size_t offset) const;
};

class MediumTexts : public quorvex::ScriptTextSource {
public:
    explicit MediumTexts(const MediumFolder& medium) : medium_(medium) {}

    // An included file: as the installer maps it, not expanded. Null when
    // missing or empty. `path` is kMediumFolder joined with a relative path.
    const quorvex::ScriptText* Open(const quorvex::Text& path) override;

    // A script variant: expanded when stored compressed, as the installer
    // copies it. Null when missing or empty.
    const quorvex::ScriptText* OpenVariant(const std::string& name);

    // The file a text came from (every text this source gave out).
    const TextFile& FileOf(const quorvex::ScriptText& text) const;
    // The editor line of a line view that lies in the text.
    int LineOf(const quorvex::ScriptText& text, std::string_view line) const;

    // The relative path within the medium of a path joined to kMediumFolder;
    // false for a path outside it.
    static bool RelativeToMedium(std::string_view path, std::string& relative);

    // Whether the last Open found the file but it was empty.
    bool LastWasEmpty() const { return lastEmpty_; }

    std::vector<const TextFile*> Files() const;

    // The texts given out since the last call of StartRecording, so that a
    // reading can tell which files it read.
    void StartRecording() { recorded_.clear(); }
    const std::vector<const TextFile*>& Recorded() const { return recorded_; }

private:
    const quorvex::ScriptText* Load(const std::string& relative, bool expand);
    void Record(const TextFile* file);

    const MediumFolder& medium_;
    std::map<std::string, std::unique_ptr<TextFile>> files_;  // by lower-case key and mode; null: missing
    std::map<const quorvex::ScriptText*, const TextFile*> byText_;
    bool lastEmpty_ = false;
    std::vector<const TextFile*> recorded_;
};

}  // namespace qvcheck
