/*
 * Tests item declaration lines, whose form is display name = id followed by up to nine
 * comma-separated section names. They cover parsing, the eight-field written form, the record form
 * that names the sections a script left blank, and the table-section writer.
 */
#include <gtest/gtest.h>

#include "script/item_declaration.h"
#include "script/table_section.h"
#include "text_printer.h"

using namespace quorvex;

namespace {

// Spaces around fields are trimmed, fields after the ninth are dropped, and the registration name
// is "App" followed by the id.
TEST(ItemDeclaration, TakesNineFieldsAfterTheDisplayName)
{
    ItemDeclaration d = ParseItemDeclaration(
        "Pen driver = 7 , Item, Files,Links,Ini,Reserved,RegA,RegB,RemoveOnly,ignored");
    EXPECT_EQ(d.displayName.str(), "Pen driver");
    EXPECT_EQ(d.id.str(), "7");
    EXPECT_EQ(d.RegistrationName().str(), "App7");
    EXPECT_EQ(d.itemSection.str(), "Item");
    EXPECT_EQ(d.fileSection.str(), "Files");
    EXPECT_EQ(d.shortcutSection.str(), "Links");
    EXPECT_EQ(d.iniSection.str(), "Ini");
    EXPECT_EQ(d.reservedFileSection.str(), "Reserved");
    EXPECT_EQ(d.registrySectionA.str(), "RegA");
    EXPECT_EQ(d.registrySectionB.str(), "RegB");
    EXPECT_EQ(d.removeOnlyFileSection.str(), "RemoveOnly");
}

// Quotes keep the comma and the "=" inside the display name. With no id at all, the registration
// name is just "App".
TEST(ItemDeclaration, QuotedFieldsKeepCommasAndMissingFieldsAreEmpty)
{
    ItemDeclaration d = ParseItemDeclaration("\"Pen, USB=2\"=3,\"Item, one\"");
    EXPECT_EQ(d.displayName.str(), "Pen, USB=2");
    EXPECT_EQ(d.id.str(), "3");
    EXPECT_EQ(d.itemSection.str(), "Item, one");
    EXPECT_TRUE(d.fileSection.IsEmpty());
    EXPECT_TRUE(d.removeOnlyFileSection.IsEmpty());

    ItemDeclaration bare = ParseItemDeclaration("Only a name");
    EXPECT_EQ(bare.displayName.str(), "Only a name");
    EXPECT_EQ(bare.RegistrationName().str(), "App");
}

// The ninth, remove-only field is never written, so reading the written form leaves it empty.
// Empty fields still keep their commas, giving seven after the id every time.
TEST(ItemDeclaration, WritesEightFieldsWithoutTheRemoveOnlySection)
{
    ItemDeclaration d = ParseItemDeclaration("Pen=1,I,F,S,N,R,A,B,X");
    EXPECT_EQ(FormatItemDeclaration(d).str(), "Pen=1,I,F,S,N,R,A,B");
    ItemDeclaration sparse = ParseItemDeclaration("Pen=2,,F");
    EXPECT_EQ(FormatItemDeclaration(sparse).str(), "Pen=2,,F,,,,,");
    ItemDeclaration back = ParseItemDeclaration(FormatItemDeclaration(d).view());
    EXPECT_EQ(back.fileSection, d.fileSection);
    EXPECT_EQ(back.registrySectionB, d.registrySectionB);
    EXPECT_TRUE(back.removeOnlyFileSection.IsEmpty());
}

// With all flags set, the empty file, INI and second registry names become "App7.Files",
// "App7.Ini" and "App7.Registry". Names the script gave, such as Links, stay, and the remove-only
// field is dropped.
TEST(ItemDeclaration, RecordNamesTheWrittenSectionsTheScriptLeftUnnamed)
{
    ItemDeclaration d = ParseItemDeclaration("Pen=7,I,,Links,,R,A,,X");
    RecordedSections all;
    all.files = all.shortcuts = all.ini = all.registry = true;
    ItemDeclaration record = RecordDeclaration(d, all);
    EXPECT_EQ(FormatItemDeclaration(record).str(), "Pen=7,I,App7.Files,Links,App7.Ini,R,A,App7.Registry");
    // Sections the record does not write keep their (empty) names.
    EXPECT_EQ(FormatItemDeclaration(RecordDeclaration(d, RecordedSections())).str(), "Pen=7,I,,Links,,R,A,");
}

// A table with lines writes its header, the lines, then one empty line. With no lines only the
// empty line is written. An empty suffix leaves the bare name in the header.
TEST(TableSection, HeaderOnlyWithLinesEmptyLineAlways)
{
    StringLineSink sink;
    WriteTableSection(sink, "Disks", ".enu", {"1=Disk 1", "2=Disk 2"});
    WriteTableSection(sink, "SrcDirs", ".enu", {});
    WriteTableSection(sink, "DstDirs", "", {"0=."});
    EXPECT_EQ(sink.Content(), "[Disks.enu]\r\n1=Disk 1\r\n2=Disk 2\r\n\r\n\r\n[DstDirs]\r\n0=.\r\n\r\n");
}

}  // namespace
