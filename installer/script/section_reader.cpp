#include "script/section_reader.h"

#include "base/fields.h"

namespace quorvex {

std::vector<Text> LocalizedSectionNames(const ScriptText& text, std::string_view name, std::string_view suffix)
{
    std::vector<Text> names;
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
    if (chain_.empty())
        includedLines_ = 0;
    chain_.push_back(Reading{&text, name});
    bool included = chain_.size() > 1;
    for (std::string_view body : *bodies) {
        ForEachSectionLine(body, [&](std::string_view line) {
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
            Include(text, rest);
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

void SectionReader::Include(const ScriptText& text, std::string_view value)
{
    // The chain holds one entry per section being read; a localized read of
    // an included file adds no entry of its own.
    if (static_cast<int>(chain_.size()) > kMaxIncludeDepth || includedLines_ >= kMaxIncludedLines)
        return;
    Text section = TakeField(value, ',');
    std::string_view fileName = TrimBlanks(value);
    if (fileName.empty()) {
        if (!IsBeingRead(text, section.view()))
            ReadSection(text, section.view());
        return;
    }
    if (options_.files == nullptr)
        return;
    const ScriptText* included = options_.files->Open(JoinPath(options_.scriptFolder, fileName));
    if (included == nullptr)
        return;
    if (options_.localizedFileIncludes) {
        for (const Text& name : LocalizedSectionNames(*included, section.view(), options_.languageSuffix.view())) {
            if (!IsBeingRead(*included, name.view()))
                ReadSection(*included, name.view());
        }
    } else if (!IsBeingRead(*included, section.view())) {
        ReadSection(*included, section.view());
    }
}

}  // namespace quorvex
