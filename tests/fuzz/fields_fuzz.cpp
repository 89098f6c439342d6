// Fuzzes the field rule and the parsers built on it (command line, item
// declarations, application keys) with arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/fields.h"
#include "core/command_line.h"
#include "script/app_section.h"
#include "script/item_declaration.h"
#include "script/item_settings.h"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view rest = input;
    for (int guard = 0; !rest.empty() && guard < 10000; ++guard) {
        size_t before = rest.size();
        TakeField(rest, guard % 2 ? ',' : '=');
        if (rest.size() >= before)
            __builtin_trap();  // every take must consume something
    }
    FieldReader reader(input);
    reader.TakeColour();
    reader.TakeFlag();
    ParseNumber(input);
    ParseCommandLine(input, [](const Text&, Text& value) {
        value = Text("C:\\X");
        return true;
    });
    ItemDeclaration declaration = ParseItemDeclaration(input);
    FormatItemDeclaration(declaration);
    AppSettings settings;
    Text groupName;
    ReadAppLine(input, settings, groupName, AppSectionHooks());
    if (settings.nameFontDivisor == 0 || settings.logoFontDivisor == 0)
        __builtin_trap();  // a zero divisor always falls back to the default
    StringLineSink sink;
    WriteAppRecord(sink, settings, groupName, ".enu", "Uninstall");

    ItemSettings item;
    for (int i = 0; i < 10; ++i)
        ReadItemKeyLine(input, item);  // repeated lines must stop at the last slot
    if (FilledSlots(item.installBefore) > kItemSlots || (item.tabletKind != 0 && item.tabletKind != 1 && item.tabletKind != 2))
        __builtin_trap();
    WriteItemSectionRecord(sink, "Item", item);
    CopyFolderValue copyFolder;
    if (ParseCopyFolderValue(input, copyFolder) && copyFolder.pattern.Length() > kMaxCopyFolderPattern)
        __builtin_trap();
    return 0;
}
