#pragma once
// Reading one section of a script text line by line, following "*include"
// lines into sections of the same text or of other files of the script
// folder, in their plain or language forms. Portable: files are reached
// through a ScriptTextSource.

#include <functional>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "script/script_text.h"

namespace quorvex {

// Gives the indexed text of a script file, so that a file included many
// times is mapped and indexed once per load.
class ScriptTextSource {
public:
    virtual ~ScriptTextSource() = default;
    // The text of the file at `path`; null when it cannot be opened. The text
    // stays valid as long as the source.
    virtual const ScriptText* Open(const Text& path) = 0;
};

// Includes nest at most this deep; an include of a section that is already
// being read further up the same chain is skipped. Either would otherwise
// recurse without end on a script that includes itself.
constexpr int kMaxIncludeDepth = 16;

// Includes can also multiply: a section including another one many times,
// which includes the next one many times, ... Once one reading has taken
// this many lines (include lines too) from included sections, it starts no further include.
constexpr size_t kMaxIncludedLines = 200000;

// What became of one "*include" line.
enum class IncludeOutcome {
    kRead,            // the section was read (from the same text or the file)
    kSectionMissing,  // the text or file holds no such section: nothing added
    kFileMissing,     // the file cannot be opened: nothing added
    kRecursive,       // the section is already being read further up: skipped
    kLimitReached,    // the nesting or line limit was reached: skipped
};

// Told about every "*include" line met: the text it stands in, the line,
// what became of it, and the included file's text (null for the same text
// or a file that could not be opened). The installer sets none; a checker
// reports what the reading skipped.
using IncludeObserver =
    std::function<void(const ScriptText& text, std::string_view line, IncludeOutcome outcome, const ScriptText* file)>;

struct SectionReadOptions {
    Text scriptFolder;             // included files are joined to it
    Text languageSuffix;           // ".enu", ...; empty for none
    ScriptTextSource* files = nullptr;  // none: file includes add nothing
    // Follow "*include" lines. The application section hands them to its
    // own key table instead.
    bool followIncludes = true;
    // An include of another file reads the section's ".all" and language
    // forms (list and application sections) or only its plain form (item
    // sections).
    bool localizedFileIncludes = true;
    IncludeObserver onInclude;
};

// Handles one meaningful line of the section being read; `text` is the text
// the line stands in (an included file's text for its lines).
using SectionLineHandler = std::function<void(std::string_view line, const ScriptText& text)>;

class SectionReader {
public:
    SectionReader(const SectionReadOptions& options, SectionLineHandler handler)
        : options_(options), handler_(std::move(handler))
    {
    }

    // Every occurrence of the section, in file order, up to the first
    // "[End]" of the text.
    void ReadSection(const ScriptText& text, std::string_view name);

    // name + ".all"; then name + language suffix when the text has that
    // section, else the plain name.
    void ReadLocalizedSection(const ScriptText& text, std::string_view name);

private:
    void HandleLine(const ScriptText& text, std::string_view line);
    IncludeOutcome Include(const ScriptText& text, std::string_view value, const ScriptText*& file);
    bool IsBeingRead(const ScriptText& text, std::string_view name) const;

    struct Reading {
        const ScriptText* text;
        std::string_view name;
    };

    SectionReadOptions options_;
    SectionLineHandler handler_;
    std::vector<Reading> chain_;
    size_t includedLines_ = 0;
};

// The name + language suffix rule on its own: which section names a
// localized read covers, in order.
std::vector<Text> LocalizedSectionNames(const ScriptText& text, std::string_view name, std::string_view suffix);

}  // namespace quorvex
