/*
 * Reads the table sections of one script through the installer's section reader, in the order
 * kScriptTableSections lists them, with localized includes on. Each line gets its place and an
 * inline-comment check. Item lines go to ReadItem. Directory table lines are parsed, checked for a
 * missing "=", a non-decimal number, text after the first comma, a repeated number and, except in
 * Disks, a folder text that resolves to nothing; then they are added to the reading's tables.
 */
#include "checker/table_checks.h"

#include <string>

#include "base/fields.h"
#include "checker/field_checks.h"
#include "checker/folder_checks.h"
#include "checker/item_checks.h"

namespace qvcheck {

namespace {

using quorvex::Text;

void CheckFolderText(const Text& text, const Place& place, Report& report)
{
    CheckFolderMacro(text, place, "the folder", report);
    // The Length() > 1 test means a lone "." or "0" is not flagged here.
    if (text.StartsWith(".") && text.Length() > 1)
        report.Add(Severity::kWarning, place, "empty-folder",
                   "a folder text that begins with \".\" and goes on resolves to no folder at all");
    else if (text.StartsWith("0") && text.Length() > 1)
        report.Add(Severity::kWarning, place, "empty-folder",
                   "a folder text that begins with \"0\" resolves to no folder at all");
}

void ReadTableRow(Reading& reading, const quorvex::TableSection& section, std::vector<TableRow>& table,
                  std::string_view line, const Place& place)
{
    std::string tableName = section.name;
    quorvex::DirectoryEntry entry = quorvex::ParseDirectoryEntry(line);
    // A second reader over the same line gets the raw number text, because entry holds only the
    // parsed value.
    quorvex::FieldReader reader(line, '=');
    Text number = reader.Take();
    // Without "=" the whole line is the number field, and the warning shows whatever number it
    // parsed to.
    if (line.find('=') == std::string_view::npos) {
        reading.Add(Severity::kWarning, place, "no-equals",
                    "a " + tableName + " line needs \"number=text\": this one reads as number " +
                        std::to_string(entry.number) + " with no text");
    } else if (!IsDecimal(quorvex::TrimBlanks(number.view()))) {
        reading.Add(Severity::kWarning, place, "bad-number",
                    "the " + tableName + " number \"" + number.str() + "\" is not a decimal number: it reads as " +
                        std::to_string(entry.number));
    }
    std::string_view value = reader.Rest();
    // Dropping the first comma-separated field, the row's text, leaves only what the row never
    // reads.
    quorvex::TakeField(value, ',');
    if (!quorvex::TrimBlanks(value).empty())
        reading.Add(Severity::kWarning, place, "extra-text",
                    "the text \"" + std::string(quorvex::TrimBlanks(value)) +
                        "\" after the first comma is never read (put a text with a comma in double quotes)");
    // The search runs before push_back, so a row is compared only with earlier rows, and the first
    // match is reported as the one in use.
    if (const TableRow* first = DirectoryTables::Find(table, entry.number)) {
        reading.Add(Severity::kWarning, place, "duplicate-number",
                    tableName + " number " + std::to_string(entry.number) + " is already defined at " +
                        first->place.file + ":" + std::to_string(first->place.line) +
                        ": the first one wins, this line is never used");
    }
    if (section.kind != quorvex::kKindDisk)
        CheckFolderText(entry.text, place, reading.Findings());
    // A duplicate row is still stored, but Find stops at the first one, so it is never used.
    table.push_back(TableRow{place, entry});
}

void ReadTableLine(Reading& reading, const quorvex::TableSection& section, std::string_view line,
                   const quorvex::ScriptText& text)
{
    Place place = reading.PlaceOf(text, line);
    CheckInlineComment(line, place, reading.Findings());
    if (section.kind == quorvex::kKindItem) {
        ReadItem(reading, line, text, place);
        return;
    }
    // Of gives null for other section kinds, and their lines are not read as rows.
    if (std::vector<TableRow>* table = reading.Tables().Of(section.kind))
        ReadTableRow(reading, section, *table, line, place);
}

}  // namespace

void ReadScriptTables(Reading& reading, const quorvex::ScriptText& text)
{
    for (const quorvex::TableSection& section : quorvex::kScriptTableSections) {
        // Each section gets a new reader with fresh options from the reading, and each of its
        // lines goes through ReadTableLine.
        quorvex::SectionReader reader(reading.SectionOptions(true),
                                      [&](std::string_view line, const quorvex::ScriptText& lineText) {
                                          ReadTableLine(reading, section, line, lineText);
                                      });
        reader.ReadLocalizedSection(text, section.name);
    }
}

}  // namespace qvcheck
