// Feeds uninstall records, cut short and mutated, to the record reader's
// portable parts: the language of the record, the App section, the tables,
// the item declarations and every item section with its entry lines. What
// the record writer writes must read back to the same entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/lines.h"
#include "ops/file_entry.h"
#include "ops/ini_entry.h"
#include "ops/registry_entry.h"
#include "ops/shortcut_entry.h"
#include "script/app_section.h"
#include "base/directory_entry.h"
#include "script/item_declaration.h"
#include "script/item_settings.h"
#include "script/record_files.h"
#include "script/section_reader.h"

using namespace quorvex;

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A record as an installation writes it: App section, tables, an item with
// file lines that need quoting and long names.
std::string SampleRecord()
{
    StringLineSink sink;
    AppSettings settings;
    settings.productName = "Pen, Product";
    settings.defaultDirectory = "C:\\Program Files\\Pen";
    WriteAppRecord(sink, settings, "Maker\\Pen", ".enu", "Uninstall");
    ItemDeclaration declaration = ParseItemDeclaration("Driver=1,DrvItem,,Links,,,RegA,,Gone");
    RecordedSections written;
    written.files = written.shortcuts = written.registry = true;
    declaration = RecordDeclaration(declaration, written);
    sink.Line("[SetupApps.enu]");
    sink.Line(FormatItemDeclaration(declaration).view());
    sink.Line("");
    sink.Line("[DstDirs.enu]");
    sink.Line("0=.");
    sink.Line("2=#\\System");
    sink.Line("");
    ItemSettings itemSettings;
    itemSettings.restartAfterInstall = true;
    WriteItemSectionRecord(sink, declaration.itemSection, itemSettings);
    sink.Line((Text("[") + declaration.fileSection + "]").view());
    FileEntry file = ParseFileLine("\"Driver, 32-bit\",1-1:\"a,b.sy_\",2:\"a, b.sys\",N,Y,0");
    sink.Line(FormatFileLine(file).view());
    file.destinationName = Text(std::string(600, 'n'));
    sink.Line(FormatFileLine(file).view());
    sink.Line("");
    sink.Line((Text("[") + declaration.shortcutSection + "]").view());
    sink.Line(ShortcutEntry::Parse("a, b.sys,Pen Panel,0").RecordLine().view());
    sink.Line("");
    sink.Line((Text("[") + declaration.registrySectionB + "]").view());
    sink.Line(RegistryEntry::Parse("_HCU_,REG_SZ,Software\\Pen,Value,0:x").RecordLine().view());
    sink.Line("");
    sink.Line("[End]");
    return sink.Content();
}

struct ReadBack {
    AppSettings settings;
    Text groupName;
    std::vector<DirectoryEntry> tables;
    std::vector<ItemDeclaration> items;
    std::vector<FileEntry> files;
    size_t entries = 0;
};

// Reads the record as the loader does, without files or registry.
ReadBack ReadRecord(std::string_view record)
{
    ReadBack back;
    Text suffix = ".deu";  // the reading system's language differs
    RecordLanguageSuffix(record, suffix);
    ScriptText text(record);
    SectionReadOptions options;
    options.languageSuffix = suffix;
    options.followIncludes = false;
    AppSectionHooks hooks;
    SectionReader app(options, [&](std::string_view line, const ScriptText&) {
        ReadAppLine(line, back.settings, back.groupName, hooks);
    });
    app.ReadLocalizedSection(text, "App");

    options.followIncludes = true;  // includes of the same text only: no files
    for (const char* table : {"Disks", "DstDirs", "SrcDirs"}) {
        SectionReader reader(options, [&](std::string_view line, const ScriptText&) {
            back.tables.push_back(ParseDirectoryEntry(line));
        });
        reader.ReadLocalizedSection(text, table);
    }
    SectionReader items(options, [&](std::string_view line, const ScriptText&) {
        if (back.items.size() < 64)
            back.items.push_back(ParseItemDeclaration(line));
    });
    items.ReadLocalizedSection(text, "SetupApps");

    for (const ItemDeclaration& item : back.items) {
        ItemSettings settings;
        SectionReadOptions itemOptions = options;
        itemOptions.localizedFileIncludes = false;
        int kind = 0;
        SectionReader reader(itemOptions, [&](std::string_view line, const ScriptText&) {
            ++back.entries;
            std::string_view value;
            switch (kind) {
            case 0:
                ReadItemKeyLine(line, settings);
                break;
            case 1:
                if (IsCopyFolderLine(line, value)) {
                    CopyFolderValue copyFolder;
                    ParseCopyFolderValue(value, copyFolder);
                } else {
                    back.files.push_back(ParseFileLine(line));
                }
                break;
            case 2:
                ShortcutEntry::Parse(line).RecordLine();
                break;
            case 3:
                IniEntry::Parse(line).RecordLine();
                break;
            default:
                RegistryEntry::Parse(line).RecordLine();
                break;
            }
        });
        const Text* sections[] = {&item.itemSection, &item.fileSection, &item.shortcutSection, &item.iniSection,
                                  &item.registrySectionA, &item.registrySectionB};
        const int kinds[] = {0, 1, 2, 3, 4, 4};
        for (size_t i = 0; i < 6; ++i) {
            if (sections[i]->IsEmpty())
                continue;
            kind = kinds[i];
            reader.ReadSection(text, sections[i]->view());
        }
    }
    return back;
}

bool SameFile(const FileEntry& a, const FileEntry& b)
{
    return a.displayText == b.displayText && a.sourceName == b.sourceName && a.destinationName == b.destinationName &&
           a.diskNumber == b.diskNumber && a.sourceDirectoryNumber == b.sourceDirectoryNumber &&
           a.destinationDirectoryNumber == b.destinationDirectoryNumber && a.removeFlag == b.removeFlag &&
           a.copyMode == b.copyMode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string sample = SampleRecord();
    static const ReadBack sampleBack = ReadRecord(sample);
    // The writer's own record reads back whole: two items' worth of file
    // lines, under the language it was written in.
    static const bool sampleChecked = [] {
        Check(sampleBack.items.size() == 1 && sampleBack.files.size() == 2);
        Check(sampleBack.files[0].displayText == Text("Driver, 32-bit"));
        Check(sampleBack.files[1].destinationName.Length() == 600);
        Check(sampleBack.settings.productName == Text("Pen, Product"));
        Check(sampleBack.tables.size() == 2);
        return true;
    }();
    (void)sampleChecked;

    std::string_view input(reinterpret_cast<const char*>(data), size);
    // The input as a record of its own.
    ReadBack raw = ReadRecord(input);
    // Every file line the reader accepts is written back so that it reads
    // back the same (fields with a double quote cannot be quoted).
    for (const FileEntry& file : raw.files) {
        if (file.displayText.Find('"') >= 0 || file.sourceName.Find('"') >= 0 || file.destinationName.Find('"') >= 0)
            continue;
        Check(SameFile(ParseFileLine(FormatFileLine(file).view()), file));
    }

    // The sample record cut where the input says and overwritten with the
    // rest of the input.
    if (size >= 2) {
        std::string spoiled = sample.substr(0, (static_cast<size_t>(data[0]) << 8 | data[1]) % (sample.size() + 1));
        for (size_t i = 2; i + 1 < size && !spoiled.empty(); i += 2)
            spoiled[(static_cast<size_t>(data[i]) * 7 + i) % spoiled.size()] = static_cast<char>(data[i + 1]);
        ReadBack back = ReadRecord(spoiled);
        Check(back.items.size() <= 64);
        Text path = RecordFilePath(Text(input.substr(0, size / 2)), "C:\\WINDOWS");
        if (IsOwnRecordFile(path, "C:\\Pen"))
            Check(path.StartsWithNoCase("C:\\Pen\\ST~") && path.Find('/') < 0);
    }
    return 0;
}
