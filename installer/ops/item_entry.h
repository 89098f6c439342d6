#pragma once
// The one interface of every entry kind of an install item (file, shortcut,
// INI, registry): binding to the script file's tables, the install and the
// removal step, the line in the uninstall record and a description. The item
// keeps one list of entries and walks it once per phase; the line structs
// (*_line.cpp) stay portable, the classes here adapt them to the interface.
// A new kind is one more class in item_entries.cpp and one line in
// MakeItemEntry.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/directory_entry.h"
#include "base/owning_array.h"
#include "base/text.h"
#include "ops/action_commands.h"
#include "ops/change_journal.h"
#include "ops/copy_engine.h"
#include "ops/file_entry.h"
#include "ops/phase_run.h"
#include "ops/ini_entry.h"
#include "ops/registry_entry.h"
#include "ops/shortcut_entry.h"

namespace quorvex {

// The section of an item an entry was read from.
enum class EntrySection { kFiles, kRemoveOnlyFiles, kReservedFiles, kShortcuts, kIni, kRegistry };

// The phases of the walk, in no particular order (the sequences choose it);
// an entry's phase is also the record section that lists it.
enum class EntryPhase { kFiles, kShortcuts, kIni, kRegistry };

// What a failed step means for its phase: files stop it at once (the run
// cannot go on without them), a shortcut fails it after the others were
// tried, an INI or registry entry leaves it as it is.
enum class FailureEffect { kPhaseGoesOn, kPhaseFails, kPhaseStops };

enum class EntryOutcome { kDone, kNothingToDo, kFailed };

struct EntryResult {
    EntryOutcome outcome = EntryOutcome::kDone;
    Text detail;  // what was decided or went wrong, in words

    static EntryResult Done(Text detail = Text()) { return {EntryOutcome::kDone, std::move(detail)}; }
    static EntryResult Nothing(Text detail = Text()) { return {EntryOutcome::kNothingToDo, std::move(detail)}; }
    static EntryResult Failed(Text detail = Text()) { return {EntryOutcome::kFailed, std::move(detail)}; }
};

// What an entry binds to: the tables of its script file and the item's own
// installed files (those of its file section, not the remove-only or
// reserved ones).
class EntryTables {
public:
    virtual ~EntryTables() = default;
    virtual const DirectoryEntry* DiskEntry(int32_t number) = 0;
    virtual const DirectoryEntry* SourceEntry(int32_t number) = 0;
    virtual const DirectoryEntry* DestinationEntry(int32_t number) = 0;
    virtual FileEntry* OwnFile(std::string_view destinationName) = 0;
};

// What the steps of one phase of one item need from the run: what every
// phase works with, and the item's own facts.
struct EntryRun : PhaseRun {
    EntryRun(RunProgress& runProgress, ChangeJournal& runJournal) : PhaseRun(runProgress, runJournal) {}

    Text groupName;
    bool commonGroup = false;
    // Set when the shortcut phase starts: the program group's folder, and
    // whether it is there (at removal).
    Text groupFolder;
    bool groupThere = false;
    // A removal that leaves parts of the product installed keeps the
    // installed copy of the installer: the uninstall shortcut, which stays
    // for those parts, starts it (and then takes it once nothing remains).
    bool keepInstallerProgram = false;
    // The installation's facts that registry data may name.
    RegistryRunWords runWords;
    // The temporary copy of a removal leaves the installed installer, which
    // runs until the copy ends it, to its own end (it goes then).
    bool installerProgramRuns = false;
};

class ItemEntry {
public:
    virtual ~ItemEntry() = default;
    virtual EntrySection Section() const = 0;
    virtual EntryPhase Phase() const = 0;
    virtual FailureEffect OnFailure() const = 0;
    virtual void Bind(EntryTables& tables) = 0;
    [[nodiscard]] virtual EntryResult Install(EntryRun& run) = 0;
    [[nodiscard]] virtual EntryResult Remove(EntryRun& run) = 0;
    // Whether the uninstall record lists the entry (in its phase's section),
    // and its line there; an empty line is left out.
    virtual bool Recorded() const = 0;
    virtual Text RecordLine() const = 0;
    // The entry as a log names it.
    virtual Text Description() const = 0;
};

// The entry of a line of that section. Never fails.
std::unique_ptr<ItemEntry> MakeItemEntry(EntrySection section, std::string_view line);

// Starts a phase (the shortcut phase finds or makes the program group
// first), then runs every entry of that phase in order, the way given. False when the phase failed or was
// cancelled.
[[nodiscard]] bool RunEntryPhase(EntryPhase phase, ActionWay way, OwningArray<ItemEntry>& entries, EntryRun& run);

// The line structs of one section, in order: a view into an item's entries
// for the callers that need the kind itself (programs and libraries are
// found among the files).
template <typename Line>
class EntryLines {
public:
    void Add(Line& line) { lines_.push_back(&line); }
    size_t Size() const { return lines_.size(); }
    bool IsEmpty() const { return lines_.empty(); }
    Line& operator[](size_t index) const { return *lines_[index]; }

    class Iterator {
    public:
        explicit Iterator(typename std::vector<Line*>::const_iterator at) : at_(at) {}
        Line& operator*() const { return **at_; }
        Line* operator->() const { return *at_; }
        Iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        typename std::vector<Line*>::const_iterator at_;
    };
    Iterator begin() const { return Iterator(lines_.begin()); }
    Iterator end() const { return Iterator(lines_.end()); }

private:
    std::vector<Line*> lines_;
};

// The entries of a section as their line structs.
EntryLines<FileEntry> FileLinesOf(OwningArray<ItemEntry>& entries, EntrySection section);
EntryLines<ShortcutEntry> ShortcutLinesOf(OwningArray<ItemEntry>& entries);
EntryLines<IniEntry> IniLinesOf(OwningArray<ItemEntry>& entries);
EntryLines<RegistryEntry> RegistryLinesOf(OwningArray<ItemEntry>& entries);

}  // namespace quorvex
