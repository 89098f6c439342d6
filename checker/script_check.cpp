#include "checker/script_check.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "base/directory_entry.h"
#include "base/fields.h"
#include "checker/script_texts.h"
#include "checker/text_checks.h"
#include "checker/variant_choice.h"
#include "ops/directory_path.h"
#include "ops/file_entry.h"
#include "ops/folder_macro_text.h"
#include "ops/ini_entry.h"
#include "ops/registry_entry.h"
#include "ops/shortcut_entry.h"
#include "script/app_section.h"
#include "script/app_settings.h"
#include "script/item_declaration.h"
#include "script/item_settings.h"
#include "script/language_table.h"
#include "script/script_kinds.h"
#include "script/script_text.h"
#include "script/section_reader.h"

namespace qvcheck {

using quorvex::Text;

std::string ClosestName(std::string_view name, const std::vector<std::string_view>& known)
{
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    std::string best;
    size_t bestDistance = std::string::npos;
    for (std::string_view candidate : known) {
        // Edit distance without regard to case.
        std::vector<size_t> row(candidate.size() + 1);
        for (size_t j = 0; j <= candidate.size(); ++j)
            row[j] = j;
        for (size_t i = 1; i <= name.size(); ++i) {
            size_t diagonal = row[0];
            row[0] = i;
            for (size_t j = 1; j <= candidate.size(); ++j) {
                size_t above = row[j];
                size_t cost = lower(name[i - 1]) == lower(candidate[j - 1]) ? 0 : 1;
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
                diagonal = above;
            }
        }
        size_t distance = row[candidate.size()];
        if (distance < bestDistance) {
            bestDistance = distance;
            best = std::string(candidate);
        }
    }
    size_t limit = std::max<size_t>(2, name.size() / 3);
    return bestDistance <= limit ? best : std::string();
}

namespace {

// Every language suffix the installer can choose.
const std::set<std::string>& KnownLanguageSuffixes()
{
    static const std::set<std::string> suffixes = [] {
        std::set<std::string> all;
        for (unsigned id = 0; id <= 0xFFFF; ++id) {
            std::string_view suffix = quorvex::LanguageSuffixFor(static_cast<uint16_t>(id));
            if (!suffix.empty())
                all.insert(quorvex::LowerCaseKey(suffix));
        }
        return all;
    }();
    return suffixes;
}

// ---------------------------------------------------------------- fields

enum class FieldType { kText, kNumber, kFlag };

struct FieldSpec {
    FieldType type;
    char separator;
    const char* name;
};

bool IsDecimal(std::string_view field)
{
    size_t at = 0;
    if (at < field.size() && (field[at] == '+' || field[at] == '-'))
        ++at;
    if (at == field.size())
        return false;
    for (; at < field.size(); ++at) {
        if (field[at] < '0' || field[at] > '9')
            return false;
    }
    return true;
}

// The line forms, field by field with the delimiter that ends each, as the
// entry parsers take them.
const FieldSpec kFileLine[] = {
    {FieldType::kText, ',', "display text"},        {FieldType::kNumber, '-', "disk number"},
    {FieldType::kNumber, ':', "source directory"},  {FieldType::kText, ',', "source file"},
    {FieldType::kNumber, ':', "destination directory"}, {FieldType::kText, ',', "destination file"},
    {FieldType::kFlag, ',', "reserved flag"},        {FieldType::kFlag, ',', "remove flag"},
    {FieldType::kNumber, ',', "copy mode"},
};
const FieldSpec kShortcutLine[] = {
    {FieldType::kText, ',', "target"}, {FieldType::kText, ',', "title"}, {FieldType::kNumber, ',', "location"}};
const FieldSpec kIniLine[] = {
    {FieldType::kText, ',', "file"},          {FieldType::kText, ',', "section"},
    {FieldType::kText, ',', "key"},           {FieldType::kNumber, ':', "directory number"},
    {FieldType::kText, ',', "value"},         {FieldType::kFlag, ',', "list flag"},
    {FieldType::kFlag, ',', "repeat flag"},   {FieldType::kFlag, ',', "remove flag"},
    {FieldType::kFlag, ',', "remove-now flag"},
};
const FieldSpec kRegistryLine[] = {
    {FieldType::kText, ',', "root"},       {FieldType::kText, ',', "kind"},
    {FieldType::kText, ',', "key path"},   {FieldType::kText, ',', "value name"},
    {FieldType::kNumber, ':', "directory number"}, {FieldType::kText, ',', "data"},
};
const FieldSpec kCopyFolderValue[] = {
    {FieldType::kNumber, '-', "disk number"},       {FieldType::kNumber, ':', "source directory"},
    {FieldType::kText, ',', "pattern"},             {FieldType::kNumber, ',', "destination directory"},
};

struct KeyFields {
    const char* key;
    std::vector<FieldSpec> fields;
    bool restAllowed;  // later text is taken by the key itself
};

std::vector<FieldSpec> Fields(const char* types)
{
    std::vector<FieldSpec> fields;
    for (const char* t = types; *t != '\0'; ++t) {
        FieldType type = *t == 'N' ? FieldType::kNumber : *t == 'F' ? FieldType::kFlag : FieldType::kText;
        fields.push_back(FieldSpec{type, ',', "field"});
    }
    return fields;
}

const std::vector<KeyFields>& KeyFieldTable()
{
    static const std::vector<KeyFields> table = {
        // The application section.
        {"*include", Fields("T"), true},
        {"AppType", Fields("T"), false},
        {"AppName", Fields("TNNNNNNNFNN"), false},
        {"Caption", Fields("T"), false},
        {"DefDir", Fields("T"), false},
        {"DefPMGroup", Fields("TN"), false},
        {"ProduceName", Fields("T"), false},
        {"LogoBmpName", Fields("T"), false},
        {"LogoBmpMaskName", Fields("T"), false},
        {"LogoName", Fields("TNNNNNNNNNN"), false},
        {"UnInstall", Fields("T"), false},
        {"DontKeepUninstallInfo", Fields("F"), false},
        {"DirDelete", Fields("F"), false},
        {"SilentInstall", Fields("F"), false},
        {"BkBmpName", Fields("TNNN"), false},
        {"BkStatus", Fields("NNNN"), false},
        {"BkUBmpName", Fields("T"), false},
        {"BkColor", Fields("NNNNNNNF"), false},
        {"FontAppName", Fields("T"), false},
        {"FontLogoName", Fields("T"), false},
        {"EnableNewUI", Fields("F"), false},
        {"NoPMInfo", Fields("F"), false},
        // The item section.
        {"DefInstall", Fields("F"), false},
        {"ConInsll", Fields("F"), false},
        {"SpaceNeeded", Fields("N"), false},
        {"RestartWindows", Fields("F"), false},
        {"RebootSystem", Fields("F"), false},
        {"URestartWindows", Fields("F"), false},
        {"DeleteOemClass", Fields("FT"), false},
        {"IExeBefore", Fields("TFF"), false},
        {"IExeAfter", Fields("TFF"), false},
        {"UExeBefore", Fields("TFF"), false},
        {"UExeAfter", Fields("TFF"), false},
        {"DeviceType", Fields("N"), false},
        {"LibraryReg", Fields("TF"), false},
    };
    return table;
}

const KeyFields* FieldsOfKey(std::string_view key)
{
    for (const KeyFields& entry : KeyFieldTable()) {
        if (quorvex::EqualsNoCase(entry.key, key))
            return &entry;
    }
    return nullptr;
}

// ---------------------------------------------------------------- reading

struct Place {
    std::string file;
    int line = 0;
};

struct TableRow {
    Place place;
    quorvex::DirectoryEntry entry;
};

struct ItemFile {
    Place place;
    quorvex::FileEntry entry;
    bool fromCopyFolder = false;
    bool removeOnly = false;
};

struct NameUse {
    Place place;
    std::string key;
    Text name;
};

struct CheckedItem {
    Place place;
    quorvex::ItemDeclaration declaration;
    quorvex::ItemSettings settings;
    std::vector<ItemFile> files;
    std::vector<std::pair<Place, quorvex::ShortcutEntry>> shortcuts;
    std::vector<std::pair<Place, quorvex::IniEntry>> iniEntries;
    std::vector<std::pair<Place, quorvex::RegistryEntry>> registryEntries;
    std::vector<NameUse> programs;
};

class Reading {
public:
    Reading(const MediumFolder& medium, MediumTexts& texts, const CheckOptions& options, Report& report,
            std::string suffix)
        : medium_(medium), texts_(texts), options_(options), report_(report), suffix_(std::move(suffix))
    {
    }

    void Run(const quorvex::ScriptText& variant)
    {
        ReadScriptFile(variant);
        ReadApp(variant);
        if (items_.empty())
            Add(Severity::kError, PlaceOfFile(variant), "no-items",
                "no SetupApps section lists an item: the installer reports that the setup script cannot be found");
        for (CheckedItem& item : items_)
            CheckItem(item);
        CheckRemovalProgram(variant);
    }

private:
    // -------------------------------------------------------- findings

    void Add(Severity severity, const Place& place, const char* code, const std::string& message)
    {
        report_.Add(severity, place.file, place.line, code, message);
    }

    Place PlaceOf(const quorvex::ScriptText& text, std::string_view line) const
    {
        return Place{texts_.FileOf(text).name, texts_.LineOf(text, line)};
    }

    Place PlaceOfFile(const quorvex::ScriptText& text) const { return Place{texts_.FileOf(text).name, 0}; }

    void CheckFields(std::string_view value, const FieldSpec* specs, size_t count, const Place& place,
                     bool restAllowed)
    {
        quorvex::FieldReader reader(value);
        for (size_t i = 0; i < count && reader.HasMore(); ++i) {
            Text field = reader.Take(specs[i].separator);
            std::string_view raw = quorvex::TrimBlanks(field.view());
            if (specs[i].type == FieldType::kNumber && !raw.empty() && !IsDecimal(raw)) {
                Add(Severity::kWarning, place, "bad-number",
                    std::string("the ") + specs[i].name + " \"" + std::string(raw) + "\" is not a decimal number: it reads as " +
                        std::to_string(quorvex::ParseNumber(raw)));
            } else if (specs[i].type == FieldType::kFlag && !raw.empty() && raw[0] != 'Y' && raw[0] != 'y' &&
                       raw[0] != 'N' && raw[0] != 'n') {
                Add(Severity::kWarning, place, "bad-flag",
                    std::string("the ") + specs[i].name + " \"" + std::string(raw) +
                        "\" is no Y/N flag: it reads as N (only a first letter Y means yes)");
            }
        }
        if (reader.HasMore() && !restAllowed) {
            Add(Severity::kWarning, place, "extra-text",
                "the text \"" + std::string(quorvex::TrimBlanks(reader.Rest())) +
                    "\" after the last field is never read (a field that holds a comma must be in double quotes)");
        }
    }

    template <size_t N>
    void CheckFields(std::string_view value, const FieldSpec (&specs)[N], const Place& place)
    {
        CheckFields(value, specs, N, place, false);
    }

    // A ";" after a value is not a comment: it and what follows belong to the value.
    void CheckInlineComment(std::string_view line, const Place& place)
    {
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == ';' && !quoted && i > 0 && quorvex::IsBlank(line[i - 1])) {
                Add(Severity::kWarning, place, "inline-comment",
                    "\";\" after a value starts no comment: \"" + std::string(line.substr(i)) +
                        "\" is read as part of the line");
                return;
            }
        }
        size_t quotes = static_cast<size_t>(std::count(line.begin(), line.end(), '"'));
        if (quotes % 2 != 0)
            Add(Severity::kWarning, place, "unpaired-quote",
                "a double quote without its pair is read as an ordinary character");
    }

    void ObserveInclude(const quorvex::ScriptText& text, std::string_view line, quorvex::IncludeOutcome outcome,
                        const quorvex::ScriptText* file)
    {
        Place place = PlaceOf(text, line);
        std::string_view value = quorvex::SplitKeyLine(line).value;
        Text section = quorvex::TakeField(value, ',');
        std::string fileName(quorvex::TrimBlanks(value));
        std::string where = fileName.empty() ? std::string("this file") : "\"" + fileName + "\"";
        switch (outcome) {
        case quorvex::IncludeOutcome::kRead:
            break;
        case quorvex::IncludeOutcome::kSectionMissing:
            Add(Severity::kError, place, "include-section-missing",
                "*include names the section [" + section.str() + "], which " + where +
                    " does not have (before any [End]): nothing is read");
            break;
        case quorvex::IncludeOutcome::kFileMissing:
            Add(Severity::kError, place, "include-file-missing",
                "*include names the file \"" + fileName + "\", which " +
                    (texts_.LastWasEmpty() ? std::string("is empty") : std::string("the medium lacks")) +
                    ": nothing is read");
            break;
        case quorvex::IncludeOutcome::kRecursive:
            Add(Severity::kError, place, "include-recursive",
                "*include of [" + section.str() + "] from " + where +
                    " includes a section that is already being read: the installer skips it");
            break;
        case quorvex::IncludeOutcome::kLimitReached:
            Add(Severity::kError, place, "include-limit",
                "*include nests too deep or reads too many lines: the installer skips it");
            break;
        }
        if (file != nullptr && texts_.FileOf(*file).compressed)
            Add(Severity::kError, place, "include-compressed",
                "the included file \"" + fileName +
                    "\" is LZ-compressed: the installer reads included files as they are, not expanded");
    }

    quorvex::SectionReadOptions Options(bool localizedFileIncludes)
    {
        quorvex::SectionReadOptions options;
        options.scriptFolder = kMediumFolder;
        options.languageSuffix = suffix_;
        options.files = &texts_;
        options.localizedFileIncludes = localizedFileIncludes;
        options.onInclude = [this](const quorvex::ScriptText& text, std::string_view line,
                                   quorvex::IncludeOutcome outcome, const quorvex::ScriptText* file) {
            ObserveInclude(text, line, outcome, file);
        };
        return options;
    }

    // -------------------------------------------------------- tables

    std::vector<TableRow>* Table(quorvex::ScriptKind kind)
    {
        switch (kind) {
        case quorvex::kKindDisk:
            return &disks_;
        case quorvex::kKindSourceDirectory:
            return &sources_;
        case quorvex::kKindDestinationDirectory:
            return &destinations_;
        default:
            return nullptr;
        }
    }

    static const TableRow* Lookup(const std::vector<TableRow>& table, int32_t number)
    {
        for (const TableRow& row : table) {
            if (row.entry.number == number)
                return &row;
        }
        return nullptr;
    }

    const TableRow* DestinationOf(int32_t number) const
    {
        return number >= 0 ? Lookup(destinations_, number) : Lookup(sources_, -number);
    }

    static const char* TableName(quorvex::ScriptKind kind)
    {
        return kind == quorvex::kKindDisk ? "Disks" : kind == quorvex::kKindSourceDirectory ? "SrcDirs" : "DstDirs";
    }

    void CheckFolderMacro(const Text& text, const Place& place, const char* what)
    {
        if (!text.StartsWith("%"))
            return;
        quorvex::FolderMacro macro;
        if (!quorvex::SplitFolderMacro(text.view(), macro)) {
            Add(Severity::kWarning, place, "bad-folder-macro",
                std::string(what) + " \"" + text.str() + "\" has no closing \"%\": it is no folder name and " +
                    "the installer uses its fallback folder");
            return;
        }
        if (quorvex::ClassifyFolderMacro(macro) == quorvex::FolderMacroKind::kUnknown) {
            std::string message = std::string(what) + " names the folder \"%" + macro.name.str() +
                                  (macro.hasArgument ? ":" + macro.argument.str() : std::string()) +
                                  "%\", which the installer does not know";
            std::string closest = ClosestName(macro.name.view(), {"Windows", "System", "System32", "OfficeWord",
                                                                 "Program Files", "AppPath"});
            if (!closest.empty())
                message += " (did you mean %" + closest + "%?)";
            Add(Severity::kWarning, place, "unknown-folder-macro", message + "; it falls back to another folder");
        }
    }

    void HandleTableLine(quorvex::ScriptKind kind, std::string_view line, const quorvex::ScriptText& text)
    {
        Place place = PlaceOf(text, line);
        CheckInlineComment(line, place);
        if (kind == quorvex::kKindItem) {
            ReadItem(line, text, place);
            return;
        }
        std::vector<TableRow>* table = Table(kind);
        if (table == nullptr)
            return;
        quorvex::DirectoryEntry entry = quorvex::ParseDirectoryEntry(line);
        quorvex::FieldReader reader(line, '=');
        Text number = reader.Take();
        if (line.find('=') == std::string_view::npos) {
            Add(Severity::kWarning, place, "no-equals",
                std::string("a ") + TableName(kind) + " line needs \"number=text\": this one reads as number " +
                    std::to_string(entry.number) + " with no text");
        } else if (!IsDecimal(quorvex::TrimBlanks(number.view()))) {
            Add(Severity::kWarning, place, "bad-number",
                std::string("the ") + TableName(kind) + " number \"" + number.str() +
                    "\" is not a decimal number: it reads as " + std::to_string(entry.number));
        }
        std::string_view value = reader.Rest();
        quorvex::TakeField(value, ',');
        if (!quorvex::TrimBlanks(value).empty())
            Add(Severity::kWarning, place, "extra-text",
                "the text \"" + std::string(quorvex::TrimBlanks(value)) +
                    "\" after the first comma is never read (put a text with a comma in double quotes)");
        if (const TableRow* first = Lookup(*table, entry.number)) {
            Add(Severity::kWarning, place, "duplicate-number",
                std::string(TableName(kind)) + " number " + std::to_string(entry.number) +
                    " is already defined at " + first->place.file + ":" + std::to_string(first->place.line) +
                    ": the first one wins, this line is never used");
        }
        if (kind != quorvex::kKindDisk) {
            const Text& t = entry.text;
            CheckFolderMacro(t, place, "the folder");
            if (t.StartsWith(".") && t.Length() > 1)
                Add(Severity::kWarning, place, "empty-folder",
                    "a folder text that begins with \".\" and goes on resolves to no folder at all");
            else if (t.StartsWith("0") && t.Length() > 1)
                Add(Severity::kWarning, place, "empty-folder",
                    "a folder text that begins with \"0\" resolves to no folder at all");
        }
        table->push_back(TableRow{place, entry});
    }

    void ReadScriptFile(const quorvex::ScriptText& text)
    {
        for (const quorvex::TableSection& section : quorvex::kScriptTableSections) {
            quorvex::SectionReader reader(Options(true),
                                          [&](std::string_view line, const quorvex::ScriptText& lineText) {
                                              HandleTableLine(section.kind, line, lineText);
                                          });
            reader.ReadLocalizedSection(text, section.name);
        }
    }

    // -------------------------------------------------------- items

    // Where a section that a text lacks may be found instead, for the hint.
    std::string MissingSectionHint(const quorvex::ScriptText& text, const Text& name)
    {
        const TextFile& file = texts_.FileOf(text);
        quorvex::ScriptCursor cursor(std::string_view(file.bytes));
        bool ended = false;
        while (!cursor.IsNone()) {
            std::string_view raw = quorvex::ReadScriptLine(cursor);
            std::string_view line = quorvex::MeaningfulLine(raw);
            std::string_view header;
            if (line.empty() || !quorvex::ParseSectionHeader(line, header))
                continue;
            if (quorvex::IsEndSectionName(header))
                ended = true;
            else if (ended && quorvex::EqualsNoCase(header, name.view()))
                return " (it stands after [End] at line " +
                       std::to_string(file.LineAt(static_cast<size_t>(raw.data() - file.bytes.data()))) +
                       ", where nothing is read)";
        }
        for (const TextFile* other : texts_.Files()) {
            if (other != &file && other->text->HasSection(name.view()))
                return " (" + other->name + " has it, but an item reads its sections from the file that declares it)";
        }
        return std::string();
    }

    void ReadItem(std::string_view line, const quorvex::ScriptText& text, const Place& place)
    {
        CheckedItem item;
        item.place = place;
        item.declaration = quorvex::ParseItemDeclaration(line);
        if (line.find('=') == std::string_view::npos)
            Add(Severity::kWarning, place, "no-equals",
                "an item declaration needs \"name=id,sections...\": this item has no sections");
        {
            quorvex::FieldReader reader(line, '=');
            reader.Take();
            quorvex::FieldReader fields(reader.Rest());
            for (int i = 0; i < 9; ++i)
                fields.Take();
            if (fields.HasMore())
                Add(Severity::kWarning, place, "extra-text",
                    "the text \"" + std::string(quorvex::TrimBlanks(fields.Rest())) +
                        "\" after the ninth field of the declaration is never read");
        }
        const char* roles[] = {"", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
        roles[quorvex::kKindRoot] = "item section";
        roles[quorvex::kKindFileEntry] = "file section";
        roles[quorvex::kKindRemoveOnlyFileEntry] = "remove-only file section";
        roles[quorvex::kKindShortcutEntry] = "shortcut section";
        roles[quorvex::kKindIniEntry] = "INI section";
        roles[quorvex::kKindReservedFileEntry] = "reserved file section";
        roles[quorvex::kKindRegistryEntry] = "registry section A";
        roles[quorvex::kKindRegistryEntryB] = "registry section B";

        quorvex::ScriptKind kind = quorvex::kKindRoot;
        int filled[5] = {0, 0, 0, 0, 0};
        quorvex::SectionReader reader(Options(false), [&](std::string_view entryLine,
                                                          const quorvex::ScriptText& lineText) {
            HandleItemLine(item, kind, entryLine, lineText, filled);
        });
        for (const quorvex::ItemSection& section : quorvex::ItemSectionsInReadingOrder(item.declaration)) {
            if (!text.HasSection(section.name.view())) {
                Add(Severity::kError, place, "missing-section",
                    std::string("the ") + roles[section.kind] + " [" + section.name.str() + "] of item \"" +
                        item.declaration.displayName.str() + "\" does not exist in " + texts_.FileOf(text).name +
                        MissingSectionHint(text, section.name));
                continue;
            }
            kind = section.kind;
            reader.ReadSection(text, section.name.view());
        }
        items_.push_back(std::move(item));
    }

    void HandleItemLine(CheckedItem& item, quorvex::ScriptKind kind, std::string_view line,
                        const quorvex::ScriptText& text, int (&filled)[5])
    {
        Place place = PlaceOf(text, line);
        CheckInlineComment(line, place);
        switch (kind) {
        case quorvex::kKindRoot:
            HandleItemKey(item, line, place, filled);
            break;
        case quorvex::kKindFileEntry: {
            std::string_view value;
            if (quorvex::IsCopyFolderLine(line, value)) {
                ExpandCopyFolder(item, value, place);
                break;
            }
            CheckFields(line, kFileLine, place);
            item.files.push_back(ItemFile{place, quorvex::ParseFileLine(line), false, false});
            break;
        }
        case quorvex::kKindRemoveOnlyFileEntry:
            CheckFields(line, kFileLine, place);
            item.files.push_back(ItemFile{place, quorvex::ParseFileLine(line), false, true});
            break;
        case quorvex::kKindReservedFileEntry:
            CheckFields(line, kFileLine, place);
            break;
        case quorvex::kKindShortcutEntry: {
            CheckFields(line, kShortcutLine, place);
            quorvex::ShortcutEntry shortcut = quorvex::ShortcutEntry::Parse(line);
            if (shortcut.location < -5)
                Add(Severity::kWarning, place, "bad-location",
                    "shortcut location " + std::to_string(shortcut.location) +
                        " names no folder (0 or more: the program group; -1 none; -2 to -5 start-up and desktop folders)");
            item.shortcuts.emplace_back(place, shortcut);
            break;
        }
        case quorvex::kKindIniEntry:
            CheckFields(line, kIniLine, place);
            item.iniEntries.emplace_back(place, quorvex::IniEntry::Parse(line));
            break;
        case quorvex::kKindRegistryEntry:
        case quorvex::kKindRegistryEntryB:
            HandleRegistryLine(item, line, place);
            break;
        default:
            break;
        }
    }

    void HandleItemKey(CheckedItem& item, std::string_view line, const Place& place, int (&filled)[5])
    {
        quorvex::KeyLine keyLine = quorvex::SplitKeyLine(line);
        if (!quorvex::ReadItemKeyLine(line, item.settings)) {
            std::string message = "the item section key \"" + keyLine.key.str() + "\" is unknown: the line is ignored";
            std::string closest = ClosestName(keyLine.key.view(), quorvex::ItemKeyNames());
            if (!closest.empty())
                message += " (did you mean " + closest + "?)";
            Add(Severity::kWarning, place, "unknown-key", message);
            return;
        }
        if (const KeyFields* fields = FieldsOfKey(keyLine.key.view()))
            CheckFields(keyLine.value, fields->fields.data(), fields->fields.size(), place, fields->restAllowed);
        static const char* const kSlotKeys[] = {"IExeBefore", "IExeAfter", "UExeBefore", "UExeAfter", "LibraryReg"};
        for (int i = 0; i < 5; ++i) {
            if (!keyLine.key.EqualsNoCase(kSlotKeys[i]))
                continue;
            if (++filled[i] > quorvex::kItemSlots) {
                Add(Severity::kWarning, place, "slots-full",
                    std::string("all ") + std::to_string(quorvex::kItemSlots) + " " + kSlotKeys[i] +
                        " slots are taken: this line is ignored");
                return;
            }
            std::string_view value = keyLine.value;
            Text name = quorvex::TakeField(value, ',');
            item.programs.push_back(NameUse{place, kSlotKeys[i], name});
        }
        if (keyLine.key.EqualsNoCase("DeviceType")) {
            int32_t kind = quorvex::ParseNumber(keyLine.value);
            if (kind != 0 && kind != 1 && kind != 2)
                Add(Severity::kWarning, place, "bad-device-type",
                    "DeviceType " + std::to_string(kind) + " is no tablet kind (0 none, 1 serial, 2 USB): it reads as 0");
        }
    }

    void HandleRegistryLine(CheckedItem& item, std::string_view line, const Place& place)
    {
        CheckFields(line, kRegistryLine, place);
        quorvex::FieldReader reader(line);
        Text root = reader.Take();
        Text kind = reader.Take();
        quorvex::RegistryRoot foundRoot;
        if (!quorvex::FindRegistryRoot(root.view(), foundRoot)) {
            std::string message = "the registry root \"" + root.str() +
                                  "\" is unknown: the installer writes under HKEY_CLASSES_ROOT instead";
            std::string closest = ClosestName(root.view(), quorvex::RegistryRootNames());
            if (!closest.empty())
                message += " (did you mean " + closest + "?)";
            Add(Severity::kError, place, "unknown-registry-root", message);
        }
        quorvex::RegistryValueKind foundKind;
        if (!quorvex::FindRegistryValueKind(kind.view(), foundKind)) {
            std::string message =
                "the registry value kind \"" + kind.str() + "\" is unknown: the installer writes a string (REG_SZ)";
            std::string closest = ClosestName(kind.view(), quorvex::RegistryValueKindNames());
            if (!closest.empty())
                message += " (did you mean " + closest + "?)";
            Add(Severity::kError, place, "unknown-registry-kind", message);
        }
        quorvex::RegistryEntry entry = quorvex::RegistryEntry::Parse(line);
        if (!entry.HasKeyPath())
            Add(Severity::kWarning, place, "no-key-path", "a registry line without a key path does nothing");
        item.registryEntries.emplace_back(place, entry);
    }

    // The folder a source directory text names inside the medium, as the
    // installer resolves it against the script folder; false when it lies
    // outside the medium (a system folder, a drive root).
    bool SourceFolderInMedium(const Text& text, bool resolve, std::string& relative)
    {
        Text path;
        if (resolve) {
            quorvex::PlatformFolders folders;
            folders.bootDriveRoot = "?:\\";
            folders.windowsFolder = "?:\\windows";
            folders.systemFolder = "?:\\windows\\system";
            folders.scriptFolder = kMediumFolder;
            path = quorvex::ResolveDirectoryText(
                text, Text(kMediumFolder), folders, [](const Text& macro, Text& expanded) {
                    quorvex::FolderMacro split;
                    if (!quorvex::SplitFolderMacro(macro.view(), split) ||
                        quorvex::ClassifyFolderMacro(split) == quorvex::FolderMacroKind::kUnknown)
                        return false;
                    expanded = Text("?:\\system folder") + split.rest;
                    return true;
                });
        } else {
            path = quorvex::JoinPath(Text(kMediumFolder), text.view());
        }
        return MediumTexts::RelativeToMedium(path.view(), relative);
    }

    void ExpandCopyFolder(CheckedItem& item, std::string_view value, const Place& place)
    {
        CheckFields(value, kCopyFolderValue, sizeof kCopyFolderValue / sizeof kCopyFolderValue[0], place, true);
        quorvex::CopyFolderValue copyFolder;
        if (!quorvex::ParseCopyFolderValue(value, copyFolder)) {
            Add(Severity::kError, place, "copyfolder-pattern",
                "the CopyFolder pattern \"" + copyFolder.pattern.str() + "\" is " +
                    (copyFolder.pattern.IsEmpty() ? std::string("empty")
                                                  : "longer than " + std::to_string(quorvex::kMaxCopyFolderPattern) +
                                                        " characters") +
                    ": the line adds no file");
            return;
        }
        const TableRow* source = Lookup(sources_, copyFolder.sourceDirectoryNumber);
        if (source == nullptr) {
            Add(Severity::kError, place, "undefined-directory",
                "CopyFolder names source directory " + std::to_string(copyFolder.sourceDirectoryNumber) +
                    ", which no SrcDirs line (before the items) defines: the line adds no file");
            return;
        }
        std::string relative;
        std::string stored;
        bool isFolder = false;
        if (!SourceFolderInMedium(source->entry.text, false, relative))
            return;  // a folder outside the medium cannot be listed here
        if (!medium_.Find(relative, stored, isFolder) || !isFolder) {
            Add(Severity::kError, place, "copyfolder-no-folder",
                "the CopyFolder source folder \"" + source->entry.text.str() +
                    "\" does not exist on the medium: the line adds no file");
            return;
        }
        int matched = 0;
        for (const std::string& name : medium_.FilesIn(stored)) {
            if (!MatchesPattern(copyFolder.pattern.view(), name))
                continue;
            ++matched;
            Text fileLine = quorvex::CopyFolderFileLine(name, copyFolder.diskNumber, copyFolder.sourceDirectoryNumber,
                                                        copyFolder.destinationDirectoryNumber, copyFolder.rest.view());
            item.files.push_back(ItemFile{place, quorvex::ParseFileLine(fileLine.view()), true, false});
        }
        if (matched == 0 && options_.checkFiles)
            Add(Severity::kError, place, "copyfolder-empty",
                "the CopyFolder pattern \"" + copyFolder.pattern.str() + "\" matches no file in \"" +
                    source->entry.text.str() + "\": the line adds no file");
    }

    // -------------------------------------------------------- application section

    void ReadApp(const quorvex::ScriptText& text)
    {
        quorvex::AppSettings settings;
        Text groupName;
        Place current;
        quorvex::AppSectionHooks hooks;
        std::vector<Text> includes;
        hooks.expandFolder = [&](const Text& folder, Text&) {
            CheckFolderMacro(folder, current, "DefDir");
            return false;
        };
        hooks.includeScript = [&](const Text& fileName) { includes.push_back(fileName); };
        quorvex::SectionReadOptions options = Options(true);
        options.followIncludes = false;  // "*include" is a key of this section
        quorvex::SectionReader reader(options, [&](std::string_view line, const quorvex::ScriptText& lineText) {
            current = PlaceOf(lineText, line);
            CheckInlineComment(line, current);
            quorvex::KeyLine keyLine = quorvex::SplitKeyLine(line);
            includes.clear();
            if (!quorvex::ReadAppLine(line, settings, groupName, hooks)) {
                std::string message = "the App key \"" + keyLine.key.str() + "\" is unknown: the line is ignored";
                std::string closest = ClosestName(keyLine.key.view(), quorvex::AppKeyNames());
                if (!closest.empty())
                    message += " (did you mean " + closest + "?)";
                Add(Severity::kWarning, current, "unknown-key", message);
                return;
            }
            if (const KeyFields* fields = FieldsOfKey(keyLine.key.view()))
                CheckFields(keyLine.value, fields->fields.data(), fields->fields.size(), current,
                            fields->restAllowed);
            if (keyLine.key.EqualsNoCase("UnInstall"))
                uninstallTitlePlace_ = current;
            // An included script adds its tables and items, as the installer
            // loads it into the first script file.
            for (const Text& fileName : includes) {
                const quorvex::ScriptText* included = texts_.Open(quorvex::JoinPath(Text(kMediumFolder), fileName.view()));
                if (included == nullptr) {
                    Add(Severity::kError, current, "include-file-missing",
                        "*include names the script \"" + fileName.str() + "\", which " +
                            (texts_.LastWasEmpty() ? std::string("is empty") : std::string("the medium lacks")) +
                            ": nothing is read");
                    continue;
                }
                if (texts_.FileOf(*included).compressed)
                    Add(Severity::kError, current, "include-compressed",
                        "the included script \"" + fileName.str() +
                            "\" is LZ-compressed: the installer reads it as it is, not expanded");
                ReadScriptFile(*included);
            }
        });
        reader.ReadLocalizedSection(text, "App");
        app_ = settings;
    }

    // The uninstall shortcut names the installer by its bare name unless the
    // installation puts one in place, which a file of the installer's name
    // does: without it the product can be removed only while the medium is
    // at hand (the platform then finds the installer in the current folder).
    void CheckRemovalProgram(const quorvex::ScriptText& variant)
    {
        // Without a product name, or with DontKeepUninstallInfo, there is no
        // uninstall shortcut; without an UnInstall line it is named by the
        // installer's word "Uninstall".
        const bool titled = uninstallTitlePlace_.file.empty() || !app_.uninstallTitle.IsEmpty();
        if (app_.keepNoUninstallInfo || app_.productName.IsEmpty() || !titled)
            return;
        for (const CheckedItem& item : items_) {
            for (const ItemFile& file : item.files) {
                if (!file.removeOnly && file.entry.destinationName.EqualsNoCase(quorvex::kInstallerProgramName))
                    return;
            }
        }
        Place place = uninstallTitlePlace_.file.empty() ? PlaceOfFile(variant) : uninstallTitlePlace_;
        Add(Severity::kWarning, place, "no-removal-program",
            std::string("the uninstall shortcut starts \"") + quorvex::kInstallerProgramName +
                "\" by its name alone, and no item installs a file of that name: the product can be removed only "
                "from the medium (install the installer with the product, into the installation folder)");
    }

    // -------------------------------------------------------- binding

    void CheckMissingSource(const ItemFile& file, const TableRow& source)
    {
        std::string folder;
        if (!SourceFolderInMedium(source.entry.text, true, folder))
            return;  // outside the medium: a folder of the target system
        std::string relative = folder.empty() ? file.entry.sourceName.str() : folder + "\\" + file.entry.sourceName.str();
        std::string stored;
        bool isFolder = false;
        if (medium_.Find(relative, stored, isFolder) && !isFolder)
            return;
        std::string message = "the source file \"" + file.entry.sourceName.str() + "\" is not on the medium" +
                              (folder.empty() ? std::string() : " (in \"" + folder + "\")");
        // Compressed copies usually end in "_": the line must name the file as stored.
        std::string name = file.entry.sourceName.str();
        std::string alternative;
        if (!name.empty() && name.back() == '_') {
            // Any file whose name differs only in the last character.
            std::string foundFolder;
            if (medium_.Find(folder, foundFolder, isFolder)) {
                for (const std::string& candidate : medium_.FilesIn(foundFolder)) {
                    if (candidate.size() == name.size() &&
                        quorvex::EqualsNoCase(std::string_view(candidate).substr(0, name.size() - 1),
                                              std::string_view(name).substr(0, name.size() - 1)))
                        alternative = candidate;
                }
            }
        } else if (medium_.Find(folder.empty() ? CompressedName(name) : folder + "\\" + CompressedName(name), stored,
                                isFolder) &&
                   !isFolder) {
            alternative = stored.substr(stored.find_last_of('/') == std::string::npos ? 0 : stored.find_last_of('/') + 1);
        }
        if (!alternative.empty())
            message += "; the medium has \"" + alternative + "\": name the file as it is stored";
        Add(Severity::kError, file.place, "missing-file", message);
    }

    void CheckItem(const CheckedItem& item)
    {
        const quorvex::ItemSettings& s = item.settings;
        if (!s.selected && !s.selectable && s.tabletKind == quorvex::kTabletNone)
            Add(Severity::kWarning, item.place, "never-selected",
                "item \"" + item.declaration.displayName.str() +
                    "\" can never be installed: DefInstall=N and ConInsll=N, and no DeviceType lets tablet detection select it");
        for (const ItemFile& file : item.files) {
            const quorvex::FileEntry& e = file.entry;
            if (e.diskNumber != 0 && Lookup(disks_, e.diskNumber) == nullptr)
                Add(Severity::kWarning, file.place, "undefined-disk",
                    "disk " + std::to_string(e.diskNumber) + " is not in the Disks table");
            if (!file.removeOnly) {
                const TableRow* source = Lookup(sources_, e.sourceDirectoryNumber);
                if (source == nullptr)
                    Add(Severity::kError, file.place, "undefined-directory",
                        "source directory " + std::to_string(e.sourceDirectoryNumber) +
                            " is not in the SrcDirs table: the file is not copied and its item fails");
                else if (options_.checkFiles && !file.fromCopyFolder)
                    CheckMissingSource(file, *source);
            }
            if (DestinationOf(e.destinationDirectoryNumber) == nullptr)
                Add(Severity::kError, file.place, "undefined-directory",
                    "destination directory " + std::to_string(e.destinationDirectoryNumber) + " is not in the " +
                        (e.destinationDirectoryNumber < 0 ? "SrcDirs" : "DstDirs") +
                        " table: the file has no destination");
        }
        auto hasFile = [&](const Text& name) {
            for (const ItemFile& file : item.files) {
                if (!file.removeOnly && file.entry.destinationName.EqualsNoCase(name.view()))
                    return true;
            }
            return false;
        };
        for (const auto& shortcut : item.shortcuts) {
            if (shortcut.second.location != -1 && !hasFile(shortcut.second.targetName))
                Add(Severity::kWarning, shortcut.first, "shortcut-target",
                    "the shortcut target \"" + shortcut.second.targetName.str() +
                        "\" is no destination file name of this item's files: the shortcut has no target");
        }
        for (const NameUse& use : item.programs) {
            if (!use.name.IsEmpty() && !hasFile(use.name))
                Add(Severity::kWarning, use.place, "unknown-program",
                    use.key + " names \"" + use.name.str() +
                        "\", which is no destination file name of this item's files: it is not found");
        }
        for (const auto& ini : item.iniEntries) {
            if (ini.second.directoryNumber != 0 && DestinationOf(ini.second.directoryNumber) == nullptr)
                Add(Severity::kWarning, ini.first, "undefined-directory",
                    "directory " + std::to_string(ini.second.directoryNumber) +
                        " is not in its table: the value is written without a folder");
        }
        for (const auto& registry : item.registryEntries) {
            if (registry.second.directoryNumber != 0 && DestinationOf(registry.second.directoryNumber) == nullptr)
                Add(Severity::kWarning, registry.first, "undefined-directory",
                    "directory " + std::to_string(registry.second.directoryNumber) +
                        " is not in its table: the data is written without a folder");
        }
    }

    const MediumFolder& medium_;
    MediumTexts& texts_;
    const CheckOptions& options_;
    Report& report_;
    std::string suffix_;
    std::vector<TableRow> disks_, sources_, destinations_;
    std::vector<CheckedItem> items_;
    quorvex::AppSettings app_;
    Place uninstallTitlePlace_;  // the UnInstall line; no file: none
};

// ---------------------------------------------------------------- variants

std::set<std::string> SuffixesOf(const std::vector<const TextFile*>& files)
{
    std::set<std::string> suffixes;
    for (const TextFile* file : files) {
        quorvex::ScriptCursor cursor(file->text->Content());
        while (!cursor.IsNone()) {
            std::string_view line = quorvex::MeaningfulLine(quorvex::ReadScriptLine(cursor));
            std::string_view name;
            if (line.empty() || !quorvex::ParseSectionHeader(line, name))
                continue;
            if (quorvex::IsEndSectionName(name))
                break;
            if (name.size() > 4 && name[name.size() - 4] == '.') {
                std::string suffix = quorvex::LowerCaseKey(name.substr(name.size() - 4));
                if (suffix != ".all" && KnownLanguageSuffixes().count(suffix) != 0)
                    suffixes.insert(suffix);
            }
        }
    }
    return suffixes;
}

void ReadVariant(const MediumFolder& medium, MediumTexts& texts, const std::string& name,
                 const CheckOptions& options, Report& report)
{
    report.SetReading(name);
    texts.StartRecording();
    const quorvex::ScriptText* variant = texts.OpenVariant(name);
    if (variant == nullptr) {
        std::string stored;
        bool isFolder = false;
        medium.Find(name, stored, isFolder);
        report.Add(Severity::kError, stored.empty() ? name : stored, 0, "empty-variant",
                   "the script variant is empty (or its compressed data is cut short): the installer treats it as "
                   "missing and stops");
        return;
    }
    Reading(medium, texts, options, report, "").Run(*variant);
    // Every language form that the files of this variant offer is a
    // reading of its own.
    for (const std::string& suffix : SuffixesOf(texts.Recorded())) {
        report.SetReading(name + " " + suffix);
        Reading(medium, texts, options, report, suffix).Run(*variant);
    }
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i)
        joined += (i > 0 ? ", " : "") + names[i];
    return joined;
}

void CheckFilesRead(const MediumTexts& texts, Report& report)
{
    report.SetReading("");
    for (const TextFile* file : texts.Files())
        CheckWholeFile(*file, report);
}

}  // namespace

void CheckMedium(const MediumFolder& medium, const CheckOptions& options, Report& report,
                 std::vector<std::string>& summary)
{
    MediumTexts texts(medium);
    VariantChoice choice = ChooseVariants(medium);
    report.SetReading("");
    if (choice.variants.empty()) {
        report.Add(Severity::kError, "", 0, "no-variant",
                   "the folder holds no setup script variant (SetupExt.*, SetupX64.*, SetupI64.*): no system can "
                   "install from it");
        return;
    }
    if (!choice.systemsWithout.empty())
        report.Add(Severity::kNote, "", 0, "no-variant-for",
                   "no script variant for " + Joined(choice.systemsWithout) +
                       ": the installer reports there that the script cannot be found");
    for (const std::string& name : choice.neverChosen)
        report.Add(Severity::kWarning, name, 0, "variant-never-chosen",
                   "no Windows version or processor chooses this variant: a variant that every system's list "
                   "names before it is on the medium too");
    for (const std::string& name : choice.variants) {
        summary.push_back(name + ": " + Joined(choice.systemsOf[name]));
        ReadVariant(medium, texts, name, options, report);
    }
    CheckFilesRead(texts, report);
}

void CheckScriptFile(const MediumFolder& medium, const std::string& name, const CheckOptions& options,
                     Report& report)
{
    MediumTexts texts(medium);
    ReadVariant(medium, texts, name, options, report);
    CheckFilesRead(texts, report);
}

}  // namespace qvcheck
