#include "checker/binding_checks.h"

#include <string>

#include "checker/folder_checks.h"

namespace qvcheck {

namespace {

using quorvex::Text;

void CheckSomeItemListed(Reading& reading)
{
    if (reading.Items().empty())
        reading.Add(Severity::kError, reading.PlaceOfFile(reading.Variant()), "no-items",
                    "no SetupApps section lists an item: the installer reports that the setup script cannot be found");
}

void CheckCanBeSelected(Reading& reading, const CheckedItem& item)
{
    const quorvex::ItemSettings& s = item.settings;
    if (!s.selected && !s.selectable && s.tabletKind == quorvex::kTabletNone)
        reading.Add(Severity::kWarning, item.place, "never-selected",
                    "item \"" + item.declaration.displayName.str() +
                        "\" can never be installed: DefInstall=N and ConInsll=N, and no DeviceType lets tablet "
                        "detection select it");
}

// The medium must hold the source file by the name the line gives it;
// compressed copies usually end in "_".
void CheckSourceOnMedium(Reading& reading, const ItemFile& file, const TableRow& source)
{
    std::string folder;
    if (!SourceFolderInMedium(source.entry.text, SourceFolderForm::kResolved, folder))
        return;  // outside the medium: a folder of the target system
    const MediumFolder& medium = reading.Medium();
    std::string name = file.entry.sourceName.str();
    std::string relative = folder.empty() ? name : folder + "\\" + name;
    std::string stored;
    bool isFolder = false;
    if (medium.Find(relative, stored, isFolder) && !isFolder)
        return;
    std::string message = "the source file \"" + name + "\" is not on the medium" +
                          (folder.empty() ? std::string() : " (in \"" + folder + "\")");
    std::string alternative;
    if (!name.empty() && name.back() == '_') {
        // Any file whose name differs only in the last character.
        std::string foundFolder;
        if (medium.Find(folder, foundFolder, isFolder)) {
            for (const std::string& candidate : medium.FilesIn(foundFolder)) {
                if (candidate.size() == name.size() &&
                    quorvex::EqualsNoCase(std::string_view(candidate).substr(0, name.size() - 1),
                                          std::string_view(name).substr(0, name.size() - 1)))
                    alternative = candidate;
            }
        }
    } else if (medium.Find(folder.empty() ? CompressedName(name) : folder + "\\" + CompressedName(name), stored,
                           isFolder) &&
               !isFolder) {
        alternative = stored.substr(stored.find_last_of('/') == std::string::npos ? 0 : stored.find_last_of('/') + 1);
    }
    if (!alternative.empty())
        message += "; the medium has \"" + alternative + "\": name the file as it is stored";
    reading.Add(Severity::kError, file.place, "missing-file", message);
}

void CheckFileBindings(Reading& reading, const CheckedItem& item)
{
    const DirectoryTables& tables = reading.Tables();
    for (const ItemFile& file : item.files) {
        const quorvex::FileEntry& e = file.entry;
        if (e.diskNumber != 0 && DirectoryTables::Find(tables.disks, e.diskNumber) == nullptr)
            reading.Add(Severity::kWarning, file.place, "undefined-disk",
                        "disk " + std::to_string(e.diskNumber) + " is not in the Disks table");
        if (!file.removeOnly) {
            const TableRow* source = DirectoryTables::Find(tables.sources, e.sourceDirectoryNumber);
            if (source == nullptr)
                reading.Add(Severity::kError, file.place, "undefined-directory",
                            "source directory " + std::to_string(e.sourceDirectoryNumber) +
                                " is not in the SrcDirs table: the file is not copied and its item fails");
            else if (reading.Options().checkFiles && !file.fromCopyFolder)
                CheckSourceOnMedium(reading, file, *source);
        }
        if (tables.Destination(e.destinationDirectoryNumber) == nullptr)
            reading.Add(Severity::kError, file.place, "undefined-directory",
                        "destination directory " + std::to_string(e.destinationDirectoryNumber) + " is not in the " +
                            (e.destinationDirectoryNumber < 0 ? "SrcDirs" : "DstDirs") +
                            " table: the file has no destination");
    }
}

// Shortcuts, programs and libraries are found by a destination file name of
// the item's own files.
bool InstallsFileNamed(const CheckedItem& item, const Text& name)
{
    for (const ItemFile& file : item.files) {
        if (!file.removeOnly && file.entry.destinationName.EqualsNoCase(name.view()))
            return true;
    }
    return false;
}

void CheckShortcutTargets(Reading& reading, const CheckedItem& item)
{
    for (const auto& shortcut : item.shortcuts) {
        if (shortcut.second.location != -1 && !InstallsFileNamed(item, shortcut.second.targetName))
            reading.Add(Severity::kWarning, shortcut.first, "shortcut-target",
                        "the shortcut target \"" + shortcut.second.targetName.str() +
                            "\" is no destination file name of this item's files: the shortcut has no target");
    }
}

void CheckProgramNames(Reading& reading, const CheckedItem& item)
{
    for (const NameUse& use : item.programs) {
        if (!use.name.IsEmpty() && !InstallsFileNamed(item, use.name))
            reading.Add(Severity::kWarning, use.place, "unknown-program",
                        use.key + " names \"" + use.name.str() +
                            "\", which is no destination file name of this item's files: it is not found");
    }
}

void CheckIniDirectories(Reading& reading, const CheckedItem& item)
{
    for (const auto& ini : item.iniEntries) {
        if (ini.second.directoryNumber != 0 && reading.Tables().Destination(ini.second.directoryNumber) == nullptr)
            reading.Add(Severity::kWarning, ini.first, "undefined-directory",
                        "directory " + std::to_string(ini.second.directoryNumber) +
                            " is not in its table: the value is written without a folder");
    }
}

void CheckRegistryDirectories(Reading& reading, const CheckedItem& item)
{
    for (const auto& registry : item.registryEntries) {
        if (registry.second.directoryNumber != 0 &&
            reading.Tables().Destination(registry.second.directoryNumber) == nullptr)
            reading.Add(Severity::kWarning, registry.first, "undefined-directory",
                        "directory " + std::to_string(registry.second.directoryNumber) +
                            " is not in its table: the data is written without a folder");
    }
}

// Every item goes through these in turn.
using ItemCheck = void (*)(Reading& reading, const CheckedItem& item);
constexpr ItemCheck kItemChecks[] = {
    CheckCanBeSelected, CheckFileBindings,   CheckShortcutTargets,
    CheckProgramNames,  CheckIniDirectories, CheckRegistryDirectories,
};

void CheckEveryItem(Reading& reading)
{
    for (const CheckedItem& item : reading.Items()) {
        for (ItemCheck check : kItemChecks)
            check(reading, item);
    }
}

// The uninstall shortcut names the installer by its bare name unless the
// installation puts one in place, which a file of the installer's name
// does: without it the product can be removed only while the medium is at
// hand (the platform then finds the installer in the current folder).
void CheckRemovalProgram(Reading& reading)
{
    // Without a product name, or with DontKeepUninstallInfo, there is no
    // uninstall shortcut; an UnInstall line without a title makes none
    // either (without the line it is named by the word "Uninstall").
    const quorvex::AppSettings& app = reading.App();
    const bool titled = reading.UninstallLine().file.empty() || !app.uninstallTitle.IsEmpty();
    if (app.keepNoUninstallInfo || app.productName.IsEmpty() || !titled)
        return;
    for (const CheckedItem& item : reading.Items()) {
        if (InstallsFileNamed(item, Text(quorvex::kInstallerProgramName)))
            return;
    }
    Place place = reading.UninstallLine().file.empty() ? reading.PlaceOfFile(reading.Variant()) : reading.UninstallLine();
    reading.Add(Severity::kWarning, place, "no-removal-program",
                std::string("the uninstall shortcut starts \"") + quorvex::kInstallerProgramName +
                    "\" by its name alone, and no item installs a file of that name: the product can be removed "
                    "only from the medium (install the installer with the product, into the installation folder)");
}

// The checks of the whole reading, in turn.
using ScriptCheck = void (*)(Reading& reading);
constexpr ScriptCheck kScriptChecks[] = {CheckSomeItemListed, CheckEveryItem, CheckRemovalProgram};

}  // namespace

void CheckBindings(Reading& reading)
{
    for (ScriptCheck check : kScriptChecks)
        check(reading);
}

}  // namespace qvcheck
