#pragma once
// One selectable component of the software, declared by a SetupApps line and
// described by its own sections: its keys and its file, shortcut, INI and
// registry entries, which it owns.

#include <windows.h>

#include <cstdint>
#include <functional>

#include "base/owning_array.h"
#include "base/text.h"
#include "ops/action_commands.h"
#include "ops/item_entry.h"
#include "script/item_declaration.h"
#include "script/item_settings.h"
#include "script/script_node.h"
#include "script/space_rule.h"

namespace quorvex {

class ScriptText;
class ScriptTextSource;

// Whether the user may still change the selection of the tablet items after
// the preselection: not when detection was switched off, so that the kind
// the command line names holds.
enum class TabletItemLock { kUnlocked, kLocked };

// Where the kind applied to the tablet items comes from: detection or the
// command line (the items of that kind are preselected), or a caller that
// names it explicitly (they only become selectable).
enum class TabletKindOrigin { kFoundOrNamed, kExplicit };

class InstallItem : public ScriptNode {
public:
    explicit InstallItem(const ItemDeclaration& declaration) : ScriptNode(kKindItem), declaration_(declaration) {}

    const ItemDeclaration& Declaration() const { return declaration_; }
    const Text& DisplayName() const { return declaration_.displayName; }
    Text RegistrationName() const { return declaration_.RegistrationName(); }

    const ItemSettings& Settings() const { return settings_; }
    bool Selected() const { return settings_.selected; }
    void SetSelected(bool selected) { settings_.selected = selected; }
    bool Selectable() const { return settings_.selectable; }
    void SetSelectable(bool selectable) { settings_.selectable = selectable; }
    bool InstalledBefore() const { return installedBefore_; }
    int32_t SpaceNeeded() const { return settings_.spaceNeeded; }
    quorvex::TabletKind TabletKind() const { return settings_.tabletKind; }

    // The entries of every kind in one list, in the order of their sections,
    // whatever the selection (the counts of the tree show an unselected
    // item's entries as none).
    OwningArray<ItemEntry>& Entries() { return entries_; }
    // The line structs of one section.
    EntryLines<FileEntry> FileEntries() { return FileLinesOf(entries_, EntrySection::kFiles); }
    EntryLines<FileEntry> RemoveOnlyFileEntries() { return FileLinesOf(entries_, EntrySection::kRemoveOnlyFiles); }
    EntryLines<FileEntry> ReservedFileEntries() { return FileLinesOf(entries_, EntrySection::kReservedFiles); }
    EntryLines<ShortcutEntry> ShortcutEntries() { return ShortcutLinesOf(entries_); }
    EntryLines<IniEntry> IniEntries() { return IniLinesOf(entries_); }
    EntryLines<RegistryEntry> RegistryEntries() { return RegistryLinesOf(entries_); }

    // Sets every setting to its default and reads the item's sections from
    // the text its declaration stands in: item section, file, remove-only
    // file, shortcut, INI, reserved file, registry A and registry B. Files
    // named by "*include" lines come through `files`. With a status key (the
    // uninstall record's slot key, uninstall mode) an item registered there
    // counts as installed before, and CopyFolder lines list the installed
    // folder instead of the source folder.
    void ReadItemSections(const ScriptText& text, HKEY statusKey, ScriptTextSource* files);

    // Binds the entries to the tables of the script file: file entries to
    // their disk, source and destination, shortcuts to the item's file of
    // their target name, INI and registry entries to their directory.
    void LinkEntries();

    // selectable := not locked and (kind 0 or kind = the item's kind);
    // selected := kind not 0, kind = the item's kind and the kind not
    // explicit.
    void ApplyTabletKind(TabletItemLock lock, quorvex::TabletKind kind, TabletKindOrigin origin);

    size_t Count(int kind) const override;
    bool RestartAfterInstall() const override;
    bool RestartAfterRemoval() const override;
    // False when the item was installed before and is not selected (for
    // removal): then it stays installed.
    bool NothingRemains() const override;
    // The declaration line's names as the uninstall record writes them.
    ItemDeclaration RecordDeclaration() const;
    // The item's sections of the uninstall record.
    void WriteRecord(LineSink& sink) override { WriteItemRecord(sink); }
    void WriteItemRecord(LineSink& sink);

    // Installing: the programs to run before. Removing: library
    // unregistration, then the programs to run before.
    void BeforeActions(int runMode) override;
    // Installing: library registration, then the programs to run after.
    // Removing: the programs to run after.
    void AfterActions(int runMode) override;
    // The item's installation status under the record's slot key.
    bool WriteRegistration(HKEY statusKey) override;
    // Stale driver INF copies (when asked for), then the status record.
    void RemoveRegistration(HKEY statusKey) override;
    // Stops the tablet software's client program before driver files go.
    void PrepareDevice();

    // The item's own file entry of that destination name: programs,
    // libraries and shortcut targets are found only among them (not among
    // the remove-only or reserved files).
    FileEntry* FindOwnFile(std::string_view name);

protected:
    void VisitThis(NodeVisitor& visitor) override { visitor.VisitItem(*this); }

    // The content phases of a selected item: files, shortcuts, INI entries
    // and registry entries; an unselected item has nothing to do.
    bool InstallContent(int kind, RunProgress& progress) override;
    bool RemoveContent(int kind, RunProgress& progress) override;

private:
    bool UsesCommonProgramGroup() const;
    // The entry section a tree kind counts; the phase a walked kind stands
    // for. False for other kinds.
    static bool SectionOfKind(int kind, EntrySection& section);
    static bool PhaseOfKind(int kind, EntryPhase& phase);
    // One phase of the entry walk at installation or removal.
    bool RunPhase(int kind, ActionWay way, RunProgress& progress);
    // Whether the record lists any entry of that phase.
    bool RecordsPhase(EntryPhase phase) const;
    // Where a program is run from: the folder its file was copied to in
    // this run, or its destination folder.
    enum class RunFrom { kDestinationFolder, kInstalledFolder };
    void RunPrograms(const ProgramSlot (&slots)[kItemSlots], ActionWay way, RunFrom from);
    void RegisterLibraries(LibraryStep step);

    void ReadContentLine(EntrySection section, std::string_view line, bool uninstallMode);
    void ExpandCopyFolder(std::string_view value, bool uninstallMode);

    ItemDeclaration declaration_;
    ItemSettings settings_;
    bool installedBefore_ = false;
    OwningArray<ItemEntry> entries_;  // registry sections A and B alike
};

// Calls `visit` for every install item of the tree, in tree order, in one
// walk.
void ForEachItem(ScriptNode& tree, const std::function<void(InstallItem&)>& visit);

// The sum of the space needed by the selected items, in kilobytes.
int64_t TotalSpaceNeeded(ScriptNode& tree);

// The selected items' need weighed against the free space of the drive
// that `folder` lies on (HasRoom tells whether it is enough).
SpaceCheck WeighSpace(ScriptNode& tree, const Text& folder);

// When the index-th item is selected and is a tablet driver (kind 1 or 2):
// the first other selected tablet driver of the other kind; else null.
InstallItem* ConflictingTabletItem(ScriptNode& tree, size_t index);

}  // namespace quorvex
