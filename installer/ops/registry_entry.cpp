#include "ops/registry_entry.h"

#include <windows.h>

#include "base/registry.h"
#include "ops/change_journal.h"

namespace quorvex {

namespace {

HKEY PredefinedHandle(PredefinedKey key)
{
    switch (key) {
    case PredefinedKey::kClassesRoot:
        return HKEY_CLASSES_ROOT;
    case PredefinedKey::kCurrentUser:
        return HKEY_CURRENT_USER;
    case PredefinedKey::kLocalMachine:
        return HKEY_LOCAL_MACHINE;
    case PredefinedKey::kUsers:
        return HKEY_USERS;
    }
    return HKEY_CLASSES_ROOT;
}

// The key the entry's path is relative to. A shortcut's base key is only
// opened: a system that lacks it (no "ENUM" on NT) gets nothing written.
RegistryKey OpenRootKey(RegistryRoot root)
{
    RegistryRootBase base = BaseOfRoot(root);
    HKEY predefined = PredefinedHandle(base.key);
    if (base.baseKeyPath == nullptr)
        return RegistryKey(predefined);
    return OpenRegistryKey(predefined, Text(base.baseKeyPath), false);
}

DWORD ValueType(RegistryValueKind kind)
{
    switch (kind) {
    case RegistryValueKind::kString:
        return REG_SZ;
    case RegistryValueKind::kNumber:
        return REG_DWORD;
    case RegistryValueKind::kBinary:
    case RegistryValueKind::kTwoBytes:
    case RegistryValueKind::kOneByte:
        break;
    }
    return REG_BINARY;
}

}  // namespace

RegistryOutcome RegistryEntry::Write(ChangeJournal& journal) const
{
    if (!HasKeyPath() || valueName.IsEmpty() || EffectiveData().IsEmpty())
        return RegistryOutcome::kNothingToDo;
    // A binary entry stores nothing (its value is only deleted at removal),
    // but makes or opens its key like any other: a later entry or program
    // may count on the key being there.
    const bool storesValue = kind != RegistryValueKind::kBinary;
    RegistryKey key;
    {
        RegistryKey rootKey = OpenRootKey(root);
        if (!rootKey)
            return RegistryOutcome::kFailed;
        // The journal names keys from the predefined root, which a later
        // run opens without this entry's base key.
        RegistryRootBase base = BaseOfRoot(root);
        Text journalPath = base.baseKeyPath == nullptr ? keyPath : JoinPath(Text(base.baseKeyPath), keyPath.view());
        if (!journal.NoteRegistryKeys(PredefinedHandle(base.key), journalPath))
            return RegistryOutcome::kFailed;
        key = OpenRegistryKey(rootKey.Get(), keyPath, true);
        if (key && storesValue &&
            !journal.NoteRegistryValue(PredefinedHandle(base.key), journalPath,
                                       NamesDefaultValue() ? nullptr : valueName.c_str()))
            return RegistryOutcome::kFailed;
    }
    if (!key)
        return RegistryOutcome::kFailed;
    if (!storesValue)
        return RegistryOutcome::kDone;
    std::string bytes = ValueBytes();
    LONG status = RegSetValueExA(key.Get(), NamesDefaultValue() ? nullptr : valueName.c_str(), 0, ValueType(kind),
                                 reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    return status == ERROR_SUCCESS ? RegistryOutcome::kDone : RegistryOutcome::kFailed;
}

RegistryOutcome RegistryEntry::Delete() const
{
    // An empty path would make a whole-key entry delete the root itself.
    if (!HasKeyPath())
        return RegistryOutcome::kNothingToDo;
    RegistryKey rootKey = OpenRootKey(root);
    if (!rootKey)
        return RegistryOutcome::kFailed;
    if (IsWholeKey())
        return DeleteRegistryTree(rootKey.Get(), keyPath) ? RegistryOutcome::kDone : RegistryOutcome::kFailed;
    RegistryKey key = OpenRegistryKey(rootKey.Get(), keyPath, false);
    if (!key)
        return RegistryOutcome::kNothingToDo;
    LONG status = RegDeleteValueA(key.Get(), NamesDefaultValue() ? nullptr : valueName.c_str());
    if (status == ERROR_FILE_NOT_FOUND)
        return RegistryOutcome::kNothingToDo;
    return status == ERROR_SUCCESS ? RegistryOutcome::kDone : RegistryOutcome::kFailed;
}

}  // namespace quorvex
