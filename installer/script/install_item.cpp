#include "script/install_item.h"

#include <memory>

#include "base/handles.h"
#include "base/registry.h"
#include "script/script_file.h"
#include "script/script_text.h"
#include "script/section_reader.h"

namespace quorvex {

void InstallItem::ReadItemSections(const ScriptText& text, HKEY statusKey, ScriptTextSource* files)
{
    settings_ = ItemSettings();
    installedBefore_ = false;
    bool uninstallMode = statusKey != nullptr;

    SectionReadOptions options;
    options.scriptFolder = ScriptFolder();
    options.files = files;
    options.localizedFileIncludes = false;  // item sections have no language forms
    int kind = kKindRoot;
    SectionReader reader(options, [&](std::string_view line, const ScriptText&) {
        if (kind == kKindRoot)
            ReadItemKeyLine(line, settings_);
        else
            ReadContentLine(kind, line, uninstallMode);
    });
    for (const ItemSection& section : ItemSectionsInReadingOrder(declaration_)) {
        kind = section.kind;
        reader.ReadSection(text, section.name.view());
    }

    if (statusKey != nullptr) {
        Text status;
        installedBefore_ = ReadDefaultValue(statusKey, RegistrationName(), status, 256);
    }
}

void InstallItem::ReadContentLine(int kind, std::string_view line, bool uninstallMode)
{
    switch (kind) {
    case kKindFileEntry: {
        std::string_view value;
        if (IsCopyFolderLine(line, value))
            ExpandCopyFolder(value, uninstallMode);
        else
            files_.Append(std::make_unique<FileEntry>(ParseFileLine(line)));
        break;
    }
    case kKindRemoveOnlyFileEntry:
        removeOnlyFiles_.Append(std::make_unique<FileEntry>(ParseFileLine(line)));
        break;
    case kKindReservedFileEntry:
        reservedFiles_.Append(std::make_unique<FileEntry>(ParseFileLine(line)));
        break;
    case kKindShortcutEntry:
        shortcuts_.Append(std::make_unique<ShortcutEntry>(ShortcutEntry::Parse(line)));
        break;
    case kKindIniEntry:
        iniEntries_.Append(std::make_unique<IniEntry>(IniEntry::Parse(line)));
        break;
    case kKindRegistryEntry:
    case kKindRegistryEntryB:
        registryEntries_.Append(std::make_unique<RegistryEntry>(RegistryEntry::Parse(line)));
        break;
    default:
        break;
    }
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
    if (uninstallMode) {
        directory = DestinationDirectory(copyFolder.destinationDirectoryNumber);
        base = InstallationDirectory();
    } else {
        directory = SourceDirectory(copyFolder.sourceDirectoryNumber);
        base = ScriptFolder();
    }
    if (directory == nullptr)
        return;
    Text folder = JoinPath(base, directory->path.view());

    CurrentFolderScope restore;
    if (!SetCurrentDirectoryA(folder.c_str()))
        return;
    WIN32_FIND_DATAA found;
    FindHandle search(FindFirstFileA(copyFolder.pattern.c_str(), &found));
    if (!search.IsValid())
        return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        Text line = CopyFolderFileLine(found.cFileName, copyFolder.diskNumber, copyFolder.sourceDirectoryNumber,
                                       copyFolder.destinationDirectoryNumber, copyFolder.rest.view());
        files_.Append(std::make_unique<FileEntry>(ParseFileLine(line.view())));
    } while (FindNextFileA(search.Get(), &found));
}

void InstallItem::LinkEntries()
{
    auto bind = [&](FileEntry& entry) {
        entry.disk = Disk(entry.diskNumber);
        entry.source = SourceDirectory(entry.sourceDirectoryNumber);
        entry.destination = DestinationDirectory(entry.destinationDirectoryNumber);
    };
    for (FileEntry& entry : files_)
        bind(entry);
    for (FileEntry& entry : removeOnlyFiles_)
        bind(entry);
    for (ShortcutEntry& shortcut : shortcuts_) {
        shortcut.targetFolder = nullptr;
        for (FileEntry& entry : files_) {
            if (entry.destinationName.EqualsNoCase(shortcut.targetName.view())) {
                shortcut.targetFolder = &entry.installedFolder;
                shortcut.targetFile = entry.destinationName;
                break;
            }
        }
    }
    for (IniEntry& entry : iniEntries_)
        entry.directory = DestinationDirectory(entry.directoryNumber);
    for (RegistryEntry& entry : registryEntries_)
        entry.directory = DestinationDirectory(entry.directoryNumber);
}

void InstallItem::ApplyTabletKind(TabletItemLock lock, quorvex::TabletKind kind, TabletKindOrigin origin)
{
    settings_.selectable = lock == TabletItemLock::kUnlocked && (kind == 0 || kind == settings_.tabletKind);
    settings_.selected = kind != 0 && kind == settings_.tabletKind && origin == TabletKindOrigin::kFoundOrNamed;
}

size_t InstallItem::Count(int kind) const
{
    switch (kind) {
    case kKindFileEntry:
    case kKindShortcutEntry:
    case kKindIniEntry:
    case kKindReservedFileEntry:
    case kKindRegistryEntry:
    case kKindRegistryEntryB:
    case kKindRemoveOnlyFileEntry:
        break;
    default:
        return ScriptNode::Count(kind);
    }
    // An unselected item's entries are invisible to every install and
    // uninstall step.
    if (!settings_.selected)
        return 0;
    switch (kind) {
    case kKindFileEntry:
        return files_.Size();
    case kKindShortcutEntry:
        return shortcuts_.Size();
    case kKindIniEntry:
        return iniEntries_.Size();
    case kKindReservedFileEntry:
        return reservedFiles_.Size();
    case kKindRemoveOnlyFileEntry:
        return removeOnlyFiles_.Size();
    default:
        return registryEntries_.Size();
    }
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
    return !(installedBefore_ && !settings_.selected);
}

ItemDeclaration InstallItem::RecordDeclaration() const
{
    RecordedSections written;
    written.files = !files_.IsEmpty() || !removeOnlyFiles_.IsEmpty();
    written.shortcuts = !shortcuts_.IsEmpty();
    written.ini = !iniEntries_.IsEmpty();
    written.registry = !registryEntries_.IsEmpty();
    return quorvex::RecordDeclaration(declaration_, written);
}

void InstallItem::WriteItemRecord(LineSink& sink)
{
    // The record lists the entries whatever the selection; the selection
    // itself is not written.
    const ItemDeclaration names = RecordDeclaration();
    WriteItemSectionRecord(sink, names.itemSection, settings_);
    if (!files_.IsEmpty() || !removeOnlyFiles_.IsEmpty()) {
        // Remove-only files travel in the file section: the record's items
        // remove them like any other file.
        sink.Line((Text("[") + names.fileSection + "]").view());
        for (const FileEntry& entry : files_)
            sink.Line(FormatFileLine(entry).view());
        for (const FileEntry& entry : removeOnlyFiles_)
            sink.Line(FormatFileLine(entry).view());
        sink.Line("");
    }
    if (!shortcuts_.IsEmpty()) {
        sink.Line((Text("[") + names.shortcutSection + "]").view());
        for (const ShortcutEntry& entry : shortcuts_)
            sink.Line(entry.RecordLine().view());
        sink.Line("");
    }
    if (!iniEntries_.IsEmpty()) {
        sink.Line((Text("[") + names.iniSection + "]").view());
        for (const IniEntry& entry : iniEntries_)
            sink.Line(entry.RecordLine().view());
        sink.Line("");
    }
    if (!registryEntries_.IsEmpty()) {
        sink.Line((Text("[") + names.registrySectionB + "]").view());
        for (const RegistryEntry& entry : registryEntries_) {
            Text line = entry.RecordLine();
            if (!line.IsEmpty())  // an entry without a key path names nothing to remove
                sink.Line(line.view());
        }
        sink.Line("");
    }
}

void ForEachItem(ScriptNode& tree, const std::function<void(InstallItem&)>& visit)
{
    struct Items : NodeVisitor {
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

InstallItem* ConflictingTabletItem(ScriptNode& tree, size_t index)
{
    InstallItem* item = nullptr;
    size_t at = 0;
    ForEachItem(tree, [&](InstallItem& each) {
        if (at++ == index)
            item = &each;
    });
    if (item == nullptr)
        return nullptr;
    TabletKind kind = item->TabletKind();
    if (!item->Selected() || (kind != kTabletSerial && kind != kTabletUsb))
        return nullptr;
    InstallItem* conflicting = nullptr;
    ForEachItem(tree, [&](InstallItem& other) {
        TabletKind otherKind = other.TabletKind();
        if (conflicting == nullptr && &other != item && other.Selected() &&
            (otherKind == kTabletSerial || otherKind == kTabletUsb) && otherKind != kind)
            conflicting = &other;
    });
    return conflicting;
}

}  // namespace quorvex
