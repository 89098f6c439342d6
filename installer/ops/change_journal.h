#pragma once
// The change journal of an installation (ops/change_journal_line.h): every
// change the run makes from its folders on is noted before it is made, each
// line handed to the system at once (and to the disk, before any change to
// what was there before), so that a run that dies leaves every change it
// began in the journal and the next run can take them back.
// The run owns its journal and hands it to the operations that change
// things. A journal that is not open notes nothing: a run without one
// (a removal, a tool, a test of one operation) passes a closed journal.

#include <windows.h>

#include <set>
#include <string>

#include "base/handles.h"
#include "base/text.h"
#include "ops/change_journal_line.h"

namespace quorvex {

// How a file the run changes is changed, which decides how its backup is
// made.
enum class FileChange {
    // Written over where it is (the profile functions, a shortcut saved
    // again, a copy over it): the backup must be a copy of its bytes.
    kEditedInPlace,
    // Deleted and another file renamed to its name (the platform's
    // version-checked installation does so): the backup can be a second
    // name of the same file, which costs no copy. Where the file system
    // has no such names, it is copied.
    kReplacedWhole,
};

class ChangeJournal {
public:
    ChangeJournal() = default;
    ChangeJournal(const ChangeJournal&) = delete;
    ChangeJournal& operator=(const ChangeJournal&) = delete;

    // Where the journal of a product lives (JournalPathFor).
    static Text PathFor(const Text& productName);

    // Starts the journal of a product's run: a journal that an earlier run
    // left (it died) is taken back first. False (logged) when no journal
    // could be made: the run is not to change anything then.
    bool Begin(const Text& productName);
    // Starts a new journal at `path` (replacing a file there) with its
    // header. False when it cannot be made.
    [[nodiscard]] bool Open(const Text& path);
    bool IsOpen() const { return file_.IsValid(); }
    // The journal's file; empty when none is open.
    const Text& Path() const { return path_; }

    // The run ended well: its changes stay, the backups and the journal go.
    void Keep();
    // The run failed or was cancelled: its changes are taken back, newest
    // first. True when something was taken back.
    bool TakeBack();

    // Whether a line could not be written (a full disk, a failing medium):
    // from then on every note fails, and the run is to stop and take back
    // what it did.
    bool Broken() const { return broken_; }
    // Whether a change was noted since the journal was opened.
    bool HasChanges() const { return changes_ > 0; }

    // Notes one change, before it is made. Every note is true when the
    // journal is not open, and false when its line could not be written:
    // the change is then not to be made.
    [[nodiscard]] bool Note(const JournalRecord& record);
    [[nodiscard]] bool NotePath(JournalKind kind, const Text& path);
    [[nodiscard]] bool NoteRestart(const Text& target, const Text& temporary);
    // The key's value as it is now, read from the file (none when absent),
    // after the file or the section when the write is about to make it.
    [[nodiscard]] bool NoteIniValue(const Text& file, const Text& section, const Text& key);
    // Notes each key of `path` below `root` that is not there yet (they are
    // about to be made), from the outermost in.
    [[nodiscard]] bool NoteRegistryKeys(HKEY root, const Text& path);
    // The value as it is now (none when absent).
    [[nodiscard]] bool NoteRegistryValue(HKEY root, const Text& keyPath, const char* valueName);
    // Notes the registry key `path` below `root` with everything it holds,
    // so that taking the journal back leaves it as it is now: made by the
    // run when it is not there (each missing key from the outermost in),
    // else every value of the key and of the keys below it, then the key
    // itself as one to take back whole. Keys that hold no value are not
    // made again.
    [[nodiscard]] bool NoteRegistryTree(HKEY root, const Text& path);

    // Keeps the file at `path` as a backup in its folder before it is
    // changed, under a new name beside it, so that putting it back is a
    // rename. The backup's name is noted before it is made (a run that dies
    // meanwhile leaves nothing the journal does not name) and the backup
    // itself once it is complete. Nothing when the journal is not open or
    // no file is there. False when the backup could not be made.
    [[nodiscard]] bool KeepBackupOf(const Text& path, FileChange change);
    // Before the file at `path` is written where it is or made: kept as a
    // backup (edited in place) when it is there, else noted as made, as a
    // line of `madeKind` (a file or a shortcut). False when the backup
    // could not be made.
    [[nodiscard]] bool NoteFileWrite(const Text& path, JournalKind madeKind);

    // The file operations that make something new, each noting it: a folder
    // with its missing parents (the last one as `kind`, a folder or a
    // program group: one line each), a copy that makes its destination only
    // where none is there (see CopyFileExpanded), a scratch file. Each
    // fails, making nothing, when its line cannot be written.
    [[nodiscard]] bool MakeFolderTree(const Text& path, JournalKind kind = JournalKind::kFolder);
    long CopyToNewFile(const Text& source, const Text& destination);
    Text MakeScratchFile(const Text& folder);

private:
    bool WriteText(std::string_view text);
    bool Flush(JournalKind kind);
    bool NotePathPair(JournalKind kind, const Text& path, const Text& second);
    bool NoteKeyValues(JournalRoot journalRoot, HKEY root, const Text& path);
    void Close();

    UniqueHandle file_;
    Text path_;
    unsigned backups_ = 0;
    DWORD lastFlush_ = 0;  // tick count
    bool broken_ = false;
    unsigned changes_ = 0;
    // The INI files kept whole in this journal (LowerCaseKey).
    std::set<std::string> iniFilesKept_;
};

}  // namespace quorvex
