/*
 * Reads an install item's sections into its settings and one entry list, turning each CopyFolder
 * line into one file entry per file found on disk, and binds those entries to the item's disk,
 * source and destination directories through a small adapter. A single table maps tree node kinds
 * to entry sections and, for walked kinds, to phases; node counts, phase lookup and the uninstall
 * record writer all go through it. The free functions walk the tree once per call to sum the
 * selected items' space, weigh that against a drive's free space, and find a tablet driver item
 * that conflicts with a given one.
 */
#include "script/install_item.h"

#include <memory>
#include <vector>

#include "base/disk_space.h"
#include "base/handles.h"
#include "base/tablet_kind.h"
#include "base/registry.h"
#include "script/script_text.h"
#include "script/section_reader.h"

namespace quorvex {

void InstallItem::ReadItemSections(const ScriptText& text, HKEY statusKey, ScriptTextSource* files)
{
    // Settings return to their defaults before any key is read, so keys absent from this text keep
    // the default values, not those of an earlier read.
    settings_ = ItemSettings();
    installedBefore_ = false;
    bool uninstallMode = statusKey != nullptr;

    SectionReadOptions options;
    options.scriptFolder = ScriptFolder();
    options.files = files;
    options.localizedFileIncludes = false;  // item sections have no language forms
    // The item's own section holds its keys; every other section one kind
    // of entry. The reading order is the order of the entry list.
    EntrySection current = EntrySection::kFiles;
    // Null means lines go to the item's own key section. Otherwise it points at `current`, which
    // holds the entry section being read. The lambda captures it by reference, so each ReadSection
    // call uses the value set just before it.
    const EntrySection* reading = nullptr;
    SectionReader reader(options, [&](std::string_view line, const ScriptText&) {
        if (reading == nullptr)
            ReadItemKeyLine(line, settings_);
        else
            ReadContentLine(*reading, line, uninstallMode);
    });
    for (const ItemSection& section : ItemSectionsInReadingOrder(declaration_)) {
        // A root-kind section, or a kind the table lacks, is read as item keys. Otherwise
        // SectionOfKind has just written the section into `current`.
        reading = section.kind != kKindRoot && SectionOfKind(section.kind, current) ? &current : nullptr;
        reader.ReadSection(text, section.name.view());
    }

    // Only in uninstall mode: the item counts as installed before when its registration name's
    // default value can be read under the slot key.
    if (statusKey != nullptr) {
        Text status;
        installedBefore_ = ReadDefaultValue(statusKey, RegistrationName(), status, 256);
    }
}

void InstallItem::ReadContentLine(EntrySection section, std::string_view line, bool uninstallMode)
{
    std::string_view value;
    // CopyFolder lines are recognised only in the file section; there they are replaced by the
    // files they match and are never stored themselves.
    if (section == EntrySection::kFiles && IsCopyFolderLine(line, value))
        ExpandCopyFolder(value, uninstallMode);
    else
        entries_.Append(MakeItemEntry(section, line));
}

void InstallItem::ExpandCopyFolder(std::string_view value, bool uninstallMode)
{
    CopyFolderValue copyFolder;
    if (!ParseCopyFolderValue(value, copyFolder))
        return;
    // Items are read before the directory paths are prepared: the entries'
    // paths are still their texts here.
    const DirectoryEntry* directory = nullptr;
    Text base;
    // Removal lists the installed copy, found through the destination directory number.
    // Installation lists the source, found through the source directory number beneath the script
    // folder.
    if (uninstallMode) {
        directory = DestinationDirectory(copyFolder.destinationDirectoryNumber);
        base = InstallationDirectory();
    } else {
        directory = SourceDirectory(copyFolder.sourceDirectoryNumber);
        base = ScriptFolder();
    }
    // An unknown directory number, a missing folder or an empty search each drop the line without
    // an entry.
    if (directory == nullptr)
        return;
    Text folder = JoinPath(base, directory->path.view());

    if (!FolderExists(folder))
        return;
    WIN32_FIND_DATAA found;
    FindHandle search(FindFirstFileA(JoinPath(folder, copyFolder.pattern.view()).c_str(), &found));
    if (!search.IsValid())
        return;
    do {
        // Subfolders are skipped, so the expansion is not recursive. Example: pattern "*.dll"
        // matching a.dll and b.dll yields two file entries that share the disk number, both
        // directory numbers and the rest of the line.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        Text line = CopyFolderFileLine(found.cFileName, copyFolder.diskNumber, copyFolder.sourceDirectoryNumber,
                                       copyFolder.destinationDirectoryNumber, copyFolder.rest.view());
        entries_.Append(MakeItemEntry(EntrySection::kFiles, line.view()));
    } while (FindNextFileA(search.Get(), &found));
}

namespace {

// The item's view of its script file's tables and of its own files, as its
// entries bind to them.
class ItemTables : public EntryTables {
public:
    explicit ItemTables(InstallItem& item) : item_(item) {}
    const DirectoryEntry* DiskEntry(int32_t number) override { return item_.Disk(number); }
    const DirectoryEntry* SourceEntry(int32_t number) override { return item_.SourceDirectory(number); }
    const DirectoryEntry* DestinationEntry(int32_t number) override { return item_.DestinationDirectory(number); }
    FileEntry* OwnFile(std::string_view name) override { return item_.FindOwnFile(name); }

private:
    InstallItem& item_;
};

// The tree's entry kinds: the section each counts and, for the kinds the
// sequences walk, the phase it stands for.
const struct {
    int kind;
    EntrySection section;
    bool walked;
    EntryPhase phase;
} kEntryKinds[] = {
    {kKindFileEntry, EntrySection::kFiles, true, EntryPhase::kFiles},
    {kKindRemoveOnlyFileEntry, EntrySection::kRemoveOnlyFiles, false, EntryPhase::kFiles},
    {kKindReservedFileEntry, EntrySection::kReservedFiles, false, EntryPhase::kFiles},
    {kKindShortcutEntry, EntrySection::kShortcuts, true, EntryPhase::kShortcuts},
    {kKindIniEntry, EntrySection::kIni, true, EntryPhase::kIni},
    {kKindRegistryEntry, EntrySection::kRegistry, true, EntryPhase::kRegistry},
    {kKindRegistryEntryB, EntrySection::kRegistry, true, EntryPhase::kRegistry},
};

}  // namespace

bool InstallItem::SectionOfKind(int kind, EntrySection& section)
{
    for (const auto& each : kEntryKinds) {
        if (each.kind == kind) {
            section = each.section;
            return true;
        }
    }
    return false;
}

bool InstallItem::PhaseOfKind(int kind, EntryPhase& phase)
{
    for (const auto& each : kEntryKinds) {
        if (each.kind == kind && each.walked) {
            phase = each.phase;
            return true;
        }
    }
    return false;
}

void InstallItem::LinkEntries()
{
    ItemTables tables(*this);
    for (ItemEntry& entry : entries_)
        entry.Bind(tables);
}

void InstallItem::ApplyTabletKind(TabletItemLock lock, quorvex::TabletKind kind, TabletKindOrigin origin)
{
    // Example: unlocked with kind 0 gives selectable and not selected. A kind equal to the item's
    // kind, from kFoundOrNamed, gives both. The same kind with kExplicit gives only selectable. A
    // locked item is never selectable.
    settings_.selectable = lock == TabletItemLock::kUnlocked && (kind == 0 || kind == settings_.tabletKind);
    settings_.selected = kind != 0 && kind == settings_.tabletKind && origin == TabletKindOrigin::kFoundOrNamed;
}

size_t InstallItem::Count(int kind) const
{
    EntrySection section;
    // Kinds outside the table fall back to the base node's count.
    if (!SectionOfKind(kind, section))
        return ScriptNode::Count(kind);
    // An unselected item's entries are invisible to every install and
    // uninstall step.
    if (!settings_.selected)
        return 0;
    size_t count = 0;
    for (const ItemEntry& entry : entries_)
        count += entry.Section() == section ? 1 : 0;
    return count;
}

bool InstallItem::RestartAfterInstall() const
{
    return settings_.selected && settings_.restartAfterInstall;
}

bool InstallItem::RestartAfterRemoval() const
{
    return settings_.selected && settings_.restartAfterRemoval;
}

bool InstallItem::NothingRemains() const
{
    // True unless the item was installed before and is now unselected.
    return !(installedBefore_ && !settings_.selected);
}

bool InstallItem::RecordsPhase(EntryPhase phase) const
{
    for (const ItemEntry& entry : entries_) {
        if (entry.Phase() == phase && entry.Recorded())
            return true;
    }
    return false;
}

ItemDeclaration InstallItem::RecordDeclaration() const
{
    // Each flag tells RecordDeclaration whether the record keeps that section's name.
    RecordedSections written;
    written.files = RecordsPhase(EntryPhase::kFiles);
    written.shortcuts = RecordsPhase(EntryPhase::kShortcuts);
    written.ini = RecordsPhase(EntryPhase::kIni);
    written.registry = RecordsPhase(EntryPhase::kRegistry);
    return quorvex::RecordDeclaration(declaration_, written);
}

void InstallItem::WriteItemRecord(LineSink& sink)
{
    // The record lists the entries whatever the selection; the selection
    // itself is not written.
    const ItemDeclaration names = RecordDeclaration();
    WriteItemSectionRecord(sink, names.itemSection, settings_);
    const struct {
        EntryPhase phase;
        const Text& name;
    } sections[] = {
        {EntryPhase::kFiles, names.fileSection},
        {EntryPhase::kShortcuts, names.shortcutSection},
        {EntryPhase::kIni, names.iniSection},
        {EntryPhase::kRegistry, names.registrySectionB},
    };
    for (const auto& section : sections) {
        // Sections with no recorded entry get no header, so the record holds no empty sections.
        if (!RecordsPhase(section.phase))
            continue;
        sink.Line((Text("[") + section.name + "]").view());
        for (const ItemEntry& entry : entries_) {
            if (entry.Phase() != section.phase || !entry.Recorded())
                continue;
            Text line = entry.RecordLine();
            if (!line.IsEmpty())
                sink.Line(line.view());
        }
        // An empty line ends each written section.
        sink.Line("");
    }
}

void ForEachItem(ScriptNode& tree, const std::function<void(InstallItem&)>& visit)
{
    struct Items : NodeVisitor {
        // Holds a reference, which stays valid because it is only used during the Accept call
        // below.
        const std::function<void(InstallItem&)>& visit;
        explicit Items(const std::function<void(InstallItem&)>& v) : visit(v) {}
        void VisitItem(InstallItem& item) override { visit(item); }
    } items(visit);
    tree.Accept(items);
}

int64_t TotalSpaceNeeded(ScriptNode& tree)
{
    int64_t total = 0;
    ForEachItem(tree, [&](InstallItem& item) {
        if (item.Selected())
            total += item.SpaceNeeded();
    });
    return total;
}

SpaceCheck WeighSpace(ScriptNode& tree, const Text& folder)
{
    SpaceCheck check;
    check.neededKilobytes = TotalSpaceNeeded(tree);
    // An empty folder or a failed query leaves the free space unknown and reported as 0.
    check.free.known = !folder.IsEmpty() && FreeKilobytes(folder, check.free.kilobytes);
    if (!check.free.known)
        check.free.kilobytes = 0;
    return check;
}

InstallItem* ConflictingTabletItem(ScriptNode& tree, size_t index)
{
    std::vector<InstallItem*> items;
    std::vector<TabletRow> rows;
    // Both vectors are filled in the same walk, so a row index returned by DriverRowThatGivesWay
    // is also the index of its item. A negative result means no conflict.
    ForEachItem(tree, [&](InstallItem& each) {
        items.push_back(&each);
        rows.push_back(TabletRow{each.Selected(), each.TabletKind()});
    });
    const int givesWay = DriverRowThatGivesWay(rows, index);
    return givesWay < 0 ? nullptr : items[static_cast<size_t>(givesWay)];
}

}  // namespace quorvex
