// Fuzzes the file-line reader and the directory-text resolving.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>
#include <string_view>

#include "ops/directory_path.h"
#include "ops/file_entry.h"
#include "ops/rename_list.h"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    FileEntry entry = ParseFileLine(input);
    // Writing back and reading again must settle on one line form: the
    // uninstall record keeps entries as written lines, quoting the fields
    // that hold a comma. A field holding a double quote cannot be quoted.
    Text written = FormatFileLine(ParseFileLine(FormatFileLine(entry).view()));
    bool quotable = input.find('\0') == std::string_view::npos && input.find('"') == std::string_view::npos;
    if (quotable && FormatFileLine(ParseFileLine(written.view())) != written)
        __builtin_trap();
    if (quotable && FormatFileLine(entry) != written)
        __builtin_trap();

    PlatformFolders folders;
    folders.bootDriveRoot = "C:\\";
    folders.windowsFolder = "C:\\WINDOWS";
    folders.systemFolder = "C:\\WINDOWS\\SYSTEM";
    folders.scriptFolder = "A:\\";
    Text base(input.substr(0, input.size() / 2));
    ResolveDirectoryText(Text(input.substr(input.size() / 2)), base, folders,
                         [](const Text& text, Text& out) {
                             out = text;
                             return text.Length() % 2 == 0;
                         });
    DriveRootOf(base);

    // The rename list keeps its lines: same number of line ends, and an
    // unchanged text when no line has a key.
    std::string list = RewriteRenameList(input, "C:\\APP\\T.DLL");
    if (std::count(list.begin(), list.end(), '\n') != std::count(input.begin(), input.end(), '\n'))
        __builtin_trap();
    if (input.find('=') == std::string_view::npos && list != input)
        __builtin_trap();
    return 0;
}
