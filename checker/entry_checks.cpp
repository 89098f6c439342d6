/*
 * Checks each line of an item's content sections against the form its parser takes, field by
 * field, and adds what the parser reads to the item for the binding checks. A file line becomes
 * one item file. A CopyFolder line is expanded over the medium's listing into one generated file
 * line per matching file. A remove-only file line is kept as a file that only removes, and a
 * reserved file line is only checked. Shortcut, INI and registry lines add their parsed entries,
 * with warnings for a location out of range, an unknown registry root or value kind, or a missing
 * key path.
 */
#include "checker/entry_checks.h"

#include <string>

#include "base/fields.h"
#include "checker/field_checks.h"
#include "checker/folder_checks.h"
#include "checker/name_suggestion.h"

namespace qvcheck {

namespace {

using quorvex::Text;

// The line forms, field by field with the delimiter that ends each, as the
// entry parsers take them.
const FieldSpec kFileLine[] = {
    {FieldKind::kText, ',', "display text"},
    {FieldKind::kNumber, '-', "disk number"},
    {FieldKind::kNumber, ':', "source directory"},
    {FieldKind::kText, ',', "source file"},
    {FieldKind::kNumber, ':', "destination directory"},
    {FieldKind::kText, ',', "destination file"},
    {FieldKind::kFlag, ',', "reserved flag"},
    {FieldKind::kFlag, ',', "remove flag"},
    {FieldKind::kNumber, ',', "copy mode"},
};
const FieldSpec kShortcutLine[] = {
    {FieldKind::kText, ',', "target"}, {FieldKind::kText, ',', "title"}, {FieldKind::kNumber, ',', "location"}};
const FieldSpec kIniLine[] = {
    {FieldKind::kText, ',', "file"},
    {FieldKind::kText, ',', "section"},
    {FieldKind::kText, ',', "key"},
    {FieldKind::kNumber, ':', "directory number"},
    {FieldKind::kText, ',', "value"},
    {FieldKind::kFlag, ',', "list flag"},
    {FieldKind::kFlag, ',', "repeat flag"},
    {FieldKind::kFlag, ',', "remove flag"},
    {FieldKind::kFlag, ',', "remove-now flag"},
};
const FieldSpec kRegistryLine[] = {
    {FieldKind::kText, ',', "root"},
    {FieldKind::kText, ',', "kind"},
    {FieldKind::kText, ',', "key path"},
    {FieldKind::kText, ',', "value name"},
    {FieldKind::kNumber, ':', "directory number"},
    {FieldKind::kText, ',', "data"},
};
// Up to the destination directory: the rest goes unchanged into the file
// line of every file found, as the flag fields of a file line.
const FieldSpec kCopyFolderValue[] = {
    {FieldKind::kNumber, '-', "disk number"},
    {FieldKind::kNumber, ':', "source directory"},
    {FieldKind::kText, ',', "pattern"},
    {FieldKind::kNumber, ',', "destination directory"},
};

// The expansion follows the installer's. The source directory must be a SrcDirs row already read,
// and its folder must exist on the medium as a folder. Each file there that matches the pattern
// becomes a file line built from its name, the disk, both directory numbers and the unchanged rest
// of the value. Each failure adds one error and no file.
void ExpandCopyFolder(Reading& reading, CheckedItem& item, std::string_view value, const Place& place)
{
    // kTakenByLine is used because the text after the destination directory is copied into every
    // generated line, so it is not reported as unread.
    CheckFields(value, kCopyFolderValue, place, reading.Findings(), TextAfterFields::kTakenByLine);
    quorvex::CopyFolderValue copyFolder;
    // The message names one of two causes, chosen by whether the parsed pattern is empty.
    if (!quorvex::ParseCopyFolderValue(value, copyFolder)) {
        reading.Add(Severity::kError, place, "copyfolder-pattern",
                    "the CopyFolder pattern \"" + copyFolder.pattern.str() + "\" is " +
                        (copyFolder.pattern.IsEmpty()
                             ? std::string("empty")
                             : "longer than " + std::to_string(quorvex::kMaxCopyFolderPattern) + " characters") +
                        ": the line adds no file");
        return;
    }
    const TableRow* source = DirectoryTables::Find(reading.Tables().sources, copyFolder.sourceDirectoryNumber);
    if (source == nullptr) {
        reading.Add(Severity::kError, place, "undefined-directory",
                    "CopyFolder names source directory " + std::to_string(copyFolder.sourceDirectoryNumber) +
                        ", which no SrcDirs line (before the items) defines: the line adds no file");
        return;
    }
    std::string relative;
    std::string stored;
    bool isFolder = false;
    if (!SourceFolderInMedium(source->entry.text, SourceFolderForm::kAsWritten, relative))
        return;  // a folder outside the medium cannot be listed here
    const MediumFolder& medium = reading.Medium();
    // The stored name that Find returns is the one listed below, and a match that is a file rather
    // than a folder counts as missing.
    if (!medium.Find(relative, stored, isFolder) || !isFolder) {
        reading.Add(Severity::kError, place, "copyfolder-no-folder",
                    "the CopyFolder source folder \"" + source->entry.text.str() +
                        "\" does not exist on the medium: the line adds no file");
        return;
    }
    int matched = 0;
    for (const std::string& name : medium.FilesIn(stored)) {
        if (!MatchesPattern(copyFolder.pattern.view(), name))
            continue;
        ++matched;
        Text fileLine = quorvex::CopyFolderFileLine(name, copyFolder.diskNumber, copyFolder.sourceDirectoryNumber,
                                                    copyFolder.destinationDirectoryNumber, copyFolder.rest.view());
        // The true flag marks the file as found through CopyFolder, and the binding checks then
        // skip the medium lookup for it.
        item.files.push_back(ItemFile{place, quorvex::ParseFileLine(fileLine.view()), true, false});
    }
    // No match is an error only when files are checked, because with checkFiles off the medium may
    // not be assembled yet.
    if (matched == 0 && reading.Options().checkFiles)
        reading.Add(Severity::kError, place, "copyfolder-empty",
                    "the CopyFolder pattern \"" + copyFolder.pattern.str() + "\" matches no file in \"" +
                        source->entry.text.str() + "\": the line adds no file");
}

}  // namespace

void CheckFileSectionLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place)
{
    std::string_view value;
    // IsCopyFolderLine hands back the value after the key, which has its own form instead of
    // kFileLine.
    if (quorvex::IsCopyFolderLine(line, value)) {
        ExpandCopyFolder(reading, item, value, place);
        return;
    }
    CheckFields(line, kFileLine, place, reading.Findings());
    item.files.push_back(ItemFile{place, quorvex::ParseFileLine(line), false, false});
}

void CheckRemoveOnlyFileLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place)
{
    CheckFields(line, kFileLine, place, reading.Findings());
    // The file is kept as remove-only, so the binding checks skip its source directory and do not
    // count it as installed.
    item.files.push_back(ItemFile{place, quorvex::ParseFileLine(line), false, true});
}

// Only the form is checked, and nothing is added to the item.
void CheckReservedFileLine(Reading& reading, CheckedItem&, std::string_view line, const Place& place)
{
    CheckFields(line, kFileLine, place, reading.Findings());
}

void CheckShortcutLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place)
{
    CheckFields(line, kShortcutLine, place, reading.Findings());
    quorvex::ShortcutEntry shortcut = quorvex::ShortcutEntry::Parse(line);
    // 0 and up, -1, and -2 to -5 pass. For example, -6 or -7 warns, but the shortcut is still
    // kept.
    if (shortcut.location < -5)
        reading.Add(
            Severity::kWarning, place, "bad-location",
            "shortcut location " + std::to_string(shortcut.location) +
                " names no folder (0 or more: the program group; -1 none; -2 to -5 start-up and desktop folders)");
    item.shortcuts.emplace_back(place, shortcut);
}

void CheckIniLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place)
{
    CheckFields(line, kIniLine, place, reading.Findings());
    item.iniEntries.emplace_back(place, quorvex::IniEntry::Parse(line));
}

void CheckRegistryLine(Reading& reading, CheckedItem& item, std::string_view line, const Place& place)
{
    CheckFields(line, kRegistryLine, place, reading.Findings());
    quorvex::FieldReader reader(line);
    // The root and kind are read as written so an unknown one can be named, along with what the
    // installer writes instead.
    Text root = reader.Take();
    Text kind = reader.Take();
    quorvex::RegistryRoot foundRoot;
    if (!quorvex::FindRegistryRoot(root.view(), foundRoot))
        reading.Add(Severity::kError, place, "unknown-registry-root",
                    "the registry root \"" + root.str() +
                        "\" is unknown: the installer writes under HKEY_CLASSES_ROOT instead" +
                        DidYouMean(root.view(), quorvex::RegistryRootNames()));
    quorvex::RegistryValueKind foundKind;
    if (!quorvex::FindRegistryValueKind(kind.view(), foundKind))
        reading.Add(Severity::kError, place, "unknown-registry-kind",
                    "the registry value kind \"" + kind.str() +
                        "\" is unknown: the installer writes a string (REG_SZ)" +
                        DidYouMean(kind.view(), quorvex::RegistryValueKindNames()));
    // The entry is added even with an unknown root or kind, so the binding checks still see it.
    quorvex::RegistryEntry entry = quorvex::RegistryEntry::Parse(line);
    if (!entry.HasKeyPath())
        reading.Add(Severity::kWarning, place, "no-key-path", "a registry line without a key path does nothing");
    item.registryEntries.emplace_back(place, entry);
}

}  // namespace qvcheck
