/*
 * Keeps the shared files whose use the product counted as a list in a multi-string value of its
 * uninstall key, and reads that list back for removal. ReadList and WriteList turn the value into
 * entries and back again. ListedPath and Listed match entries against paths without regard to
 * case. SharedPathOf picks the files that count: those outside the installation folder. An
 * installation calls CountInstalledSharedFiles at its end; a removal calls MarkCountedSharedFiles
 * before its walk and, when items remain, ForgetReleasedSharedFiles after it.
 */
#include "core/shared_file_list.h"

#include <string>
#include <vector>

#include "base/files.h"
#include "base/run_log.h"
#include "ops/shared_files.h"
#include "script/install_item.h"
#include "script/run_journal.h"

namespace quorvex {

namespace {

constexpr char kSharedFilesValue[] = "SharedFiles";
constexpr char kFound[] = "found:";
constexpr char kMade[] = "made:";

std::vector<std::string> ReadList(HKEY key)
{
    std::vector<std::string> list;
    DWORD type = 0;
    DWORD size = 0;
    // A missing value, or one of another type, gives an empty list; this first query asks only for
    // the size in bytes.
    if (RegQueryValueExA(key, kSharedFilesValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_MULTI_SZ)
        return list;
    std::string bytes(size, '\0');
    if (RegQueryValueExA(key, kSharedFilesValue, nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]), &size) !=
        ERROR_SUCCESS)
        return list;
    // The value is split at each null and empty pieces are skipped, so the closing double null
    // yields nothing: "found:X\0made:Y\0\0" gives the two entries "found:X" and "made:Y".
    bytes.resize(size);
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\0', at);
        if (end == std::string::npos)
            end = bytes.size();
        if (end > at)
            list.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return list;
}

void WriteList(HKEY key, const std::vector<std::string>& list)
{
    // An empty list deletes the value instead of writing an empty multi-string.
    if (list.empty()) {
        RegDeleteValueA(key, kSharedFilesValue);
        return;
    }
    std::string bytes;
    for (const std::string& each : list)
        bytes.append(each).push_back('\0');
    // Each entry already ends with its own null; this one closes the multi-string.
    bytes.push_back('\0');
    RegSetValueExA(key, kSharedFilesValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
}

// The path of a list entry.
Text ListedPath(const std::string& entry)
{
    // The first colon ends the prefix, so a drive colon stays in the path: "made:C:\x" gives
    // "C:\x". An entry without a colon gives an empty path.
    size_t colon = entry.find(':');
    return colon == std::string::npos ? Text() : Text(entry.substr(colon + 1));
}

bool Listed(const std::vector<std::string>& list, const Text& path)
{
    for (const std::string& entry : list) {
        if (ListedPath(entry).EqualsNoCase(path.view()))
            return true;
    }
    return false;
}

// The installed path of a file entry outside the installation folder;
// empty for one inside it (the product's own) or without a folder.
Text SharedPathOf(const SetupScript& root, const FileEntry& entry)
{
    if (entry.destination == nullptr || entry.destination->path.IsEmpty())
        return Text();
    const Text& folder = root.InstallationDirectory();
    if (!folder.IsEmpty() && PathLiesIn(entry.destination->path, folder))
        return Text();
    return JoinPath(entry.destination->path, entry.destinationName.view());
}

}  // namespace

bool CountInstalledSharedFiles(SetupScript& root, HKEY uninstallKey)
{
    std::vector<std::string> list = ReadList(uninstallKey);
    const size_t before = list.size();
    RunJournal journal(root);
    bool counted = true;
    // Only selected items count. Each path is checked against the list as it grows, so two entries
    // with the same path are counted only once in a run.
    ForEachItem(root, [&](InstallItem& item) {
        if (!item.Selected())
            return;
        for (FileEntry& entry : item.FileEntries()) {
            Text path = SharedPathOf(root, entry);
            // Neither copied nor there: nothing of this product's to count.
            if (path.IsEmpty() || (entry.installedFolder.IsEmpty() && !entry.foundBefore) || Listed(list, path))
                continue;
            // A count that fails leaves its path off the list, so a later installation tries it
            // again, and the loop goes on with the other files.
            if (!CountSharedFileUse(path, entry.foundBefore, journal.Get())) {
                LogEvent(Text("shared file ") + path + ": its use cannot be counted");
                counted = false;
                continue;
            }
            LogEvent(Text("shared file ") + path + (entry.foundBefore ? ": found there, " : ": made, ") +
                     Text::Format("used %lu time(s)", static_cast<unsigned long>(SharedFileCount(path))));
            list.push_back(std::string(entry.foundBefore ? kFound : kMade) + path.str());
        }
    });
    // The value is written only when an entry was added.
    if (list.size() != before)
        WriteList(uninstallKey, list);
    return counted;
}

void MarkCountedSharedFiles(SetupScript& root, HKEY uninstallKey)
{
    const std::vector<std::string> list = ReadList(uninstallKey);
    // With no list, every entry keeps the flag it had.
    if (list.empty())
        return;
    ForEachItem(root, [&](InstallItem& item) {
        for (FileEntry& entry : item.FileEntries()) {
            Text path = SharedPathOf(root, entry);
            // Every entry of every item, selected or not, gets the flag set to true or false.
            entry.countedShared = !path.IsEmpty() && Listed(list, path);
        }
    });
}

void ForgetReleasedSharedFiles(SetupScript& root, HKEY uninstallKey)
{
    std::vector<std::string> list = ReadList(uninstallKey);
    const size_t before = list.size();
    ForEachItem(root, [&](InstallItem& item) {
        if (!item.Selected())
            return;
        for (FileEntry& entry : item.FileEntries()) {
            if (!entry.countedShared)
                continue;
            Text path = SharedPathOf(root, entry);
            // The walk goes backwards so that erasing an entry does not shift the entries still to
            // be checked; every entry of the path goes, whatever its prefix.
            for (size_t i = list.size(); i-- > 0;) {
                if (ListedPath(list[i]).EqualsNoCase(path.view()))
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    });
    // A list emptied here deletes the value (WriteList).
    if (list.size() != before)
        WriteList(uninstallKey, list);
}

}  // namespace quorvex
