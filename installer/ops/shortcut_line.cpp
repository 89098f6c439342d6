/*
 * Holds the portable half of ShortcutEntry: reading and writing its three-field line, mapping a
 * location to a shell folder, and the link-path and common-group decisions.
 */
#include "base/fields.h"
#include "ops/folder_macros.h"
#include "ops/shortcut_entry.h"

namespace quorvex {

ShortcutEntry ShortcutEntry::Parse(std::string_view line)
{
    ShortcutEntry entry;
    FieldReader reader(line);
    entry.targetName = reader.Take();
    entry.title = reader.Take();
    // The location is the third field; its number is one of the ShortcutLocation values or a group
    // index of 0 and up.
    entry.location = reader.TakeNumber();
    return entry;
}

Text ShortcutEntry::RecordLine() const
{
    return FieldWriter().Field(targetName).Field(title).Number(location).Line();
}

bool ShortcutEntry::HasPlainTitle(const LeadBytes& leadBytes) const
{
    return IsPlainFileName(title.view(), leadBytes);
}

int ShortcutEntry::SpecialFolderOfLocation() const
{
    switch (location) {
    case kShortcutStartup:
        return kFolderStartup;
    case kShortcutDesktop:
        return kFolderDesktop;
    case kShortcutCommonStartup:
        return kFolderCommonStartup;
    case kShortcutCommonDesktop:
        return kFolderCommonDesktop;
    default:
        // 0 and every positive value mean the program group. Any negative value outside the four
        // named ones, kShortcutNone among them, gives -1.
        return location >= 0 ? 0 : -1;
    }
}

Text ShortcutLinkPath(const Text& folder, const Text& title)
{
    // The extension is added after the join, so it is always the upper-case ".LNK".
    return JoinPath(folder, title.view()) + ".LNK";
}

bool UsesCommonGroup(bool groupMarkedCommon, unsigned windowsVersionCode)
{
    return groupMarkedCommon && windowsVersionCode >= 400;
}

}  // namespace quorvex
