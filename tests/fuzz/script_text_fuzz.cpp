// Fuzzes the script scanner: the section index must read exactly like a scan
// from the beginning, and includes of any shape must end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "native/fresh_scan.h"
#include "script/script_text.h"
#include "script/section_reader.h"

using namespace quorvex;

namespace {

// The input as its own included file, so that file includes recurse too.
class SelfSource : public ScriptTextSource {
public:
    explicit SelfSource(const ScriptText& text) : text_(text) {}
    // Open ignores the name asked for and returns the input itself, so every file include reopens
    // the same text. The reads below must still end on that endless self-inclusion.
    const ScriptText* Open(const Text&) override { return &text_; }

private:
    const ScriptText& text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    ScriptText script(input);

    // The names start with fixed ones, including the empty name, and then take section headers
    // found in the input until there are eight.
    std::vector<std::string> names = {"A", "a.all", "End", ""};
    ScriptCursor cursor(script.Content());
    // The loop stops at the end of the input or once eight names are collected, so a long input
    // costs at most four extra names.
    while (!cursor.IsNone() && names.size() < 8) {
        std::string_view header;
        std::string_view line = MeaningfulLine(ReadScriptLine(cursor));
        if (!line.empty() && ParseSectionHeader(line, header))
            names.emplace_back(header);
    }
    for (const std::string& name : names) {
        std::vector<std::string> indexed;
        if (const auto* bodies = script.Occurrences(name)) {
            for (std::string_view body : *bodies)
                ForEachSectionLine(body, [&](std::string_view line) { indexed.emplace_back(line); });
        }
        // The indexed bodies, split into lines, must give exactly the lines that a fresh scan of
        // the raw input finds for the same name.
        if (indexed != FreshScan(input, name))
            __builtin_trap();
        if (script.HasSection(name) != SectionExists(input, name))
            __builtin_trap();
    }

    SelfSource self(script);
    SectionReadOptions options;
    options.scriptFolder = "C:\\m";
    options.languageSuffix = ".enu";
    options.files = &self;
    size_t lines = 0;
    // Only the line count is kept. The point is that every read, localized or plain, returns.
    SectionReader reader(options, [&](std::string_view, const ScriptText&) { ++lines; });
    for (const std::string& name : names)
        reader.ReadLocalizedSection(script, name);
    // The second pass reads each section plain, with localized file includes switched off in the
    // options.
    options.localizedFileIncludes = false;
    for (const std::string& name : names)
        reader.ReadSection(script, name);
    return 0;
}
