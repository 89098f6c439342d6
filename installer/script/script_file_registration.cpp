// The uninstall registration of a script file: its record file in the
// installation directory, the record slot under the product's uninstall key
// and the items' status entries below it; and their removal.
#include "script/script_file.h"

#include "base/files.h"
#include "base/run_log.h"
#include "base/registry.h"
#include "base/sha256.h"
#include "script/record_files.h"
#include "script/run_journal.h"
#include "script/script_loader.h"
#include "script/uninstall_index.h"

namespace quorvex {

namespace {

// The record's content, then "[End]", with the digest of those bytes. The
// digest is taken of what was meant to be written, never read back from
// the folder, where another user may change the file meanwhile.
bool WriteRecordFile(ScriptFile& file, const Text& path, Text& digest)
{
    StringLineSink sink;
    file.WriteRecord(sink);
    sink.Line("[End]");
    digest = Text(Sha256Hex(sink.Content()));
    return WriteFileContent(path, sink.Content());
}

struct ChosenSlot {
    int index = -1;
    Text path;  // the record file the slot names
};

// The first slot that is free, names a record file that is gone (the new
// record takes over its name when that name is one of ours), or names a
// record with the same bytes (the existing file is kept). A slot holding
// another record is never taken: that record would become unremovable.
ChosenSlot ChooseSlot(HKEY uninstallKey, const Text& newRecord, const Text& recordFolder)
{
    for (int slot = 0; slot < kRecordSlots; ++slot) {
        Text held;
        if (!ReadDefaultValue(uninstallKey, RecordSlotName(slot), held, 255) || held.IsEmpty())
            return ChosenSlot{slot, newRecord};
        Text heldPath = RecordFilePath(held, WindowsFolder());
        if (!FilePresent(heldPath)) {
            if (IsOwnRecordFile(heldPath, recordFolder) && MoveFileA(newRecord.c_str(), heldPath.c_str()))
                return ChosenSlot{slot, heldPath};
            return ChosenSlot{slot, newRecord};
        }
        if (FilesHaveSameBytes(heldPath, newRecord)) {
            DeleteFileForced(newRecord);
            return ChosenSlot{slot, heldPath};
        }
    }
    return ChosenSlot{};
}

}  // namespace

Text ScriptFile::RecordFolder() const
{
    Text directory = InstallationDirectory();
    return directory.IsEmpty() ? WindowsFolder() : directory;
}

bool ScriptFile::WriteRegistration(HKEY uninstallKey)
{
    Text folder = RecordFolder();
    Text record = RunJournal(*this)->MakeScratchFile(folder);
    if (record.IsEmpty()) {
        LogEvent(Text("uninstall record: no file can be made in ") + folder + ": " + LastErrorText());
        return false;
    }
    // A record that is not whole would remove only part of the installation.
    Text digest;
    if (!WriteRecordFile(*this, record, digest)) {
        LogEvent(Text("uninstall record ") + record + ": could not be written whole");
        DeleteFileForced(record);
        return false;
    }
    ChosenSlot slot = ChooseSlot(uninstallKey, record, folder);
    if (slot.index < 0) {
        LogEvent("uninstall record: every record slot is held by another record");
        DeleteFileForced(record);
        return false;
    }
    RegistryKey slotKey = OpenRegistryKey(uninstallKey, RecordSlotName(slot.index), true);
    // The slot keeps the record's digest, whether it names the new record
    // or an identical one kept from an earlier installation. A slot without
    // one would be read unchecked, as a record from before digests were
    // kept: then the record counts as not registered.
    bool written = slotKey && WriteDefaultValue(slotKey.Get(), Text(), slot.path) &&
                   WriteStringValue(slotKey.Get(), kRecordDigestValue, digest) &&
                   WriteDefaultValue(slotKey.Get(), Text("PATH"), InstallationDirectory()) &&
                   WriteDefaultValue(slotKey.Get(), Text("GroupName"), GroupName());
    written = written && ScriptNode::WriteRegistration(slotKey.Get());
    LogEvent(Text("uninstall record ") + slot.path + " in slot " + RecordSlotName(slot.index) +
             (written ? ": registered" : ": could not be registered"));
    return written;
}

void ScriptFile::RemoveRegistration(HKEY)
{
    if (RecordKey().IsEmpty())
        return;
    RegistryKey recordKey = OpenUninstallIndexKey(RecordKey(), false);
    if (!recordKey)
        return;
    ScriptNode::RemoveRegistration(recordKey.Get());
    if (!NothingRemains())
        return;
    Text held;
    if (ReadDefaultValue(recordKey.Get(), Text(), held, 255) && !held.IsEmpty()) {
        // Only a record file this installer made is deleted: the value may
        // have been changed to name any file.
        Text path = RecordFilePath(held, WindowsFolder());
        if (IsOwnRecordFile(path, RecordFolder()))
            DeleteFileForced(path);
    }
    recordKey.Reset();
    DeleteUninstallIndexKey(RecordKey());
    LogEvent(Text("uninstall record slot ") + RecordKey() + ": removed");
}

}  // namespace quorvex
