// Fuzzes the line parsers of the item entries and the folder-name splitting
// with arbitrary text; a parsed line written back must read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ops/folder_macro_text.h"
#include "ops/registry_entry.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void RegistryLine(std::string_view input)
{
    RegistryEntry entry = RegistryEntry::Parse(input);
    Text record = entry.RecordLine();
    entry.ValueBytes();
    entry.EffectiveData();
    // Without quote characters every field survives the record.
    if (input.find('"') != std::string_view::npos)
        return;
    RegistryEntry again = RegistryEntry::Parse(record.view());
    Check(again.RecordLine() == record);
    if (!record.IsEmpty()) {
        Check(again.root == entry.root && again.kind == entry.kind && again.keyPath == entry.keyPath);
        Check(again.valueName == entry.valueName);
    }
}

void FolderName(std::string_view input)
{
    FolderMacro macro;
    if (SplitFolderMacro(input, macro)) {
        Check(input.front() == '%');
        Check(macro.name.Length() + macro.argument.Length() + macro.rest.Length() + 2 + (macro.hasArgument ? 1 : 0) ==
              input.size());
        ClassifyFolderMacro(macro);
    }
    IsPlainProgramName(input);
    ProgramFolderOfPath(Text(input));
    UnquoteInstallRoot(Text(input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    RegistryLine(input);
    FolderName(input);
    return 0;
}
