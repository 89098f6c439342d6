#pragma once
// One reading of a script variant in one language form: what it has read
// so far, each part with the place it stands at, and where its findings
// go. The checks of each concern (tables, the App section, items, entry
// lines, includes, bindings) fill it and read it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/directory_entry.h"
#include "checker/check_options.h"
#include "checker/findings.h"
#include "checker/medium_files.h"
#include "checker/script_texts.h"
#include "ops/file_entry.h"
#include "ops/ini_entry.h"
#include "ops/registry_entry.h"
#include "ops/shortcut_entry.h"
#include "script/app_settings.h"
#include "script/item_declaration.h"
#include "script/item_settings.h"
#include "script/script_kinds.h"
#include "script/section_reader.h"

namespace qvcheck {

struct TableRow {
    Place place;
    quorvex::DirectoryEntry entry;
};

// The Disks, SrcDirs and DstDirs rows of every file read so far. A number
// defined twice keeps its first row, as the installer's lookup finds it.
struct DirectoryTables {
    std::vector<TableRow> disks, sources, destinations;

    // The table a section kind fills; null for other kinds.
    std::vector<TableRow>* Of(quorvex::ScriptKind kind);

    static const TableRow* Find(const std::vector<TableRow>& table, int32_t number);
    // A negative number names SrcDirs row -number.
    const TableRow* Destination(int32_t number) const;
};

struct ItemFile {
    Place place;
    quorvex::FileEntry entry;
    bool fromCopyFolder = false;
    bool removeOnly = false;
};

// A program or library an item key names by a destination file name.
struct NameUse {
    Place place;
    std::string key;
    quorvex::Text name;
};

struct CheckedItem {
    Place place;  // of the declaration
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
            const quorvex::ScriptText& variant, std::string languageSuffix);
    // The section readings it hands out call back into it.
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    const MediumFolder& Medium() const { return medium_; }
    MediumTexts& Texts() { return texts_; }
    const CheckOptions& Options() const { return options_; }
    const quorvex::ScriptText& Variant() const { return variant_; }

    Report& Findings() { return report_; }
    void Add(Severity severity, const Place& place, std::string code, std::string message)
    {
        report_.Add(severity, place, std::move(code), std::move(message));
    }

    // The place of a line handed out by the section reader, or of a whole file.
    Place PlaceOf(const quorvex::ScriptText& text, std::string_view line) const;
    Place PlaceOfFile(const quorvex::ScriptText& text) const;

    // The installer's section reading in this reading's language form, with
    // every include it meets checked.
    quorvex::SectionReadOptions SectionOptions(bool localizedFileIncludes);

    DirectoryTables& Tables() { return tables_; }
    const DirectoryTables& Tables() const { return tables_; }
    quorvex::AppSettings& App() { return app_; }
    const quorvex::AppSettings& App() const { return app_; }
    std::vector<CheckedItem>& Items() { return items_; }
    const std::vector<CheckedItem>& Items() const { return items_; }
    // The App section's UnInstall line; no file where there is none.
    Place& UninstallLine() { return uninstallLine_; }
    const Place& UninstallLine() const { return uninstallLine_; }

private:
    const MediumFolder& medium_;
    MediumTexts& texts_;
    const CheckOptions& options_;
    Report& report_;
    const quorvex::ScriptText& variant_;
    std::string languageSuffix_;

    DirectoryTables tables_;
    quorvex::AppSettings app_;
    std::vector<CheckedItem> items_;
    Place uninstallLine_;
};

}  // namespace qvcheck
