/*
 * Reads the keys of an install item's own section into ItemSettings through a table of key name,
 * value shape and reader, parses CopyFolder values, and writes the part of the section the
 * uninstall record keeps. ReadItemKeyLine finds the key's row and hands the value to that row's
 * reader. Program and library keys fill fixed eight-slot tables from the front.
 * WriteItemSectionRecord writes only keys that concern removal, in the same key forms the table
 * reads.
 */
#include "script/item_settings.h"

#include "base/fields.h"
#include "base/name_table.h"

namespace quorvex {

namespace {

// Counts from slot 0 up to the first empty name. A filled slot after a gap would not be counted,
// which is why the readers only ever fill the first free slot.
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
    // The count of filled slots is also the index of the first free one, so with all eight filled
    // there is no index left to write.
    int free = CountFilled(slots);
    if (free >= kItemSlots)
        return;
    ProgramSlot& slot = slots[free];
    // The fields are taken in the "TFF" order of the table: the file name, then the wait flag,
    // then the silent flag.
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
    // A slot named x.exe that waits and is not silent gives UExeAfter="x.exe",Y,N under the
    // UExeAfter key.
    for (int i = 0; i < CountFilled(slots); ++i)
        sink.Line((Text(key) + "=\"" + slots[i].name + "\"," + YesNo(slots[i].wait) + "," + YesNo(slots[i].silent))
                      .view());
}

}  // namespace

int FilledSlots(const ProgramSlot (&slots)[kItemSlots]) { return CountFilled(slots); }
int FilledSlots(const LibrarySlot (&slots)[kItemSlots]) { return CountFilled(slots); }

namespace {

void ReadDefInstall(ItemSettings& s, FieldReader& fields) { s.selected = fields.TakeFlag(); }
void ReadConInsll(ItemSettings& s, FieldReader& fields) { s.selectable = fields.TakeFlag(); }
void ReadSpaceNeeded(ItemSettings& s, FieldReader& fields) { s.spaceNeeded = fields.TakeNumber(); }
// Both RestartWindows and RebootSystem use this reader, so whichever of the two comes last in the
// section decides.
void ReadRestart(ItemSettings& s, FieldReader& fields) { s.restartAfterInstall = fields.TakeFlag(); }
void ReadURestart(ItemSettings& s, FieldReader& fields) { s.restartAfterRemoval = fields.TakeFlag(); }

void ReadDeleteOemClass(ItemSettings& s, FieldReader& fields)
{
    // The flag comes before the class name, matching the "FT" shape of the row.
    s.removeOemClass = fields.TakeFlag();
    s.oemClassName = fields.Take();
}

void ReadIExeBefore(ItemSettings& s, FieldReader& fields) { ReadProgram(fields, s.installBefore); }
void ReadIExeAfter(ItemSettings& s, FieldReader& fields) { ReadProgram(fields, s.installAfter); }
void ReadUExeBefore(ItemSettings& s, FieldReader& fields) { ReadProgram(fields, s.removeBefore); }
void ReadUExeAfter(ItemSettings& s, FieldReader& fields) { ReadProgram(fields, s.removeAfter); }

void ReadDeviceType(ItemSettings& s, FieldReader& fields)
{
    int32_t kind = fields.TakeNumber();
    // Only the three tablet kinds exist; anything else is no tablet
    // driver rather than a kind no detection can ever match.
    s.tabletKind = (kind == kTabletSerial || kind == kTabletUsb) ? static_cast<TabletKind>(kind) : kTabletNone;
}

void ReadLibraryReg(ItemSettings& s, FieldReader& fields) { ReadLibrary(fields, s.libraries); }

// One row of the key table: the name FindNamedRow matches, the shape ItemKeyShape reports, and the
// reader ReadItemKeyLine calls.
struct ItemKey {
    const char* name;
    const char* shape;  // of the value, as `read` takes it (base/fields.h)
    void (*read)(ItemSettings&, FieldReader&);
};

// A key missing from this table makes ReadItemKeyLine return false and leaves the settings
// unchanged.
constexpr ItemKey kItemKeys[] = {
    {"DefInstall", "F", ReadDefInstall},
    {"ConInsll", "F", ReadConInsll},
    {"SpaceNeeded", "N", ReadSpaceNeeded},
    {"RestartWindows", "F", ReadRestart},
    {"RebootSystem", "F", ReadRestart},
    {"URestartWindows", "F", ReadURestart},
    {"DeleteOemClass", "FT", ReadDeleteOemClass},
    {"IExeBefore", "TFF", ReadIExeBefore},
    {"IExeAfter", "TFF", ReadIExeAfter},
    {"UExeBefore", "TFF", ReadUExeBefore},
    {"UExeAfter", "TFF", ReadUExeAfter},
    {"DeviceType", "N", ReadDeviceType},
    {"LibraryReg", "TF", ReadLibraryReg},
};

}  // namespace

bool ReadItemKeyLine(std::string_view line, ItemSettings& s)
{
    KeyLine keyLine = SplitKeyLine(line);
    const ItemKey* key = FindNamedRow(kItemKeys, keyLine.key.view());
    if (key == nullptr)
        return false;
    // The reader takes only the fields its shape lists; any further fields of the value are not
    // used.
    FieldReader fields(keyLine.value);
    key->read(s, fields);
    return true;
}

std::vector<std::string_view> ItemKeyNames() { return NamesOfRows(kItemKeys); }

std::string_view ItemKeyShape(std::string_view key)
{
    const ItemKey* row = FindNamedRow(kItemKeys, key);
    // A known key's shape points at the table's string literal, so the view stays valid for the
    // life of the program.
    return row != nullptr ? row->shape : std::string_view();
}

bool IsCopyFolderLine(std::string_view line, std::string_view& value)
{
    KeyLine keyLine = SplitKeyLine(line);
    // Compared without regard to case; value is set only when the key matches.
    if (!keyLine.key.EqualsNoCase("CopyFolder"))
        return false;
    value = keyLine.value;
    return true;
}

bool ParseCopyFolderValue(std::string_view value, CopyFolderValue& c)
{
    FieldReader fields(value);
    // For example, "2-5:*.dll,7,1,0" gives disk 2, source directory 5, pattern "*.dll",
    // destination 7 and rest "1,0".
    c.diskNumber = fields.TakeNumber('-');
    c.sourceDirectoryNumber = fields.TakeNumber(':');
    c.pattern = fields.Take(',');
    c.destinationDirectoryNumber = fields.TakeNumber(',');
    c.rest = Text(fields.Rest());
    // The fields are stored before the check, so c holds the parsed values even when false comes
    // back.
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
    // The flag is written as a fixed Y because this line is only written when the flag is set.
    if (s.removeOemClass)
        sink.Line((Text("DeleteOemClass=Y,\"") + s.oemClassName + "\"").view());
    for (int i = 0; i < CountFilled(s.libraries); ++i)
        sink.Line((Text("LibraryReg=\"") + s.libraries[i].name + "\"," + YesNo(s.libraries[i].silent)).view());
    // Only the removal programs are recorded. Install programs, selection, space and the install
    // restart are not written.
    WritePrograms(sink, "UExeBefore", s.removeBefore);
    WritePrograms(sink, "UExeAfter", s.removeAfter);
    // The removal stops the tablet's client program of a device item before
    // its files go, and knows the item's kind only from here.
    if (s.tabletKind != kTabletNone)
        sink.Line(Text::Format("DeviceType=%d", static_cast<int>(s.tabletKind)).view());
    // A blank line closes the section in the record.
    sink.Line("");
}

}  // namespace quorvex
