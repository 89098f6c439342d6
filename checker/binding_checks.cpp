#include "checker/binding_checks.h"

#include <map>
#include <string>
#include <vector>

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

// Notes for whoever assembles the medium where a file line's source file
// must be: on the medium, in the folder its SrcDirs row names.
void NoteNamedSource(Reading& reading, const ItemFile& file, const TableRow& source)
{
    MediumNeeds* needs = reading.Options().needs;
    std::string folder;
    if (needs == nullptr || file.fromCopyFolder || !SourceFolderInMedium(source.entry.text, SourceFolderForm::kResolved, folder))
        return;
    const std::string name = file.entry.sourceName.str();
    if (!name.empty())
        needs->sourceFiles.insert(folder.empty() ? name : folder + "\\" + name);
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
            else
                NoteNamedSource(reading, file, *source);
            if (source != nullptr && reading.Options().checkFiles && !file.fromCopyFolder)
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

// The key of an entry in the system's list of installed programs:
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\<name>,
// however the line's root and key path split it. Empty parts (doubled or
// trailing backslashes) do not count. `name` is the entry's key name.
bool ProgramsListKey(const quorvex::RegistryEntry& entry, std::string& name)
{
    const quorvex::RegistryRootBase base = quorvex::BaseOfRoot(entry.root);
    if (base.key != quorvex::PredefinedKey::kLocalMachine)
        return false;
    std::string path = base.baseKeyPath != nullptr ? std::string(base.baseKeyPath) + "\\" : std::string();
    path += entry.keyPath.str();
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part(quorvex::TrimBlanks(std::string_view(path).substr(start, end - start)));
        if (!part.empty())
            parts.push_back(part);
        start = end + 1;
    }
    static const char* const kListPath[] = {"Software", "Microsoft", "Windows", "CurrentVersion", "Uninstall"};
    if (parts.size() != 6)
        return false;
    for (size_t i = 0; i < 5; ++i) {
        if (!quorvex::EqualsNoCase(parts[i], kListPath[i]))
            return false;
    }
    name = parts[5];
    return true;
}

// The values of a list entry that name a program the system starts or
// reads its icon from.
bool NamesProgram(const Text& valueName)
{
    return valueName.EqualsNoCase("UninstallString") || valueName.EqualsNoCase("QuietUninstallString") ||
           valueName.EqualsNoCase("DisplayIcon");
}

// The program part of a value that is not in quotes: up to the end of the
// first ".exe" (what follows is its switches, or the icon's index), else a
// command line up to its switches (the first blank-slash) and an icon up to
// its ",index".
std::string_view ProgramPart(std::string_view value, bool icon)
{
    for (size_t at = 0; at + 4 <= value.size(); ++at) {
        if (!quorvex::EqualsNoCase(value.substr(at, 4), ".exe"))
            continue;
        size_t end = at + 4;
        if (end == value.size() || value[end] == ' ' || value[end] == '\t' || value[end] == ',')
            return value.substr(0, end);
    }
    size_t end = icon ? value.rfind(',') : value.find(" /");
    return end == std::string_view::npos ? value : value.substr(0, end);
}

// A program path with a blank must be in double quotes, or the system
// takes what comes before the blank for the program ("C:\Program").
// The folder a directory number joins is the user's choice and unknown
// here: a joined program followed by its switches is quoted by the
// installer; in one without switches only the blanks of the data show.
void CheckProgramsListPaths(Reading& reading, const CheckedItem& item)
{
    for (const auto& registry : item.registryEntries) {
        const quorvex::RegistryEntry& entry = registry.second;
        std::string name;
        if (entry.kind != quorvex::RegistryValueKind::kString || !NamesProgram(entry.valueName) ||
            !ProgramsListKey(entry, name))
            continue;
        quorvex::RegistryEntry written = entry;
        quorvex::DirectoryEntry standIn;
        standIn.path = "C:\\Folder";
        if (entry.directoryNumber != 0 && reading.Tables().Destination(entry.directoryNumber) != nullptr)
            written.directory = &standIn;
        const Text value = written.EffectiveData();
        std::string_view text = value.view();
        if (!text.empty() && text[0] == '"' && text.find('"', 1) != std::string_view::npos)
            continue;
        const bool icon = entry.valueName.EqualsNoCase("DisplayIcon");
        std::string_view program = ProgramPart(entry.data.view(), icon);
        if (program.find_first_of(" \t") == std::string_view::npos)
            continue;
        reading.Add(Severity::kWarning, registry.first, "unquoted-program-path",
                    "the " + entry.valueName.str() + " of \"" + name +
                        "\" in the list of installed programs names the program \"" + std::string(program) +
                        "\", which holds a blank, without double quotes: the system may take the text before the "
                        "blank for the program" +
                        (icon ? std::string()
                              : std::string("; give its folder as a directory number and its switches after it "
                                            "(1:Quorvex.EXE /@...), and the installer writes it in quotes")));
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
    CheckProgramNames,  CheckIniDirectories, CheckRegistryDirectories, CheckProgramsListPaths,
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

// The list of installed programs shows an entry by its DisplayName, removes
// the product with its UninstallString, and shows DisplayVersion and
// Publisher beside the name: an entry the script writes values into (in
// any item) should have all four.
void CheckProgramsListEntries(Reading& reading)
{
    static const char* const kExpected[] = {"DisplayName", "UninstallString", "DisplayVersion", "Publisher"};
    struct ListEntry {
        Place place;  // of the first value line
        std::string name;
        std::vector<Text> values;
    };
    std::map<std::string, ListEntry> entries;  // by the key name without regard to case
    for (const CheckedItem& item : reading.Items()) {
        for (const auto& registry : item.registryEntries) {
            std::string name;
            if (registry.second.IsWholeKey() || !ProgramsListKey(registry.second, name))
                continue;
            auto inserted = entries.emplace(quorvex::LowerCaseKey(name), ListEntry{registry.first, name, {}});
            inserted.first->second.values.push_back(registry.second.valueName);
        }
    }
    for (const auto& keyed : entries) {
        const ListEntry& entry = keyed.second;
        std::string missing;
        for (const char* expected : kExpected) {
            bool found = false;
            for (const Text& value : entry.values)
                found = found || value.EqualsNoCase(expected);
            if (!found)
                missing += (missing.empty() ? "" : ", ") + std::string(expected);
        }
        if (!missing.empty())
            reading.Add(Severity::kWarning, entry.place, "programs-list-incomplete",
                        "the entry \"" + entry.name +
                            "\" in the list of installed programs gets no " + missing +
                            ": the list shows the product without them (without DisplayName not at all, without "
                            "UninstallString it cannot remove it)");
    }
}

// The checks of the whole reading, in turn.
using ScriptCheck = void (*)(Reading& reading);
constexpr ScriptCheck kScriptChecks[] = {CheckSomeItemListed, CheckEveryItem, CheckRemovalProgram,
                                         CheckProgramsListEntries};

}  // namespace

void CheckBindings(Reading& reading)
{
    for (ScriptCheck check : kScriptChecks)
        check(reading);
}

}  // namespace qvcheck
