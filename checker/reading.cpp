/*
 * DirectoryTables picks the row list that a table section kind fills and searches it. Reading
 * holds references to the medium, its texts, the options and the report for one reading of a
 * variant. SectionOptions builds the section reader's settings so that every include it meets is
 * passed back, with this reading, to CheckSectionInclude.
 */
#include "checker/reading.h"

#include "checker/include_checks.h"

namespace qvcheck {

std::vector<TableRow>* DirectoryTables::Of(quorvex::ScriptKind kind)
{
    switch (kind) {
    case quorvex::kKindDisk:
        return &disks;
    case quorvex::kKindSourceDirectory:
        return &sources;
    case quorvex::kKindDestinationDirectory:
        return &destinations;
    default:
        return nullptr;
    }
}

const TableRow* DirectoryTables::Find(const std::vector<TableRow>& table, int32_t number)
{
    // A scan from the front returns the first row with the number, so a later duplicate row is
    // never found.
    for (const TableRow& row : table) {
        if (row.entry.number == number)
            return &row;
    }
    return nullptr;
}

const TableRow* DirectoryTables::Destination(int32_t number) const
{
    // Zero and positive numbers look in DstDirs and negative ones in SrcDirs, so -3 finds SrcDirs
    // row 3.
    return number >= 0 ? Find(destinations, number) : Find(sources, -number);
}

Reading::Reading(const MediumFolder& medium, MediumTexts& texts, const CheckOptions& options, Report& report,
                 const quorvex::ScriptText& variant, std::string languageSuffix)
    : medium_(medium),
      texts_(texts),
      options_(options),
      report_(report),
      variant_(variant),
      languageSuffix_(std::move(languageSuffix))
{
}

Place Reading::PlaceOf(const quorvex::ScriptText& text, std::string_view line) const
{
    return Place{texts_.FileOf(text).name, texts_.LineOf(text, line)};
}

Place Reading::PlaceOfFile(const quorvex::ScriptText& text) const { return Place{texts_.FileOf(text).name, 0}; }

quorvex::SectionReadOptions Reading::SectionOptions(bool localizedFileIncludes)
{
    quorvex::SectionReadOptions options;
    options.scriptFolder = kMediumFolder;
    options.languageSuffix = languageSuffix_;
    options.files = &texts_;
    options.localizedFileIncludes = localizedFileIncludes;
    // The callback keeps this pointer, so the returned options must not be used after the Reading
    // is gone.
    options.onInclude = [this](const quorvex::ScriptText& text, std::string_view line, quorvex::IncludeOutcome outcome,
                               const quorvex::ScriptText* file) {
        CheckSectionInclude(*this, text, line, outcome, file);
    };
    return options;
}

}  // namespace qvcheck
