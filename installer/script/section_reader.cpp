/*
 * Reads a section's lines through one handler while keeping a chain of the sections being read, so
 * "*include" lines can pull in sections of the same text or of other files without looping.
 * ReadSection pushes onto the chain, HandleLine sends include lines to Include, and Include calls
 * ReadSection again; one count of included lines covers a whole outermost read.
 */
#include "script/section_reader.h"

#include "base/fields.h"

namespace quorvex {

std::vector<Text> LocalizedSectionNames(const ScriptText& text, std::string_view name, std::string_view suffix)
{
    std::vector<Text> names;
    // The ".all" form is always listed, and ReadSection skips it when absent. E.g. "Files" with
    // ".enu" gives "Files.all" then "Files.enu", or "Files.all" then "Files" when the text has no
    // "Files.enu".
    names.push_back(Text(name) + ".all");
    Text localized = Text(name) + suffix;
    if (!suffix.empty() && text.HasSection(localized.view()))
        names.push_back(localized);
    else
        names.push_back(Text(name));
    return names;
}

void SectionReader::ReadSection(const ScriptText& text, std::string_view name)
{
    const std::vector<std::string_view>* bodies = text.Occurrences(name);
    if (bodies == nullptr)
        return;
    // Only an outermost read resets the count, so every nested read counts against one limit.
    if (chain_.empty())
        includedLines_ = 0;
    // Pushed before any line is handled, so includes inside see this section as being read.
    chain_.push_back(Reading{&text, name});
    bool included = chain_.size() > 1;
    for (std::string_view body : *bodies) {
        ForEachSectionLine(body, [&](std::string_view line) {
            // Lines of nested sections count, include lines among them, because counting comes
            // before handling.
            if (included)
                ++includedLines_;
            HandleLine(text, line);
        });
    }
    chain_.pop_back();
}

void SectionReader::ReadLocalizedSection(const ScriptText& text, std::string_view name)
{
    for (const Text& section : LocalizedSectionNames(text, name, options_.languageSuffix.view()))
        ReadSection(text, section.view());
}

void SectionReader::HandleLine(const ScriptText& text, std::string_view line)
{
    if (options_.followIncludes) {
        std::string_view rest = line;
        Text key = TakeField(rest, '=');
        if (key.EqualsNoCase("*include")) {
            const ScriptText* file = nullptr;
            IncludeOutcome outcome = Include(text, rest, file);
            if (options_.onInclude)
                options_.onInclude(text, line, outcome, file);
            // Include lines never reach the handler, whatever their outcome.
            return;
        }
    }
    handler_(line, text);
}

bool SectionReader::IsBeingRead(const ScriptText& text, std::string_view name) const
{
    for (const Reading& reading : chain_) {
        if (reading.text == &text && EqualsNoCase(reading.name, name))
            return true;
    }
    return false;
}

IncludeOutcome SectionReader::Include(const ScriptText& text, std::string_view value, const ScriptText*& file)
{
    // The chain holds one entry per section being read; a localized read of
    // an included file adds no entry of its own.
    if (static_cast<int>(chain_.size()) > kMaxIncludeDepth || includedLines_ >= kMaxIncludedLines)
        return IncludeOutcome::kLimitReached;
    // The value is "section" or "section, file"; an empty file name means the same text.
    Text section = TakeField(value, ',');
    std::string_view fileName = TrimBlanks(value);
    if (fileName.empty()) {
        if (IsBeingRead(text, section.view()))
            return IncludeOutcome::kRecursive;
        if (!text.HasSection(section.view()))
            return IncludeOutcome::kSectionMissing;
        ReadSection(text, section.view());
        return IncludeOutcome::kRead;
    }
    if (options_.files == nullptr)
        return IncludeOutcome::kFileMissing;
    file = options_.files->Open(JoinPath(options_.scriptFolder, fileName));
    if (file == nullptr)
        return IncludeOutcome::kFileMissing;
    std::vector<Text> names;
    if (options_.localizedFileIncludes)
        names = LocalizedSectionNames(*file, section.view(), options_.languageSuffix.view());
    else
        names.push_back(section);
    IncludeOutcome outcome = IncludeOutcome::kSectionMissing;
    // A recursive name outweighs a read one: ".all" read and the language form recursive gives
    // kRecursive; no name present gives kSectionMissing.
    for (const Text& name : names) {
        if (IsBeingRead(*file, name.view())) {
            outcome = IncludeOutcome::kRecursive;
        } else if (file->HasSection(name.view())) {
            ReadSection(*file, name.view());
            if (outcome != IncludeOutcome::kRecursive)
                outcome = IncludeOutcome::kRead;
        }
    }
    return outcome;
}

}  // namespace quorvex
