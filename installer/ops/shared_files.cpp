/*
 * Keeps the machine-wide use counts of shared files below kSharedFilesKey. SharedFileCount reads
 * one value; the raise and the release work out the new count from it and store it through
 * WriteCount, which deletes the value when the count is zero. Only the raise notes the key and the
 * value in the journal before changing them.
 */
#include "ops/shared_files.h"

#include "base/registry.h"
#include "ops/change_journal.h"

namespace quorvex {

namespace {

bool WriteCount(const Text& path, DWORD count)
{
    RegistryKey key = OpenRegistryKey(HKEY_LOCAL_MACHINE, Text(kSharedFilesKey), true);
    if (!key)
        return false;
    // A count of zero removes the value instead of storing 0, and a value that is already gone
    // counts as success.
    if (count == 0) {
        LONG status = RegDeleteValueA(key.Get(), path.c_str());
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    return RegSetValueExA(key.Get(), path.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count),
                          sizeof count) == ERROR_SUCCESS;
}

}  // namespace

DWORD SharedFileCount(const Text& path)
{
    RegistryKey key = OpenRegistryKey(HKEY_LOCAL_MACHINE, Text(kSharedFilesKey), false);
    DWORD count = 0;
    DWORD type = 0;
    DWORD size = sizeof count;
    if (!key || RegQueryValueExA(key.Get(), path.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&count), &size) !=
                    ERROR_SUCCESS)
        return 0;
    // Some installers wrote the count as a string or a binary value.
    return type == REG_DWORD || (type == REG_BINARY && size == sizeof count) ? count : 1;
}

bool CountSharedFileUse(const Text& path, bool foundBefore, ChangeJournal& journal)
{
    // The key and the value are noted before anything is written, so their earlier state can be
    // taken back.
    if (!journal.NoteRegistryKeys(HKEY_LOCAL_MACHINE, Text(kSharedFilesKey)) ||
        !journal.NoteRegistryValue(HKEY_LOCAL_MACHINE, Text(kSharedFilesKey), path.c_str()))
        return false;
    const DWORD count = SharedFileCount(path);
    // A count of 3 becomes 4; with no count, a file that was already there starts at 2 and a new
    // file starts at 1.
    return WriteCount(path, count > 0 ? count + 1 : (foundBefore ? 2 : 1));
}

DWORD ReleaseSharedFileUse(const Text& path)
{
    const DWORD count = SharedFileCount(path);
    // Counts of 1 and 0 both give 0, which deletes the value. The result of the write is not
    // checked.
    const DWORD left = count > 1 ? count - 1 : 0;
    WriteCount(path, left);
    return left;
}

}  // namespace quorvex
