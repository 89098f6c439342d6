#pragma once
// One registry line of an install item: a value written at installation and
// deleted at removal, or a whole key deleted at removal.
// The line and record forms are portable (registry_line.cpp); writing and
// deleting are Windows code (registry_entry.cpp).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "base/directory_entry.h"

namespace quorvex {

// Notes each change before it is made (ops/change_journal.h).
class ChangeJournal;

// The four predefined roots and the ten key shortcuts, in the order of the
// names table: the first name of a root is the one written back.
enum class RegistryRoot : uint8_t {
    kClassesRoot,
    kCurrentUser,
    kLocalMachine,
    kUsers,
    kServices,
    kVxd,
    kClass,
    kEnum,
    kLocalMachineSoftware,
    kCurrentUserSoftware,
    kLocalMachineWindows,
    kCurrentUserWindows,
    kLocalMachineCurrentVersion,
    kCurrentUserCurrentVersion,
};

// The predefined key a root or shortcut starts from.
enum class PredefinedKey : uint8_t { kClassesRoot, kCurrentUser, kLocalMachine, kUsers };

struct RegistryRootBase {
    PredefinedKey key;
    const char* baseKeyPath;  // null for a predefined root itself
};
RegistryRootBase BaseOfRoot(RegistryRoot root);

enum class RegistryValueKind : uint8_t {
    kString,    // "REG_SZ"
    kBinary,    // "REG_BINARY": the key is made, no value stored; deleted at removal
    kNumber,    // "REG_DWORD", "_DWORD_"
    kTwoBytes,  // "_WORD_"
    kOneByte,   // "_BYTE_"
};

// What an install or removal step did with one entry.
enum class RegistryOutcome {
    kDone,
    kNothingToDo,  // the entry asks for nothing in this step
    kFailed,       // a key could not be opened or created, or a value not set
};

// The words of registry data that stand for facts of the installation run,
// for the list of installed programs: "%INSTALLDATE%" the day of the
// installation (yyyymmdd) and "%ESTIMATEDSIZE%" the kilobytes the selected
// items need. Each is replaced wherever it stands in the data.
struct RegistryRunWords {
    Text installDate;
    Text estimatedSize;
};
Text ReplaceRunWords(const Text& data, const RegistryRunWords& words);

class RegistryEntry {
public:
    RegistryRoot root = RegistryRoot::kClassesRoot;
    RegistryValueKind kind = RegistryValueKind::kString;
    Text keyPath;
    Text valueName;  // "NULL" in any case: the unnamed default value; empty: whole key
    int32_t directoryNumber = 0;
    Text data;
    // Linked after reading to the destination directory of that number, if
    // any; its resolved path is put in front of the data.
    const DirectoryEntry* directory = nullptr;

    // Parses "root,kind,key path,value name,number:data". Never fails:
    // unknown names keep the classes root and the string kind.
    static RegistryEntry Parse(std::string_view line);

    // The line written into the uninstall record; empty when the key path
    // is empty.
    Text RecordLine() const;

    // The linked directory's path and the data joined with one backslash,
    // or the data as read. Data that names a program followed by switches
    // (the first blank-slash begins them) becomes a command line: the
    // joined program path in double quotes, then the switches.
    Text EffectiveData() const;

    bool NamesDefaultValue() const { return valueName.EqualsNoCase("NULL"); }
    bool IsWholeKey() const { return valueName.IsEmpty(); }
    // A key path that names no key ("", "\", blanks) would stand for the
    // root itself.
    bool HasKeyPath() const;

    // The bytes stored at installation for the kind (strings with their
    // terminating zero); empty for the binary kind.
    std::string ValueBytes() const;

    // Install: creates the key path and stores the value (none for the
    // binary kind, whose key is still made).
    RegistryOutcome Write(ChangeJournal& journal) const;
    // Removal: deletes the value, or the whole key tree for a whole-key
    // entry.
    RegistryOutcome Delete() const;
};

// The names as written back.
const char* RegistryRootName(RegistryRoot root);
const char* RegistryValueKindName(RegistryValueKind kind);

// The root or shortcut, or the value kind, of a name as a line gives it
// (without regard to case); false for a name the tables do not hold, which
// the line reader takes as the classes root and the string kind.
bool FindRegistryRoot(std::string_view name, RegistryRoot& root);
bool FindRegistryValueKind(std::string_view name, RegistryValueKind& kind);
// Every name of the tables.
std::vector<std::string_view> RegistryRootNames();
std::vector<std::string_view> RegistryValueKindNames();

}  // namespace quorvex
