// The entry kinds behind the one entry interface: each adapts its line
// struct and its install and removal work.
#include "ops/item_entry.h"

#include "base/run_log.h"
#include "ops/copy_engine.h"

namespace quorvex {

namespace {

// A line of the file section (copied and deleted), of the remove-only
// section (deleted only by the records' removal, which reads it as a file)
// or of the reserved section (kept and counted only).
class FileItemEntry : public ItemEntry {
public:
    // One class serves three sections, so the section read from is kept to choose the behaviour.
    FileItemEntry(EntrySection section, FileEntry line) : section_(section), line_(std::move(line)) {}
    FileEntry& Line() { return line_; }

    EntrySection Section() const override { return section_; }
    EntryPhase Phase() const override { return EntryPhase::kFiles; }
    // A failed file stops its phase at once in RunEntryPhase.
    FailureEffect OnFailure() const override { return FailureEffect::kPhaseStops; }
    void Bind(EntryTables& tables) override
    {
        // Reserved lines look up no tables; their disk, source and destination stay as parsed.
        if (section_ == EntrySection::kReservedFiles)
            return;
        line_.disk = tables.DiskEntry(line_.diskNumber);
        line_.source = tables.SourceEntry(line_.sourceDirectoryNumber);
        line_.destination = tables.DestinationEntry(line_.destinationDirectoryNumber);
    }
    EntryResult Install(EntryRun& run) override
    {
        // Only lines of the file section are copied; remove-only and reserved lines report nothing
        // to do.
        if (section_ != EntrySection::kFiles)
            return EntryResult::Nothing();
        // Each file's words are put together only for a log.
        Text detail;
        // With no log open a null pointer is passed, and the result's detail stays empty.
        Text* words = RunLogOpen() ? &detail : nullptr;
        if (!InstallFileEntry(line_, run, words))
            return EntryResult::Failed(detail);
        return EntryResult::Done(detail);
    }
    EntryResult Remove(EntryRun& run) override
    {
        if (section_ != EntrySection::kFiles)
            return EntryResult::Nothing();
        // Both checks compare the destination name without case; keepInstallerProgram is tested
        // first, so its reason is reported when both flags are set.
        if (run.keepInstallerProgram && line_.destinationName.EqualsNoCase(kInstallerProgramName))
            return EntryResult::Nothing("kept: parts of the product stay installed, and their removal starts it");
        if (run.installerProgramRuns && line_.destinationName.EqualsNoCase(kInstallerProgramName))
            return EntryResult::Nothing("kept until the removal that handed over, which runs from it, has ended");
        Text detail;
        // Removal takes from the run only its progress and the replacements.
        if (!RemoveFileEntry(line_, run.progress, run.replacements, &detail))
            return EntryResult::Failed(detail);
        return EntryResult::Done(detail);
    }
    // Remove-only files travel in the record's file section: the record's
    // items remove them like any other file.
    bool Recorded() const override { return section_ != EntrySection::kReservedFiles; }
    Text RecordLine() const override { return FormatFileLine(line_); }
    Text Description() const override { return Text("file ") + line_.displayText; }

private:
    EntrySection section_;
    FileEntry line_;
};

class ShortcutItemEntry : public ItemEntry {
public:
    explicit ShortcutItemEntry(ShortcutEntry line) : line_(std::move(line)) {}
    ShortcutEntry& Line() { return line_; }

    EntrySection Section() const override { return EntrySection::kShortcuts; }
    EntryPhase Phase() const override { return EntryPhase::kShortcuts; }
    FailureEffect OnFailure() const override { return FailureEffect::kPhaseFails; }
    // The target is the item's own file of the target name; its installed
    // folder is filled in once that file has been copied.
    void Bind(EntryTables& tables) override
    {
        // Reset first, so a binding that finds no own file of the target name leaves no earlier
        // link behind.
        line_.targetFolder = nullptr;
        if (FileEntry* target = tables.OwnFile(line_.targetName.view())) {
            // Points into the FileEntry held in the same item's entries, so it sees the installed
            // folder once the file phase has filled it in.
            line_.targetFolder = &target->installedFolder;
            line_.targetFile = target->destinationName;
        }
    }
    EntryResult Install(EntryRun& run) override
    {
        Text link = ShortcutLinkOf(line_, run.groupFolder);
        // The shortcut is attempted before the checks below; they only choose the result reported,
        // which ignores made when the location makes no link or the target was not installed.
        bool made = CreateShortcut(line_, run.groupFolder, run.journal);
        if (line_.SpecialFolderOfLocation() < 0)
            return EntryResult::Nothing("its location makes no link");
        if (line_.targetFolder == nullptr || line_.targetFolder->IsEmpty())
            return EntryResult::Nothing(Text("its target ") + line_.targetName + " was not installed in this run");
        return made ? EntryResult::Done(link) : EntryResult::Failed(link);
    }
    EntryResult Remove(EntryRun& run) override
    {
        // A group folder that is gone has no links left in it.
        if (line_.SpecialFolderOfLocation() == 0 && !run.groupThere)
            return EntryResult::Nothing("its program group is gone");
        Text link = ShortcutLinkOf(line_, run.groupFolder);
        return RemoveShortcut(line_, run.groupFolder) ? EntryResult::Done(link) : EntryResult::Failed(link);
    }
    bool Recorded() const override { return true; }
    Text RecordLine() const override { return line_.RecordLine(); }
    Text Description() const override { return Text("shortcut ") + line_.title; }

private:
    ShortcutEntry line_;
};

class IniItemEntry : public ItemEntry {
public:
    explicit IniItemEntry(IniEntry line) : line_(std::move(line)) {}
    IniEntry& Line() { return line_; }

    EntrySection Section() const override { return EntrySection::kIni; }
    EntryPhase Phase() const override { return EntryPhase::kIni; }
    FailureEffect OnFailure() const override { return FailureEffect::kPhaseGoesOn; }
    // The directory comes from the destination table; ComposedValue falls back to the plain value
    // when no directory is linked.
    void Bind(EntryTables& tables) override { line_.directory = tables.DestinationEntry(line_.directoryNumber); }
    EntryResult Install(EntryRun& run) override
    {
        // ApplyIniEntry also returns true when nothing was changed, so INI entries report done
        // rather than nothing to do.
        return ApplyIniEntry(line_, run.journal) ? EntryResult::Done() : EntryResult::Failed();
    }
    EntryResult Remove(EntryRun& run) override
    {
        return RevertIniEntry(line_, run.journal) ? EntryResult::Done() : EntryResult::Failed();
    }
    bool Recorded() const override { return true; }
    Text RecordLine() const override { return line_.RecordLine(); }
    Text Description() const override
    {
        return Text("INI ") + line_.file + " [" + line_.section + "] " + line_.key + "=" + line_.ComposedValue();
    }

private:
    IniEntry line_;
};

class RegistryItemEntry : public ItemEntry {
public:
    explicit RegistryItemEntry(RegistryEntry line) : line_(std::move(line)) {}
    RegistryEntry& Line() { return line_; }

    EntrySection Section() const override { return EntrySection::kRegistry; }
    EntryPhase Phase() const override { return EntryPhase::kRegistry; }
    FailureEffect OnFailure() const override { return FailureEffect::kPhaseGoesOn; }
    void Bind(EntryTables& tables) override { line_.directory = tables.DestinationEntry(line_.directoryNumber); }
    EntryResult Install(EntryRun& run) override
    {
        // Run words are replaced in a copy, so line_ and its record line keep the data as it was
        // read.
        RegistryEntry written = line_;
        written.data = ReplaceRunWords(line_.data, run.runWords);
        return ResultOf(written.Write(run.journal));
    }
    // Registry removal needs nothing from the run.
    EntryResult Remove(EntryRun&) override { return ResultOf(line_.Delete()); }
    bool Recorded() const override { return true; }
    // An entry without a key path names nothing to remove: no line.
    Text RecordLine() const override { return line_.RecordLine(); }
    Text Description() const override
    {
        Text text("registry ");
        text.Append(RegistryRootName(line_.root));
        text.Append("\\");
        text.Append(line_.keyPath.view());
        // A whole key is described by its path alone, without a value name.
        if (line_.IsWholeKey())
            return text;
        return text + " value " + line_.valueName + "=" + line_.EffectiveData();
    }

private:
    static EntryResult ResultOf(RegistryOutcome outcome)
    {
        switch (outcome) {
        case RegistryOutcome::kDone: return EntryResult::Done();
        case RegistryOutcome::kNothingToDo: return EntryResult::Nothing();
        case RegistryOutcome::kFailed: break;
        }
        // kFailed, and any value outside the listed ones, report a failure.
        return EntryResult::Failed();
    }

    RegistryEntry line_;
};

// The shortcut phase works in the program group: nothing at all without a
// group name (not even the desktop and start-up links); at installation
// the group is entered or made, at removal entered if it is there.
enum class PhaseStart { kRun, kNothing, kFailed };

PhaseStart StartPhase(EntryPhase phase, ActionWay way, EntryRun& run)
{
    // Only the shortcut phase has start work; every other phase runs straight away.
    if (phase != EntryPhase::kShortcuts)
        return PhaseStart::kRun;
    if (run.groupName.IsEmpty())
        return PhaseStart::kNothing;
    // The folder is set before it is made, so a failure log can name it.
    run.groupFolder = ProgramGroupFolder(run.groupName, run.commonGroup);
    if (way == ActionWay::kRemoving) {
        run.groupThere = FolderExists(run.groupFolder);
        return PhaseStart::kRun;
    }
    // At installation groupThere is the result of making the group, and a false result fails the
    // phase before any entry runs.
    run.groupThere = MakeProgramGroup(run.groupFolder, run.journal);
    return run.groupThere ? PhaseStart::kRun : PhaseStart::kFailed;
}

// The downcast rests on MakeItemEntry's mapping: every entry of a section is of that section's
// class. The lines point into entries and stay valid only while entries holds them.
template <typename Adapter, typename Line>
void AddLinesOf(OwningArray<ItemEntry>& entries, EntrySection section, EntryLines<Line>& lines)
{
    for (ItemEntry& entry : entries) {
        if (entry.Section() == section)
            lines.Add(static_cast<Adapter&>(entry).Line());
    }
}

}  // namespace

std::unique_ptr<ItemEntry> MakeItemEntry(EntrySection section, std::string_view line)
{
    switch (section) {
    case EntrySection::kFiles:
    case EntrySection::kRemoveOnlyFiles:
    case EntrySection::kReservedFiles: return std::make_unique<FileItemEntry>(section, ParseFileLine(line));
    case EntrySection::kShortcuts: return std::make_unique<ShortcutItemEntry>(ShortcutEntry::Parse(line));
    case EntrySection::kIni: return std::make_unique<IniItemEntry>(IniEntry::Parse(line));
    case EntrySection::kRegistry: break;
    }
    // The registry case leaves the switch, so any section value not listed also yields a registry
    // entry.
    return std::make_unique<RegistryItemEntry>(RegistryEntry::Parse(line));
}

bool RunEntryPhase(EntryPhase phase, ActionWay way, OwningArray<ItemEntry>& entries, EntryRun& run)
{
    const bool installing = way == ActionWay::kInstalling;
    switch (StartPhase(phase, way, run)) {
    case PhaseStart::kRun: break;
    case PhaseStart::kNothing:
        if (phase == EntryPhase::kShortcuts)
            LogEvent("no program group: no shortcuts");
        return true;
    case PhaseStart::kFailed:
        LogEvent(Text("program group ") + run.groupFolder + ": cannot be made: " + LastErrorText());
        return false;
    }
    // Cleared only by a shortcut failure; file failures return at once and INI or registry
    // failures leave it set.
    bool allDone = true;
    for (ItemEntry& entry : entries) {
        if (entry.Phase() != phase)
            continue;
        EntryResult result = installing ? entry.Install(run) : entry.Remove(run);
        // Every entry of every kind is logged here, and only here.
        if (RunLogOpen()) {
            // Indexed by EntryOutcome, so the strings must follow its order: kDone, kNothingToDo,
            // kFailed.
            static const char* const kOutcomes[] = {"done", "nothing to do", "failed"};
            Text line(installing ? "install " : "remove ");
            line.Append(entry.Description().view());
            line.Append(": ");
            line.Append(kOutcomes[static_cast<int>(result.outcome)]);
            if (!result.detail.IsEmpty())
                line.Append((Text(": ") + result.detail).view());
            LogEvent(line.view());
        }
        // A journal line that could not be written stops the run, whatever
        // the entry: what it does next could not be taken back.
        if (run.journal.Broken()) {
            LogEvent(Text("change journal ") + run.journal.Path() + ": cannot be written; the phase stops");
            return false;
        }
        if (result.outcome != EntryOutcome::kFailed)
            continue;
        // A failed file returns false at once, a failed shortcut lets the rest run and then
        // returns false, and a failed INI or registry entry changes nothing.
        switch (entry.OnFailure()) {
        case FailureEffect::kPhaseStops: return false;
        case FailureEffect::kPhaseFails: allDone = false; break;
        case FailureEffect::kPhaseGoesOn: break;
        }
    }
    return allDone;
}

// The section is a parameter because file, remove-only and reserved lines share one class.
EntryLines<FileEntry> FileLinesOf(OwningArray<ItemEntry>& entries, EntrySection section)
{
    EntryLines<FileEntry> lines;
    AddLinesOf<FileItemEntry>(entries, section, lines);
    return lines;
}

EntryLines<ShortcutEntry> ShortcutLinesOf(OwningArray<ItemEntry>& entries)
{
    EntryLines<ShortcutEntry> lines;
    AddLinesOf<ShortcutItemEntry>(entries, EntrySection::kShortcuts, lines);
    return lines;
}

EntryLines<IniEntry> IniLinesOf(OwningArray<ItemEntry>& entries)
{
    EntryLines<IniEntry> lines;
    AddLinesOf<IniItemEntry>(entries, EntrySection::kIni, lines);
    return lines;
}

EntryLines<RegistryEntry> RegistryLinesOf(OwningArray<ItemEntry>& entries)
{
    EntryLines<RegistryEntry> lines;
    AddLinesOf<RegistryItemEntry>(entries, EntrySection::kRegistry, lines);
    return lines;
}

}  // namespace quorvex
