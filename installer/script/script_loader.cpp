#include "script/script_loader.h"

#include <memory>

#include "base/registry.h"
#include "ops/folder_macros.h"
#include "script/app_section.h"
#include "script/install_item.h"
#include "script/mapped_script_texts.h"
#include "script/record_digest.h"
#include "script/record_files.h"
#include "script/script_file.h"
#include "script/section_reader.h"
#include "script/setup_script.h"
#include "script/uninstall_index.h"

namespace quorvex {

namespace {

Text LanguageSuffixOf(ScriptNode& node)
{
    SetupScript* root = node.Root();
    return root != nullptr ? root->LanguageSuffix() : Text();
}

void HandleTableLine(ScriptFile& file, int kind, std::string_view line, const ScriptText& text,
                     ScriptTextSource* files)
{
    if (kind == kKindItem) {
        auto owned = std::make_unique<InstallItem>(ParseItemDeclaration(line));
        InstallItem& item = static_cast<InstallItem&>(file.AppendChild(std::move(owned)));
        // The item's sections stand in the same text as its declaration.
        item.ReadItemSections(text, file.RecordKeyHandle(), files);
        // A record lists every item of the installation; only those still
        // registered as installed are there to remove.
        if (!file.RecordKey().IsEmpty() && !item.InstalledBefore())
            file.TakeChild(file.ChildCount() - 1);
        return;
    }
    if (OwningArray<DirectoryEntry>* table = file.Table(kind))
        table->Append(std::make_unique<DirectoryEntry>(ParseDirectoryEntry(line)));
}

// A script file's sections are read in its own language when it has one
// (an uninstall record keeps the one it was written in).
Text LanguageSuffixOf(ScriptFile& file)
{
    if (const Text* own = file.OwnLanguageSuffix())
        return *own;
    return LanguageSuffixOf(static_cast<ScriptNode&>(file));
}

template <typename Node>
SectionReadOptions OptionsFor(Node& node, ScriptTextSource* files)
{
    SectionReadOptions options;
    options.scriptFolder = node.ScriptFolder();
    options.languageSuffix = LanguageSuffixOf(node);
    options.files = files;
    return options;
}

void ReadTableSection(ScriptFile& file, const ScriptText& text, std::string_view name, int kind,
                      ScriptTextSource* files, bool localized)
{
    SectionReadOptions options = OptionsFor(file, files);
    SectionReader reader(options, [&](std::string_view line, const ScriptText& lineText) {
        HandleTableLine(file, kind, line, lineText, files);
    });
    if (localized)
        reader.ReadLocalizedSection(text, name);
    else
        reader.ReadSection(text, name);
}

size_t CountItems(const ScriptFile& file)
{
    size_t items = 0;
    for (size_t i = 0; i < file.ChildCount(); ++i) {
        if (file.ChildAt(i).Kind() == kKindItem)
            ++items;
    }
    return items;
}

size_t LoadScriptFileFrom(ScriptFile& file, const Text& path, const Text* recordKey, ScriptTextSource& files)
{
    file.RecordKeyHolder().Reset();
    if (recordKey != nullptr) {
        file.SetRecordKey(*recordKey);
        file.RecordKeyHolder() = OpenUninstallIndexKey(*recordKey, false);
        if (file.RecordKeyHolder()) {
            Text value;
            if (ReadDefaultValue(file.RecordKeyHandle(), "GroupName", value, 255))
                file.SetGroupName(value);
            if (ReadDefaultValue(file.RecordKeyHandle(), "PATH", value, 255))
                file.SetInstallationDirectory(value);
        }
    }

    if (const ScriptText* text = files.Open(path)) {
        for (const TableSection& table : kScriptTableSections)
            ReadLocalizedSection(file, *text, table.name, table.kind, &files);
    }
    size_t items = CountItems(file);
    if (items > 0)
        file.LinkEntries();
    file.RecordKeyHolder().Reset();
    return items;
}

void ReadAppSectionFrom(SetupScript& root, const ScriptText& text, ScriptTextSource& files,
                        const Text* languageSuffix = nullptr)
{
    AppSectionHooks hooks;
    hooks.expandFolder = [](const Text& folder, Text& expanded) { return ExpandFolderName(folder, expanded); };
    hooks.includeScript = [&root, &files](const Text& fileName) {
        // An included script adds its tables and items to the first file.
        if (ScriptFile* first = root.FirstScriptFile())
            LoadScriptFileFrom(*first, JoinPath(root.ScriptFolder(), fileName.view()), nullptr, files);
    };
    SectionReadOptions options = OptionsFor(root, &files);
    options.followIncludes = false;  // "*include" is a key of this section
    if (languageSuffix != nullptr)
        options.languageSuffix = *languageSuffix;
    SectionReader reader(options, [&](std::string_view line, const ScriptText&) {
        ReadAppLine(line, root.Settings(), root.GroupNameSetting(), hooks);
    });
    reader.ReadLocalizedSection(text, "App");
}

}  // namespace

void ReadScriptSection(ScriptFile& file, const ScriptText& text, std::string_view name, int kind,
                       ScriptTextSource* files)
{
    ReadTableSection(file, text, name, kind, files, false);
}

void ReadLocalizedSection(ScriptFile& file, const ScriptText& text, std::string_view name, int kind,
                          ScriptTextSource* files)
{
    ReadTableSection(file, text, name, kind, files, true);
}

void ReadAppSection(SetupScript& root, const ScriptText& text, ScriptTextSource* files)
{
    MappedScriptTexts own;
    ReadAppSectionFrom(root, text, files != nullptr ? *files : own);
}

size_t LoadScriptFile(ScriptFile& file, const Text& path, const Text* recordKey)
{
    MappedScriptTexts files;
    return LoadScriptFileFrom(file, path, recordKey, files);
}

size_t LoadSetupScript(SetupScript& root, const Text& name, bool install, const CheckedRecords* checked)
{
    root.SetLoadedFrom(name);
    MappedScriptTexts files;
    if (install) {
        ScriptFile& file = static_cast<ScriptFile&>(root.AppendChild(std::make_unique<ScriptFile>()));
        LoadScriptFileFrom(file, name, nullptr, files);
        if (const ScriptText* text = files.Open(name))
            ReadAppSectionFrom(root, *text, files);
        // A file that declares no item is of no use (an included script may
        // have given the first file its items only now).
        for (size_t i = root.ChildCount(); i-- > 0;) {
            if (root.ChildAt(i).Kind() == kKindScriptFile && root.ChildAt(i).ChildCount() == 0)
                root.TakeChild(i);
        }
        return root.Count(kKindScriptFile);
    }

    RegistryKey uninstallKey = OpenUninstallIndexKey(name, false);
    if (!uninstallKey)
        return 0;
    // INFNAME99 is examined too: a registration takes that name when the
    // first 99 are held by other records.
    for (int slot = 0; slot < kRecordSlots; ++slot) {
        Text slotName = RecordSlotName(slot);
        Text path;
        if (!ReadDefaultValue(uninstallKey.Get(), slotName, path, 255) || path.IsEmpty())
            continue;
        if (checked != nullptr && !checked->MayLoad(slot))
            continue;
        bool first = root.FirstScriptFile() == nullptr;
        ScriptFile& file = static_cast<ScriptFile&>(root.AppendChild(std::make_unique<ScriptFile>()));
        // A record's tables are relative to the folder it lies in.
        file.SetScriptFolder(FolderOf(path));
        // Its sections carry the language suffix of the system that wrote
        // it, which need not be this system's.
        Text recordSuffix;
        const ScriptText* recordText = files.Open(path);
        if (recordText != nullptr && RecordLanguageSuffix(recordText->Content(), recordSuffix))
            file.SetOwnLanguageSuffix(recordSuffix);
        Text recordKey = JoinPath(name, slotName.view());
        if (LoadScriptFileFrom(file, path, &recordKey, files) == 0) {
            root.TakeChild(root.ChildCount() - 1);
            continue;
        }
        if (first && recordText != nullptr)
            ReadAppSectionFrom(root, *recordText, files, file.OwnLanguageSuffix());
    }
    return root.Count(kKindScriptFile);
}

}  // namespace quorvex
