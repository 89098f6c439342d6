// Fuzzes the line parsers of the item entries and the folder-name splitting
// with arbitrary text; a parsed line written back must read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ops/folder_macro_text.h"
#include "ops/ini_entry.h"
#include "ops/ini_rewrite.h"
#include "ops/registry_entry.h"
#include "ops/shortcut_entry.h"

using namespace quorvex;

namespace {

// A single-byte code page and two double-byte ones, in which the second
// byte of a character may be a backslash.
const LeadBytes kCodePages[] = {LeadBytes(), LeadBytesOfCodePage(932), LeadBytesOfCodePage(950)};

// Traps, so the fuzzer records a crash whenever a checked property fails.
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void RegistryLine(std::string_view input)
{
    RegistryEntry entry = RegistryEntry::Parse(input);
    Text record = entry.RecordLine();
    // ValueBytes and EffectiveData are called only to run them on arbitrary entries, and their
    // results are discarded.
    entry.ValueBytes();
    entry.EffectiveData();
    // Without quote characters every field survives the record.
    if (input.find('"') != std::string_view::npos)
        return;
    RegistryEntry again = RegistryEntry::Parse(record.view());
    // The record line must be a fixed point: parsing it and writing it again gives the same text.
    // The fields are compared only for a non-empty record.
    Check(again.RecordLine() == record);
    if (!record.IsEmpty()) {
        Check(again.root == entry.root && again.kind == entry.kind && again.keyPath == entry.keyPath);
        Check(again.valueName == entry.valueName);
    }
}

void IniLine(std::string_view input)
{
    IniEntry entry = IniEntry::Parse(input);
    Text record = entry.RecordLine();
    entry.ComposedValue();
    if (input.find('"') == std::string_view::npos)
        Check(IniEntry::Parse(record.view()).RecordLine() == record);
}

void ShortcutLine(std::string_view input)
{
    ShortcutEntry entry = ShortcutEntry::Parse(input);
    Text record = entry.RecordLine();
    entry.SpecialFolderOfLocation();
    for (const LeadBytes& leadBytes : kCodePages) {
        // A plain title holds no separator of its own: the link stays in
        // the group folder.
        if (entry.HasPlainTitle(leadBytes))
            Check(FindLastCharacter(ShortcutLinkPath("C:\\Group", entry.title).view(), '\\', leadBytes) == 8);
    }
    if (input.find('"') == std::string_view::npos) {
        ShortcutEntry again = ShortcutEntry::Parse(record.view());
        Check(again.targetName == entry.targetName && again.title == entry.title && again.location == entry.location);
    }
}

// Accepts a key or value only if it can stand in a line: non-empty, no blank at either end, not
// starting with "[", and free of CR, LF and "=". Only such pieces get the add-again and remove
// checks.
bool Clean(std::string_view text)
{
    if (text.empty() || IsBlank(text.front()) || IsBlank(text.back()) || text.front() == '[')
        return false;
    return text.find_first_of("\r\n=") == std::string_view::npos;
}

// The first two bytes split the rest into section, key, value and content.
void IniRewrite(std::string_view input)
{
    if (input.size() < 3)
        return;
    // a and b range from 0 to 7. From "\x03\x02abcdefg", rest is "abcdefg", key "abc", value "de"
    // and content "fg". The substr starts are clamped, so a short rest gives empty pieces instead
    // of throwing.
    size_t a = static_cast<uint8_t>(input[0]) % 8, b = static_cast<uint8_t>(input[1]) % 8;
    std::string_view rest = input.substr(2);
    std::string_view key = rest.substr(0, a);
    std::string_view value = rest.substr(a < rest.size() ? a : rest.size(), b);
    std::string_view content = rest.substr(a + b < rest.size() ? a + b : rest.size());
    std::string added, removed;
    if (RewriteRepeatedKey(content, "s", key, value, RepeatedLineChange::kAdd, added)) {
        // An added line must grow the text by the key, the value and at least three more bytes.
        Check(added.size() >= content.size() + key.size() + value.size() + 3);
        if (Clean(key) && Clean(value)) {
            std::string again;
            // Adding the same pair again must report no change, and removing it must succeed and
            // shrink the text.
            Check(!RewriteRepeatedKey(added, "s", key, value, RepeatedLineChange::kAdd, again));
            Check(RewriteRepeatedKey(added, "s", key, value, RepeatedLineChange::kRemove, removed));
            Check(removed.size() < added.size());
        }
    }
    if (RewriteRepeatedKey(content, "s", key, value, RepeatedLineChange::kRemove, removed))
        Check(removed.size() < content.size());
    Text list(content);
    Text word(key);
    for (const LeadBytes& leadBytes : kCodePages) {
        Text withWord = AddListWord(list, word, leadBytes);
        // A non-empty word without a blank or tab must be found after it is added, in each code
        // page. Removing a word never lengthens the list.
        if (!word.IsEmpty() && word.Find(' ') < 0 && word.Find('\t') < 0)
            Check(FindListWord(withWord.view(), word.view(), leadBytes) >= 0);
        Check(RemoveListWord(list, word, leadBytes).Length() <= list.Length());
    }
}

void FolderName(std::string_view input)
{
    FolderMacro macro;
    if (SplitFolderMacro(input, macro)) {
        Check(input.front() == '%');
        // The name, argument and rest plus two bytes, and one more byte when there is an argument,
        // must account for every input byte.
        Check(macro.name.Length() + macro.argument.Length() + macro.rest.Length() + 2 + (macro.hasArgument ? 1 : 0) ==
              input.size());
        ClassifyFolderMacro(macro);
    }
    for (const LeadBytes& leadBytes : kCodePages) {
        // The checks use each code page's character sense, so a backslash that is the second byte
        // of a double-byte character does not count.
        if (IsPlainProgramName(input, leadBytes))
            Check(!HasCharacter(input, '\\', leadBytes) && !HasCharacter(input, '/', leadBytes));
        Text folder = ProgramFolderOfPath(Text(input), leadBytes);
        Check(folder.Length() <= input.size());
    }
    // The result is unused; the call only runs the code under the sanitizer.
    UnquoteInstallRoot(Text(input));
}

}  // namespace

// Every input goes through all five parser checks in turn.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    RegistryLine(input);
    IniLine(input);
    ShortcutLine(input);
    IniRewrite(input);
    FolderName(input);
    return 0;
}
