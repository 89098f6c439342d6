#pragma once
// One loaded script file or uninstall record file: its disk and directory
// tables, and the install items it declares as children.

#include "base/handles.h"
#include "base/owning_array.h"
#include "base/text.h"
#include "base/directory_entry.h"
#include "script/script_node.h"

namespace quorvex {

class ScriptFile : public ScriptNode {
public:
    ScriptFile() : ScriptNode(kKindScriptFile) {}

    // The uninstall record's key in the uninstall index (uninstall mode),
    // else empty.
    const Text& RecordKey() const { return recordKey_; }
    void SetRecordKey(const Text& key) { recordKey_ = key; }
    // The open record key while the file is being read; null otherwise. Items
    // read their installation status from it.
    HKEY RecordKeyHandle() const { return recordKeyHandle_.Get(); }
    RegistryKey& RecordKeyHolder() { return recordKeyHandle_; }

    // The language suffix the file's sections are read with when it differs
    // from the tree's: an uninstall record keeps the one it was written
    // with. Null: the tree's.
    const Text* OwnLanguageSuffix() const { return hasOwnLanguageSuffix_ ? &ownLanguageSuffix_ : nullptr; }
    void SetOwnLanguageSuffix(const Text& suffix)
    {
        ownLanguageSuffix_ = suffix;
        hasOwnLanguageSuffix_ = true;
    }

    OwningArray<DirectoryEntry>& Disks() { return disks_; }
    OwningArray<DirectoryEntry>& SourceDirectories() { return sourceDirectories_; }
    OwningArray<DirectoryEntry>& DestinationDirectories() { return destinationDirectories_; }
    const OwningArray<DirectoryEntry>& Disks() const { return disks_; }
    const OwningArray<DirectoryEntry>& SourceDirectories() const { return sourceDirectories_; }
    const OwningArray<DirectoryEntry>& DestinationDirectories() const { return destinationDirectories_; }
    // The table of kind 4, 5 or 6; null for any other kind.
    OwningArray<DirectoryEntry>* Table(int kind);
    const OwningArray<DirectoryEntry>* Table(int kind) const;

    // The first disk entry with that number, or null.
    DirectoryEntry* Disk(int32_t number) override;

    // Binds the entries of the items to the table entries their numbers
    // name (after loading, when there are items).
    void LinkEntries();

    size_t Count(int kind) const override;
    DirectoryEntry* SourceDirectory(int32_t number) override;
    // A negative number -n names source directory n.
    DirectoryEntry* DestinationDirectory(int32_t number) override;
    void Resolve() override;
    [[nodiscard]] bool PrepareDirectories() override;
    // The root's App section, the table sections, then every item's own
    // sections.
    void WriteRecord(LineSink& sink) override;

    // Writes the file's uninstall record into its record folder and
    // registers it in a slot of the open uninstall key, with the items'
    // status entries. False when the record could not be written whole or
    // no slot is free: then nothing of it is registered.
    [[nodiscard]] bool WriteRegistration(HKEY uninstallKey) override;
    // Clears the items' status entries under the file's own record key and,
    // when nothing of the file remains installed, its record file and key.
    // The argument is not used: the file knows its key.
    void RemoveRegistration(HKEY unused) override;

    // Where the file's record lies: its installation directory, else the
    // Windows folder.
    Text RecordFolder() const;

protected:
    void VisitThis(NodeVisitor& visitor) override { visitor.VisitScriptFile(*this); }

private:
    Text recordKey_;
    Text ownLanguageSuffix_;
    bool hasOwnLanguageSuffix_ = false;
    RegistryKey recordKeyHandle_;
    OwningArray<DirectoryEntry> disks_;
    OwningArray<DirectoryEntry> sourceDirectories_;
    OwningArray<DirectoryEntry> destinationDirectories_;
};

// The first entry of the table with that number, or null.
DirectoryEntry* FindDirectoryEntry(OwningArray<DirectoryEntry>& table, int32_t number);

}  // namespace quorvex
