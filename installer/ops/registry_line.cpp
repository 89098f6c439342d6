/*
 * Holds the portable half of a registry line: the name tables for roots and value kinds, and the
 * base key each shortcut root stands for. It parses a comma-separated line into a RegistryEntry
 * and writes an entry back as a record line. It also replaces run words in data, joins the linked
 * directory's path in front of the data, and builds the little-endian bytes stored for each kind.
 * Lookups by name go through FindNamedRow, and the name lists through NamesOfRows, over the two
 * tables.
 */
#include <vector>

#include "base/fields.h"
#include "base/name_table.h"
#include "ops/registry_entry.h"

namespace quorvex {

namespace {

struct RootName {
    const char* name;
    RegistryRoot root;
};

// The first row of each root is the name written back.
const RootName kRootNames[] = {
    {"HKEY_CLASSES_ROOT", RegistryRoot::kClassesRoot},
    {"_HCR_", RegistryRoot::kClassesRoot},
    {"HKEY_CURRENT_USER", RegistryRoot::kCurrentUser},
    {"_HCU_", RegistryRoot::kCurrentUser},
    {"HKEY_LOCAL_MACHINE", RegistryRoot::kLocalMachine},
    {"_HLM_", RegistryRoot::kLocalMachine},
    {"HKEY_USERS", RegistryRoot::kUsers},
    {"_HUR_", RegistryRoot::kUsers},
    {"_SERVICES_", RegistryRoot::kServices},
    {"_VXD_", RegistryRoot::kVxd},
    {"_CLASS_", RegistryRoot::kClass},
    {"_ENUM_", RegistryRoot::kEnum},
    {"_HLMSW_", RegistryRoot::kLocalMachineSoftware},
    {"_HCUSW_", RegistryRoot::kCurrentUserSoftware},
    {"_HLMWIN_", RegistryRoot::kLocalMachineWindows},
    {"_HCUWIN_", RegistryRoot::kCurrentUserWindows},
    {"_HLMWINCUR_", RegistryRoot::kLocalMachineCurrentVersion},
    {"_HCUWINCUR_", RegistryRoot::kCurrentUserCurrentVersion},
};

struct KindName {
    const char* name;
    RegistryValueKind kind;
};

// Two names read as kNumber; REG_DWORD comes first, so a line read with _DWORD_ is written back as
// REG_DWORD.
const KindName kKindNames[] = {
    {"REG_SZ", RegistryValueKind::kString},
    {"REG_BINARY", RegistryValueKind::kBinary},
    {"REG_DWORD", RegistryValueKind::kNumber},
    {"_DWORD_", RegistryValueKind::kNumber},
    {"_WORD_", RegistryValueKind::kTwoBytes},
    {"_BYTE_", RegistryValueKind::kOneByte},
};

}  // namespace

// A shortcut resolves to a predefined key plus a base path that OpenRootKey only opens. For
// example, kLocalMachineSoftware with keyPath "App" addresses HKEY_LOCAL_MACHINE\Software\App.
RegistryRootBase BaseOfRoot(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::kClassesRoot:
        return {PredefinedKey::kClassesRoot, nullptr};
    case RegistryRoot::kCurrentUser:
        return {PredefinedKey::kCurrentUser, nullptr};
    case RegistryRoot::kLocalMachine:
        return {PredefinedKey::kLocalMachine, nullptr};
    case RegistryRoot::kUsers:
        return {PredefinedKey::kUsers, nullptr};
    case RegistryRoot::kServices:
        return {PredefinedKey::kLocalMachine, "System\\CurrentControlSet\\Services"};
    case RegistryRoot::kVxd:
        return {PredefinedKey::kLocalMachine, "System\\CurrentControlSet\\Services\\VxD"};
    case RegistryRoot::kClass:
        return {PredefinedKey::kLocalMachine, "System\\CurrentControlSet\\Services\\Class"};
    case RegistryRoot::kEnum:
        return {PredefinedKey::kLocalMachine, "ENUM"};
    case RegistryRoot::kLocalMachineSoftware:
        return {PredefinedKey::kLocalMachine, "Software"};
    case RegistryRoot::kCurrentUserSoftware:
        return {PredefinedKey::kCurrentUser, "Software"};
    case RegistryRoot::kLocalMachineWindows:
        return {PredefinedKey::kLocalMachine, "Software\\Microsoft\\Windows"};
    case RegistryRoot::kCurrentUserWindows:
        return {PredefinedKey::kCurrentUser, "Software\\Microsoft\\Windows"};
    case RegistryRoot::kLocalMachineCurrentVersion:
        return {PredefinedKey::kLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion"};
    case RegistryRoot::kCurrentUserCurrentVersion:
        return {PredefinedKey::kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion"};
    }
    // This is reached only for a value outside the enumeration, and it falls back to the classes
    // root.
    return {PredefinedKey::kClassesRoot, nullptr};
}

const char* RegistryRootName(RegistryRoot root)
{
    for (const RootName& row : kRootNames) {
        if (row.root == root)
            return row.name;
    }
    // Every enumerator has a row in the table, so this fallback serves only out-of-range values;
    // the same holds for kinds below.
    return kRootNames[0].name;
}

const char* RegistryValueKindName(RegistryValueKind kind)
{
    for (const KindName& row : kKindNames) {
        if (row.kind == kind)
            return row.name;
    }
    return kKindNames[0].name;
}

bool FindRegistryRoot(std::string_view name, RegistryRoot& root)
{
    // The output stays untouched when no row matches, which is how Parse keeps its default root
    // and kind.
    const RootName* row = FindNamedRow(kRootNames, name);
    if (row != nullptr)
        root = row->root;
    return row != nullptr;
}

bool FindRegistryValueKind(std::string_view name, RegistryValueKind& kind)
{
    const KindName* row = FindNamedRow(kKindNames, name);
    if (row != nullptr)
        kind = row->kind;
    return row != nullptr;
}

std::vector<std::string_view> RegistryRootNames() { return NamesOfRows(kRootNames); }

std::vector<std::string_view> RegistryValueKindNames() { return NamesOfRows(kKindNames); }

RegistryEntry RegistryEntry::Parse(std::string_view line)
{
    RegistryEntry entry;
    FieldReader reader(line);
    // Fields are taken in a fixed order. For example, "_HLMSW_,_DWORD_,App,Count,0:5" gives root
    // kLocalMachineSoftware, kind kNumber, keyPath App, valueName Count, number 0 and data 5.
    Text rootName = reader.Take();
    FindRegistryRoot(rootName.view(), entry.root);
    Text kindName = reader.Take();
    FindRegistryValueKind(kindName.view(), entry.kind);
    entry.keyPath = reader.Take();
    entry.valueName = reader.Take();
    // Without a ":" the whole rest is the number and the data stays empty.
    entry.directoryNumber = reader.TakeNumber(':');
    entry.data = reader.Take();
    return entry;
}

Text RegistryEntry::RecordLine() const
{
    // An entry with an empty key path yields no record line at all.
    if (keyPath.IsEmpty())
        return Text();
    FieldWriter line;
    line.Word(RegistryRootName(root)).Word(RegistryValueKindName(kind)).Field(keyPath);
    // A whole-key entry stops after its key path; its number and data are not written.
    if (valueName.IsEmpty())
        return line.Line();
    line.Field(valueName);
    // The number field is left out when the number is 0 and the data is empty, so the line ends at
    // the value name.
    if (directoryNumber != 0 || !data.IsEmpty())
        line.Number(directoryNumber, ':').Field(data);
    return line.Line();
}

Text ReplaceRunWords(const Text& data, const RegistryRunWords& words)
{
    static const struct {
        std::string_view word;
        const Text RegistryRunWords::*value;
    } kWords[] = {{"%INSTALLDATE%", &RegistryRunWords::installDate},
                  {"%ESTIMATEDSIZE%", &RegistryRunWords::estimatedSize}};
    // Each word is replaced in turn, and the search resumes after the inserted value, so a value
    // that contains the word is not expanded again. For example, "size %ESTIMATEDSIZE% KB" with
    // estimatedSize "1200" becomes "size 1200 KB".
    std::string text = data.str();
    for (const auto& each : kWords) {
        const std::string value = (words.*each.value).str();
        for (size_t at = text.find(each.word); at != std::string::npos;
             at = text.find(each.word, at + value.size()))
            text.replace(at, each.word.size(), value);
    }
    return Text(text);
}

Text RegistryEntry::EffectiveData() const
{
    if (directory == nullptr)
        return data;
    Text folder = directory->path;
    // Trailing backslashes of the folder and leading ones of the data are stripped so that exactly
    // one backslash joins them. A path made only of backslashes counts as no directory, and the
    // data is returned unchanged.
    while (folder.Last() == '\\')
        folder = folder.Left(folder.Length() - 1);
    if (folder.IsEmpty())
        return data;
    size_t skip = 0;
    while (data[skip] == '\\')
        ++skip;
    std::string_view rest = data.view().substr(skip);
    // A program followed by its switches (no file name holds a slash): the
    // command line names the program in double quotes, so that a folder
    // with blanks is not read as a program and its arguments.
    size_t switches = rest.find(" /");
    // Requiring switches > 0 makes data that starts with " /" a plain join. For example, folder
    // C:\Apps\Tool and data "setup.exe /s" give "C:\Apps\Tool\setup.exe" /s, with the quotes
    // around the program path.
    if (switches != std::string_view::npos && switches > 0)
        return Text("\"") + folder + '\\' + rest.substr(0, switches) + '"' + rest.substr(switches);
    return folder + '\\' + rest;
}

bool RegistryEntry::HasKeyPath() const
{
    // A single character that is neither a backslash nor a blank is enough to name a key.
    for (char c : keyPath.view()) {
        if (c != '\\' && !IsBlank(c))
            return true;
    }
    return false;
}

std::string RegistryEntry::ValueBytes() const
{
    // Numbers come from the data as read: a folder in front would make any
    // number 0.
    uint32_t number = static_cast<uint32_t>(ParseNumber(data.view()));
    switch (kind) {
    case RegistryValueKind::kString: {
        Text value = EffectiveData();
        // Adding one to the length copies the terminating zero into the bytes handed to
        // RegSetValueExA.
        return std::string(value.c_str(), value.Length() + 1);
    }
    case RegistryValueKind::kBinary:
        return std::string();
    case RegistryValueKind::kNumber:
        // The bytes are little-endian, low byte first: data "258" gives 02 01 00 00.
        return std::string{static_cast<char>(number & 0xFF), static_cast<char>((number >> 8) & 0xFF),
                           static_cast<char>((number >> 16) & 0xFF), static_cast<char>((number >> 24) & 0xFF)};
    case RegistryValueKind::kTwoBytes:
        // Only the low 16 bits are kept, so "65537" gives 01 00; Write stores these bytes as
        // REG_BINARY.
        return std::string{static_cast<char>(number & 0xFF), static_cast<char>((number >> 8) & 0xFF)};
    case RegistryValueKind::kOneByte:
        // Only the low 8 bits are kept, so "300" gives the single byte 2C.
        return std::string(1, static_cast<char>(number & 0xFF));
    }
    // This is reached only for a kind outside the enumeration, and it stores nothing.
    return std::string();
}

}  // namespace quorvex
