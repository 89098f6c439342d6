/*
 * Checks one item of the list: its declaration line, then each of its sections in the order the
 * installer reads them. ReadItem drives a single SectionReader whose line callback looks up the
 * current section's kind in kItemSectionKinds and hands each line to that kind's check. Slot use
 * of program keys is tallied on the CheckedItem, and a section the text lacks becomes an error
 * with a hint of where it may stand. The finished item is appended to the reading.
 */
#include "checker/item_checks.h"

#include <algorithm>
#include <string>

#include "base/fields.h"
#include "checker/entry_checks.h"
#include "checker/field_checks.h"
#include "checker/name_suggestion.h"
#include "script/script_text.h"

namespace qvcheck {

namespace {

using quorvex::Text;

// Keys whose first field names a destination file of the item, each with
// slots of its own.
constexpr const char* kProgramKeys[] = {"IExeBefore", "IExeAfter", "UExeBefore", "UExeAfter", "LibraryReg"};

// At most one name of kProgramKeys equals a given key, case ignored. The count of earlier uses
// under that key decides whether a slot is left: once kItemSlots are recorded, each further line
// gets slots-full and is not recorded.
void CheckProgramKey(CheckedItem& item, const quorvex::KeyLine& keyLine, const Place& place, Report& report)
{
    for (const char* key : kProgramKeys) {
        if (!keyLine.key.EqualsNoCase(key))
            continue;
        auto taken = std::count_if(item.programs.begin(), item.programs.end(),
                                   [&](const NameUse& use) { return use.key == key; });
        if (taken >= quorvex::kItemSlots) {
            report.Add(Severity::kWarning, place, "slots-full",
                       std::string("all ") + std::to_string(quorvex::kItemSlots) + " " + key +
                           " slots are taken: this line is ignored");
            return;
        }
        std::string_view value = keyLine.value;
        // Only the first field, the destination file name, is kept with the place and key;
        // TakeField consumes a copy of the value view.
        item.programs.push_back(NameUse{place, key, quorvex::TakeField(value, ',')});
    }
}

void CheckDeviceType(const quorvex::KeyLine& keyLine, const Place& place, Report& report)
{
    if (!keyLine.key.EqualsNoCase("DeviceType"))
        return;
    // A value such as 3 or -1 draws the warning, while 0, 1 and 2 pass.
    int32_t kind = quorvex::ParseNumber(keyLine.value);
    if (kind != 0 && kind != 1 && kind != 2)
        report.Add(
            Severity::kWarning, place, "bad-device-type",
            "DeviceType " + std::to_string(kind) + " is no tablet kind (0 none, 1 serial, 2 USB): it reads as 0");
}

void CheckItemKeyLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place)
{
    quorvex::KeyLine keyLine = quorvex::SplitKeyLine(line);
    // ReadItemKeyLine both recognises the key and stores its value in item.settings; only a key it
    // accepts goes on to the field, slot and DeviceType checks.
    if (!quorvex::ReadItemKeyLine(line, item.settings)) {
        reading.Add(Severity::kWarning, place, "unknown-key",
                    "the item section key \"" + keyLine.key.str() + "\" is unknown: the line is ignored" +
                        DidYouMean(keyLine.key.view(), quorvex::ItemKeyNames()));
        return;
    }
    CheckKeyFields(keyLine.value, quorvex::ItemKeyShape(keyLine.key.view()), place, reading.Findings());
    CheckProgramKey(item, keyLine, place, reading.Findings());
    CheckDeviceType(keyLine, place, reading.Findings());
}

// Each kind of section an item reads: its name in findings and the check of
// its lines.
struct ItemSectionKind {
    quorvex::ScriptKind kind;
    const char* role;
    ItemLineCheck checkLine;
};

constexpr ItemSectionKind kItemSectionKinds[] = {
    {quorvex::kKindRoot, "item section", CheckItemKeyLine},
    {quorvex::kKindFileEntry, "file section", CheckFileSectionLine},
    {quorvex::kKindRemoveOnlyFileEntry, "remove-only file section", CheckRemoveOnlyFileLine},
    {quorvex::kKindShortcutEntry, "shortcut section", CheckShortcutLine},
    {quorvex::kKindIniEntry, "INI section", CheckIniLine},
    {quorvex::kKindReservedFileEntry, "reserved file section", CheckReservedFileLine},
    {quorvex::kKindRegistryEntry, "registry section A", CheckRegistryLine},
    {quorvex::kKindRegistryEntryB, "registry section B", CheckRegistryLine},
};

// Linear search of the table, giving null for a kind it lacks; ReadItem then gives such lines only
// the inline comment check.
const ItemSectionKind* SectionKindOf(quorvex::ScriptKind kind)
{
    for (const ItemSectionKind& row : kItemSectionKinds) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

void CheckDeclarationLine(std::string_view line, const Place& place, Report& report)
{
    if (line.find('=') == std::string_view::npos)
        report.Add(Severity::kWarning, place, "no-equals",
                   "an item declaration needs \"name=id,sections...\": this item has no sections");
    // The text before the first "=" is skipped, and nine fields are taken from the rest. Only text
    // still left after the ninth is reported, so a declaration with fewer fields draws no
    // extra-text finding.
    quorvex::FieldReader reader(line, '=');
    reader.Take();
    quorvex::FieldReader fields(reader.Rest());
    for (int i = 0; i < 9; ++i)
        fields.Take();
    if (fields.HasMore())
        report.Add(Severity::kWarning, place, "extra-text",
                   "the text \"" + std::string(quorvex::TrimBlanks(fields.Rest())) +
                       "\" after the ninth field of the declaration is never read");
}

// Where a section that a text lacks may be found instead, for the hint.
std::string MissingSectionHint(Reading& reading, const quorvex::ScriptText& text, const Text& name)
{
    const TextFile& file = reading.Texts().FileOf(text);
    // The file's raw bytes are scanned directly rather than through the section reader, so headers
    // standing after [End] can still be found.
    quorvex::ScriptCursor cursor(std::string_view(file.bytes));
    bool ended = false;
    while (!cursor.IsNone()) {
        std::string_view raw = quorvex::ReadScriptLine(cursor);
        std::string_view line = quorvex::MeaningfulLine(raw);
        std::string_view header;
        if (line.empty() || !quorvex::ParseSectionHeader(line, header))
            continue;
        // Once an [End] header is seen, a later header of the wanted name is reported, with its
        // editor line taken from the raw line's byte offset in the file.
        if (quorvex::IsEndSectionName(header))
            ended = true;
        else if (ended && quorvex::EqualsNoCase(header, name.view()))
            return " (it stands after [End] at line " +
                   std::to_string(file.LineAt(static_cast<size_t>(raw.data() - file.bytes.data()))) +
                   ", where nothing is read)";
    }
    // Other files are searched only when the same file has no such header after [End]; the first
    // other file that has the section is named.
    for (const TextFile* other : reading.Texts().Files()) {
        if (other != &file && other->text->HasSection(name.view()))
            return " (" + other->name + " has it, but an item reads its sections from the file that declares it)";
    }
    return std::string();
}

}  // namespace

void ReadItem(Reading& reading, std::string_view line, const quorvex::ScriptText& text, const Place& place)
{
    CheckedItem item;
    item.place = place;
    item.declaration = quorvex::ParseItemDeclaration(line);
    CheckDeclarationLine(line, place, reading.Findings());

    const ItemSectionKind* sectionKind = nullptr;
    // sectionKind is captured by reference and set before each ReadSection, so every line is
    // checked by the kind of the section being read. A line reached through *include takes its
    // place from its own text.
    quorvex::SectionReader reader(reading.SectionOptions(false),
                                  [&](std::string_view entryLine, const quorvex::ScriptText& lineText) {
                                      Place entryPlace = reading.PlaceOf(lineText, entryLine);
                                      CheckInlineComment(entryLine, entryPlace, reading.Findings());
                                      if (sectionKind != nullptr)
                                          sectionKind->checkLine(reading, item, entryLine, entryPlace);
                                  });
    for (const quorvex::ItemSection& section : quorvex::ItemSectionsInReadingOrder(item.declaration)) {
        sectionKind = SectionKindOf(section.kind);
        // A missing section is reported and skipped, and the remaining sections are still read.
        if (!text.HasSection(section.name.view())) {
            reading.Add(Severity::kError, place, "missing-section",
                        std::string("the ") + (sectionKind != nullptr ? sectionKind->role : "") + " [" +
                            section.name.str() + "] of item \"" + item.declaration.displayName.str() +
                            "\" does not exist in " + reading.Texts().FileOf(text).name +
                            MissingSectionHint(reading, text, section.name));
            continue;
        }
        reader.ReadSection(text, section.name.view());
    }
    // The item joins the reading even when sections were missing, holding whatever its lines
    // recorded.
    reading.Items().push_back(std::move(item));
}

}  // namespace qvcheck
