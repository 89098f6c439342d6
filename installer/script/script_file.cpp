/*
 * Holds one loaded file's disk, source and destination directory tables, answers the items' number
 * lookups from them, and leaves the rest of the tree to ScriptNode. After loading, LinkEntries
 * binds the items to table entries. Resolve must run before PrepareDirectories, which creates only
 * entries with a path. WriteRecord writes the tables and items back out as an uninstall record.
 */
#include "script/script_file.h"

#include <vector>

#include "base/files.h"
#include "ops/directory_path.h"
#include "ops/folder_macros.h"
#include "ops/platform_folders.h"
#include "script/install_item.h"
#include "script/run_journal.h"
#include "script/setup_script.h"
#include "script/table_section.h"

namespace quorvex {

DirectoryEntry* FindDirectoryEntry(OwningArray<DirectoryEntry>& table, int32_t number)
{
    // The first entry of a number wins; later duplicates are never used.
    for (DirectoryEntry& entry : table) {
        if (entry.number == number)
            return &entry;
    }
    return nullptr;
}

OwningArray<DirectoryEntry>* ScriptFile::Table(int kind)
{
    switch (kind) {
    case kKindDisk:
        return &disks_;
    case kKindSourceDirectory:
        return &sourceDirectories_;
    case kKindDestinationDirectory:
        return &destinationDirectories_;
    default:
        return nullptr;
    }
}

const OwningArray<DirectoryEntry>* ScriptFile::Table(int kind) const
{
    // Reuses the non-const lookup; the table it finds is handed back only as const.
    return const_cast<ScriptFile*>(this)->Table(kind);
}

DirectoryEntry* ScriptFile::Disk(int32_t number)
{
    return FindDirectoryEntry(disks_, number);
}

void ScriptFile::LinkEntries()
{
    ForEachItem(*this, [](InstallItem& item) { item.LinkEntries(); });
}

size_t ScriptFile::Count(int kind) const
{
    // Table kinds answer with the table's size rather than a walk of the tree, so a root over two
    // files with 3 and 2 disks counts 5 for kind 4.
    if (const OwningArray<DirectoryEntry>* table = Table(kind))
        return table->Size();
    return ScriptNode::Count(kind);
}

DirectoryEntry* ScriptFile::SourceDirectory(int32_t number)
{
    return FindDirectoryEntry(sourceDirectories_, number);
}

DirectoryEntry* ScriptFile::DestinationDirectory(int32_t number)
{
    // For example, -3 looks up entry 3 of the source table; 0 and positive numbers stay in the
    // destination table.
    if (number < 0)
        return FindDirectoryEntry(sourceDirectories_, -number);
    return FindDirectoryEntry(destinationDirectories_, number);
}

void ScriptFile::Resolve()
{
    Text scriptFolder = ScriptFolder();
    PlatformFolders folders = CurrentPlatformFolders(scriptFolder);
    FolderNameExpander expand = [](const Text& text, Text& expanded) { return ExpandFolderName(text, expanded); };
    // Source entries resolve against the script folder and destination entries against the
    // installation directory, before the base passes Resolve on to the items.
    for (DirectoryEntry& entry : sourceDirectories_)
        entry.path = ResolveDirectoryText(entry.text, scriptFolder, folders, expand);
    Text installationDirectory = InstallationDirectory();
    for (DirectoryEntry& entry : destinationDirectories_)
        entry.path = ResolveDirectoryText(entry.text, installationDirectory, folders, expand);
    ScriptNode::Resolve();
}

bool ScriptFile::PrepareDirectories()
{
    RunJournal journal(*this);
    // An entry Resolve never gave a path is empty and skipped; the first folder tree that cannot
    // be made stops the run before the base makes the installation directory and the items'
    // folders.
    for (const DirectoryEntry& entry : destinationDirectories_) {
        // An empty path ("0") means the current folder: nothing to create.
        if (!entry.path.IsEmpty() && !journal->MakeFolderTree(entry.path))
            return false;
    }
    return ScriptNode::PrepareDirectories();
}

void ScriptFile::WriteRecord(LineSink& sink)
{
    Text suffix;
    // Without a root the App section is skipped and the table sections get an empty suffix.
    if (SetupScript* root = Root()) {
        root->WriteRecord(sink);
        suffix = root->LanguageSuffix();
    }

    std::vector<Text> declarations;
    ForEachItem(*this, [&](InstallItem& item) { declarations.push_back(FormatItemDeclaration(item.RecordDeclaration())); });
    WriteTableSection(sink, "SetupApps", suffix.view(), declarations);
    auto tableLines = [](const OwningArray<DirectoryEntry>& table) {
        std::vector<Text> lines;
        for (const DirectoryEntry& entry : table)
            lines.push_back(FormatDirectoryEntry(entry));
        return lines;
    };
    WriteTableSection(sink, "SrcDirs", suffix.view(), tableLines(sourceDirectories_));
    WriteTableSection(sink, "DstDirs", suffix.view(), tableLines(destinationDirectories_));
    WriteTableSection(sink, "Disks", suffix.view(), tableLines(disks_));

    ScriptNode::WriteRecord(sink);
}

}  // namespace quorvex
