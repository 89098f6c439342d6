#include "script/item_settings.h"

#include "base/fields.h"

namespace quorvex {

namespace {

template <typename Slot>
int CountFilled(const Slot (&slots)[kItemSlots])
{
    int filled = 0;
    while (filled < kItemSlots && !slots[filled].name.IsEmpty())
        ++filled;
    return filled;
}

// A line arriving when every slot is taken is ignored.
void ReadProgram(FieldReader& fields, ProgramSlot (&slots)[kItemSlots])
{
    int free = CountFilled(slots);
    if (free >= kItemSlots)
        return;
    ProgramSlot& slot = slots[free];
    slot.name = fields.Take();
    slot.wait = fields.TakeFlag();
    slot.silent = fields.TakeFlag();
}

void ReadLibrary(FieldReader& fields, LibrarySlot (&slots)[kItemSlots])
{
    int free = CountFilled(slots);
    if (free >= kItemSlots)
        return;
    LibrarySlot& slot = slots[free];
    slot.name = fields.Take();
    slot.silent = fields.TakeFlag();
}

const char* YesNo(bool flag) { return flag ? "Y" : "N"; }

void WritePrograms(LineSink& sink, const char* key, const ProgramSlot (&slots)[kItemSlots])
{
    for (int i = 0; i < CountFilled(slots); ++i)
        sink.Line((Text(key) + "=\"" + slots[i].name + "\"," + YesNo(slots[i].wait) + "," + YesNo(slots[i].silent))
                      .view());
}

}  // namespace

int FilledSlots(const ProgramSlot (&slots)[kItemSlots]) { return CountFilled(slots); }
int FilledSlots(const LibrarySlot (&slots)[kItemSlots]) { return CountFilled(slots); }

void ReadItemKeyLine(std::string_view line, ItemSettings& s)
{
    KeyLine keyLine = SplitKeyLine(line);
    const Text& key = keyLine.key;
    FieldReader fields(keyLine.value);
    if (key.EqualsNoCase("DefInstall")) {
        s.selected = fields.TakeFlag();
    } else if (key.EqualsNoCase("ConInsll")) {
        s.selectable = fields.TakeFlag();
    } else if (key.EqualsNoCase("SpaceNeeded")) {
        s.spaceNeeded = fields.TakeNumber();
    } else if (key.EqualsNoCase("RestartWindows") || key.EqualsNoCase("RebootSystem")) {
        s.restartAfterInstall = fields.TakeFlag();
    } else if (key.EqualsNoCase("URestartWindows")) {
        s.restartAfterRemoval = fields.TakeFlag();
    } else if (key.EqualsNoCase("DeleteOemClass")) {
        s.removeOemClass = fields.TakeFlag();
        s.oemClassName = fields.Take();
    } else if (key.EqualsNoCase("IExeBefore")) {
        ReadProgram(fields, s.installBefore);
    } else if (key.EqualsNoCase("IExeAfter")) {
        ReadProgram(fields, s.installAfter);
    } else if (key.EqualsNoCase("UExeBefore")) {
        ReadProgram(fields, s.removeBefore);
    } else if (key.EqualsNoCase("UExeAfter")) {
        ReadProgram(fields, s.removeAfter);
    } else if (key.EqualsNoCase("DeviceType")) {
        int32_t kind = fields.TakeNumber();
        // Only the three tablet kinds exist; anything else is no tablet
        // driver rather than a kind no detection can ever match.
        s.tabletKind = (kind == kTabletSerial || kind == kTabletUsb) ? static_cast<TabletKind>(kind) : kTabletNone;
    } else if (key.EqualsNoCase("LibraryReg")) {
        ReadLibrary(fields, s.libraries);
    }
}

bool IsCopyFolderLine(std::string_view line, std::string_view& value)
{
    KeyLine keyLine = SplitKeyLine(line);
    if (!keyLine.key.EqualsNoCase("CopyFolder"))
        return false;
    value = keyLine.value;
    return true;
}

bool ParseCopyFolderValue(std::string_view value, CopyFolderValue& c)
{
    FieldReader fields(value);
    c.diskNumber = fields.TakeNumber('-');
    c.sourceDirectoryNumber = fields.TakeNumber(':');
    c.pattern = fields.Take(',');
    c.destinationDirectoryNumber = fields.TakeNumber(',');
    c.rest = Text(fields.Rest());
    return !c.pattern.IsEmpty() && c.pattern.Length() <= kMaxCopyFolderPattern;
}

void WriteItemSectionRecord(LineSink& sink, const Text& sectionName, const ItemSettings& s)
{
    if (sectionName.IsEmpty())
        return;
    sink.Line((Text("[") + sectionName + "]").view());
    // The removal restart survives only for items that restarted after
    // installing: the key is written under that condition.
    if (s.restartAfterInstall)
        sink.Line((Text("URestartWindows=") + YesNo(s.restartAfterRemoval)).view());
    if (s.removeOemClass)
        sink.Line((Text("DeleteOemClass=Y,\"") + s.oemClassName + "\"").view());
    for (int i = 0; i < CountFilled(s.libraries); ++i)
        sink.Line((Text("LibraryReg=\"") + s.libraries[i].name + "\"," + YesNo(s.libraries[i].silent)).view());
    WritePrograms(sink, "UExeBefore", s.removeBefore);
    WritePrograms(sink, "UExeAfter", s.removeAfter);
    // The removal stops the tablet's client program of a device item before
    // its files go, and knows the item's kind only from here.
    if (s.tabletKind != kTabletNone)
        sink.Line(Text::Format("DeviceType=%d", static_cast<int>(s.tabletKind)).view());
    sink.Line("");
}

}  // namespace quorvex
