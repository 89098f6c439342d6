/*
 * Converts one SetupApps line to an ItemDeclaration and back, lists the sections an item reads,
 * and fills in section names for the uninstall record. ParseItemDeclaration splits the display
 * name off at '=' and the rest at ','. FormatItemDeclaration writes the record form without the
 * remove-only section. RecordDeclaration works on a copy and names the empty sections that the
 * record writes.
 */
#include "script/item_declaration.h"

#include "base/fields.h"

namespace quorvex {

ItemDeclaration ParseItemDeclaration(std::string_view line)
{
    ItemDeclaration d;
    FieldReader fields(line, '=');
    d.displayName = fields.Take();
    FieldReader sections(fields.Rest(), ',');
    // The targets follow the order of the fields on the line, so reordering them would put every
    // section into the wrong member.
    Text* targets[] = {&d.id,
                       &d.itemSection,
                       &d.fileSection,
                       &d.shortcutSection,
                       &d.iniSection,
                       &d.reservedFileSection,
                       &d.registrySectionA,
                       &d.registrySectionB,
                       &d.removeOnlyFileSection};
    for (Text* target : targets)
        *target = sections.Take();
    return d;
}

std::vector<ItemSection> ItemSectionsInReadingOrder(const ItemDeclaration& d)
{
    // The reading order is not the field order: the remove-only file section is read right after
    // the file section, although it is the last field of the line.
    const ItemSection all[] = {
        {d.itemSection, kKindRoot},
        {d.fileSection, kKindFileEntry},
        {d.removeOnlyFileSection, kKindRemoveOnlyFileEntry},
        {d.shortcutSection, kKindShortcutEntry},
        {d.iniSection, kKindIniEntry},
        {d.reservedFileSection, kKindReservedFileEntry},
        {d.registrySectionA, kKindRegistryEntry},
        {d.registrySectionB, kKindRegistryEntryB},
    };
    std::vector<ItemSection> sections;
    for (const ItemSection& section : all) {
        if (!section.name.IsEmpty())
            sections.push_back(section);
    }
    return sections;
}

Text FormatItemDeclaration(const ItemDeclaration& d)
{
    // Joined, not formatted: names may exceed the formatting limit.
    const Text* fields[] = {&d.id,       &d.itemSection,         &d.fileSection,      &d.shortcutSection,
                            &d.iniSection, &d.reservedFileSection, &d.registrySectionA, &d.registrySectionB};
    Text line = d.displayName + "=";
    // Eight fields joined by seven commas, so "Tools" with id "1" and all else empty gives
    // "Tools=1,,,,,,,".
    for (size_t i = 0; i < sizeof(fields) / sizeof(fields[0]); ++i) {
        if (i > 0)
            line += ',';
        line += *fields[i];
    }
    return line;
}

ItemDeclaration RecordDeclaration(const ItemDeclaration& declaration, const RecordedSections& written)
{
    // A copy is made, so a section the script already named keeps that name even when the record
    // writes it.
    ItemDeclaration d = declaration;
    // For example, id "3" with file entries written and no file section gives "App3.Files".
    // Registry entries are named only through section B, and section A stays as it is.
    auto name = [&d](Text& section, bool isWritten, std::string_view role) {
        if (isWritten && section.IsEmpty())
            section = d.RegistrationName() + "." + role;
    };
    name(d.fileSection, written.files, "Files");
    name(d.shortcutSection, written.shortcuts, "Links");
    name(d.iniSection, written.ini, "Ini");
    name(d.registrySectionB, written.registry, "Registry");
    return d;
}

}  // namespace quorvex
