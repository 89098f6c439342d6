#include "script/record_digest.h"

#include "base/file_digest.h"
#include "base/registry.h"
#include "base/run_log.h"
#include "script/record_files.h"
#include "script/uninstall_index.h"

namespace quorvex {

namespace {

// Longer than any digest this installer writes: a longer value is read as
// one that does not match.
constexpr size_t kDigestValueLimit = 128;

// The slot's digest: false when it keeps none. A value that cannot be read
// as text is kept as an empty digest, which matches no file.
bool StoredDigest(HKEY slotKey, Text& digest)
{
    if (!HasNamedValue(slotKey, kRecordDigestValue))
        return false;
    if (!ReadStringValue(slotKey, kRecordDigestValue, digest, kDigestValueLimit))
        digest = Text();
    return true;
}

}  // namespace

bool CheckedRecords::Check(const Text& uninstallKey)
{
    bool noneRefused = true;
    RegistryKey key = OpenUninstallIndexKey(uninstallKey, false);
    if (!key)
        return true;  // nothing to read: the loader finds nothing either
    for (int slot = 0; slot < kRecordSlots; ++slot) {
        const Text slotName = RecordSlotName(slot);
        RegistryKey slotKey = OpenRegistryKey(key.Get(), slotName, false);
        if (!slotKey)
            continue;
        Text stored;
        const bool hasDigest = StoredDigest(slotKey.Get(), stored);
        // The path exactly as the loader reads it.
        Text path;
        const bool named = ReadDefaultValue(key.Get(), slotName, path, 255) && !path.IsEmpty();
        if (!named && !hasDigest)
            continue;  // an empty slot, which the loader passes by
        UniqueHandle file;
        Text actual;
        RecordReading reading = RecordReading::kFailed;
        if (hasDigest && named) {
            // Others may read the record meanwhile; nobody may change,
            // rename or delete it.
            file.Reset(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
            const DWORD error = file ? NO_ERROR : GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                reading = RecordReading::kMissing;
            else if (file && DigestOfOpenFile(file.Get(), actual))
                reading = RecordReading::kRead;
        }
        const RecordTrust trust = JudgeRecord(hasDigest ? &stored : nullptr, reading, actual);
        LogEvent(Text("uninstall record ") + path + " in slot " + UninstallIndexName(uninstallKey) + "\\" +
                 slotName + ": " + RecordTrustText(trust));
        if (RecordRefused(trust))
            noneRefused = false;
        if (!RecordLoadable(trust))
            skipped_.push_back(slot);
        else if (file)
            held_.push_back(std::move(file));
    }
    return noneRefused;
}

bool CheckedRecords::MayLoad(int slot) const
{
    for (int skipped : skipped_) {
        if (skipped == slot)
            return false;
    }
    return true;
}

}  // namespace quorvex
