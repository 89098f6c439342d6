// Loading setup scripts from real files and uninstall records through Wine's
// registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "base/lines.h"
#include "script/install_item.h"
#include "script/script_file.h"
#include "script/script_loader.h"
#include "script/setup_script.h"
#include "win32/support/progress_recorder.h"
#include "win32/support/registry_scope.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

// Gathers the display names of every item in the whole tree, in depth-first order. Count and Child
// with kKindItem index across all script files, not just the root's direct children. The cast
// relies on each node of that kind being an InstallItem.
std::vector<std::string> ItemNames(ScriptNode& root)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < root.Count(kKindItem); ++i)
        names.push_back(static_cast<InstallItem*>(root.Child(i, kKindItem))->DisplayName().str());
    return names;
}

// Renders a table of one script file as "number=text" strings in table order. It uses the text as
// read, never the resolved path. Table(kind) is dereferenced without a check, so the kind must be
// one the file holds.
std::vector<std::string> TableTexts(ScriptFile& file, int kind)
{
    std::vector<std::string> texts;
    for (const DirectoryEntry& entry : *file.Table(kind))
        texts.push_back(std::to_string(entry.number) + "=" + entry.text.str());
    return texts;
}

// Pairs a root with the number of script files that LoadSetupScript reported loading into it.
struct Loaded {
    SetupScript root;
    size_t files = 0;
};

// The script folder and language suffix are set before loading because the loader picks includes
// and section forms from them. The true argument loads an install script from a file, while the
// uninstall tests pass false with a registry key. Calling this again on the same folder overwrites
// SETUP.INF.
void LoadInstall(Loaded& loaded, const test::ScratchFolder& folder, const std::string& script,
                 const char* suffix = ".enu")
{
    test::WriteFileBytes(folder / "SETUP.INF", script);
    loaded.root.SetScriptFolder(folder.Path());
    loaded.root.SetLanguageSuffix(suffix);
    loaded.files = LoadSetupScript(loaded.root, Text(folder / "SETUP.INF"), true);
}

// The loader keeps three forms of each table: the ".all" form, and either the form named by the
// language suffix or, when that is absent, the plain form. Here, with ".enu", Disks gives 1 and 3
// and drops the plain 2. A quoted source text keeps its comma and loses the fields after it. Both
// SetupApps sections are read, and the unrelated Other section between them is skipped.
TEST(LoadSetupScript, InstallReadsTablesItemsAndApp)
{
    test::ScratchFolder folder("load");
    Loaded loaded;
    LoadInstall(loaded, folder,
                "[App]\r\nDefPMGroup=Pen Group\r\nCaption=Pen\r\n"
                "[Disks.all]\r\n1=Disk one\r\n[Disks]\r\n2=Disk two\r\n[Disks.enu]\r\n3=English disk\r\n"
                "[SrcDirs]\r\n1=.\r\n2=\"Sub, dir\",ignored\r\n"
                "[DstDirs]\r\n0=.\r\n5=#\\System\r\n"
                "[SetupApps]\r\nDriver=1,DrvItem,DrvFiles\r\n"
                "[Other]\r\nx=y\r\n"
                "[SetupApps]\r\nTools=2,ToolItem\r\n");
    // One script file under the root, holding the tables and both items.
    ASSERT_EQ(loaded.files, 1u);
    EXPECT_EQ(loaded.root.LoadedFrom().str(), folder / "SETUP.INF");
    ScriptFile& file = *loaded.root.FirstScriptFile();
    EXPECT_EQ(TableTexts(file, kKindDisk), (std::vector<std::string>{"1=Disk one", "3=English disk"}));
    EXPECT_EQ(TableTexts(file, kKindSourceDirectory), (std::vector<std::string>{"1=.", "2=Sub, dir"}));
    EXPECT_EQ(TableTexts(file, kKindDestinationDirectory), (std::vector<std::string>{"0=.", "5=#\\System"}));
    EXPECT_EQ(ItemNames(loaded.root), (std::vector<std::string>{"Driver", "Tools"}));
    EXPECT_EQ(loaded.root.Settings().caption.str(), "Pen");
    EXPECT_EQ(loaded.root.GroupName().str(), "Pen Group");
    EXPECT_EQ(file.GroupName().str(), "Pen Group");  // inherited from the root
    // The root counts disks across its whole subtree: the two disks of the single script file.
    EXPECT_EQ(loaded.root.Count(kKindDisk), 2u);
    EXPECT_EQ(loaded.root.Count(kKindScriptFile), 1u);

    InstallItem& tools = static_cast<InstallItem&>(*loaded.root.Child(1, kKindItem));
    // The registration name is "App" followed by the item's number, so "Tools=2,ToolItem" gives
    // App2.
    EXPECT_EQ(tools.RegistrationName().str(), "App2");
    EXPECT_EQ(tools.Declaration().itemSection.str(), "ToolItem");
    EXPECT_EQ(file.SourceDirectory(2)->text.str(), "Sub, dir");
    // A negative number asks for the source directory of that number, so -2 reaches SrcDirs entry
    // 2 through the item's parent script file.
    EXPECT_EQ(tools.DestinationDirectory(-2)->text.str(), "Sub, dir");  // asked through the parent
    EXPECT_EQ(tools.DestinationDirectory(5)->text.str(), "#\\System");
    // A number that no table holds yields nullptr rather than a default entry.
    EXPECT_EQ(tools.DestinationDirectory(7), nullptr);
}

// A script whose SetupApps section declares no item is not kept: the count is 0 and the root gets
// no child, even though App and Disks were present.
TEST(LoadSetupScript, ScriptWithoutItemsLoadsNothing)
{
    test::ScratchFolder folder("load");
    Loaded loaded;
    LoadInstall(loaded, folder, "[App]\r\nCaption=x\r\n[Disks]\r\n1=d\r\n[SetupApps]\r\n; none\r\n");
    EXPECT_EQ(loaded.files, 0u);
    EXPECT_EQ(loaded.root.ChildCount(), 0u);

    Loaded lineFeeds;
    // Lines are split only at CR LF, so with bare LF the whole text is one line, no section header
    // is recognised and nothing loads.
    LoadInstall(lineFeeds, folder, "[SetupApps]\nA=1\n");  // one single line, no section
    EXPECT_EQ(lineFeeds.files, 0u);

    Loaded missing;
    missing.root.SetLanguageSuffix("");
    // A path that does not exist loads nothing and returns 0.
    EXPECT_EQ(LoadSetupScript(missing.root, Text(folder / "absent.inf"), true), 0u);
}

TEST(LoadSetupScript, LanguageFormsFollowTheSuffix)
{
    test::ScratchFolder folder("load");
    const std::string script = "[SetupApps.enu]\r\nEnglish=1\r\n[SetupApps]\r\nPlain=2\r\n"
                               "[SetupApps.all]\r\nAll=3\r\n";
    Loaded german;
    LoadInstall(german, folder, script, ".deu");
    // With ".deu" there is no ".deu" form, so the plain section stands in. The ".all" items come
    // first in both cases.
    EXPECT_EQ(ItemNames(german.root), (std::vector<std::string>{"All", "Plain"}));
    Loaded english;
    LoadInstall(english, folder, script, ".enu");
    EXPECT_EQ(ItemNames(english.root), (std::vector<std::string>{"All", "English"}));
}

// Section includes insert the named section's lines in place. With a file name, the named section
// is read from that file, in its ".all" and language forms only, which is why Plain=6 is absent. A
// missing file adds nothing. Including SetupApps inside itself, or Local inside Local, adds no
// repeated items, so First and Local each appear once.
TEST(LoadSetupScript, IncludesOfSectionsAndFiles)
{
    test::ScratchFolder folder("load");
    test::WriteFileBytes(folder / "extra.inf",
                         "[Common.all]\r\nFromAll=4\r\n[Common.enu]\r\nFromEnglish=5\r\n[Common]\r\nPlain=6\r\n");
    Loaded loaded;
    LoadInstall(loaded, folder,
                "[SetupApps]\r\nFirst=1\r\n*include=Local\r\n*include=Common,extra.inf\r\n"
                "*include=Common,missing.inf\r\n*include=SetupApps\r\nLast=2\r\n"
                "[Local]\r\nLocal=3\r\n*include=Local\r\n");
    EXPECT_EQ(ItemNames(loaded.root),
              (std::vector<std::string>{"First", "Local", "FromAll", "FromEnglish", "Last"}));
}

// An include in the App section merges the other script's tables and items into the same single
// script file. Its disks follow the main script's disks. The included script's own App section is
// not read, so the caption stays "Main".
TEST(LoadSetupScript, AppIncludeAddsTheTablesAndItemsOfAnotherScript)
{
    test::ScratchFolder folder("load");
    test::WriteFileBytes(folder / "more.inf", "[Disks]\r\n9=More disk\r\n[SetupApps]\r\nMore=9\r\n[App]\r\nCaption=no\r\n");
    Loaded loaded;
    // The main script declares no item itself: the included one gives them.
    LoadInstall(loaded, folder, "[App]\r\n*include=more.inf,ignored\r\nCaption=Main\r\n[Disks]\r\n1=Main disk\r\n");
    ASSERT_EQ(loaded.files, 1u);
    EXPECT_EQ(ItemNames(loaded.root), (std::vector<std::string>{"More"}));
    EXPECT_EQ(TableTexts(*loaded.root.FirstScriptFile(), kKindDisk),
              (std::vector<std::string>{"1=Main disk", "9=More disk"}));
    EXPECT_EQ(loaded.root.Settings().caption.str(), "Main");  // the included App is not read
}

TEST(LoadSetupScript, DefDirFolderMacrosAreExpanded)
{
    test::ScratchFolder folder("load");
    Loaded loaded;
    LoadInstall(loaded, folder, "[App]\r\nDefDir=%Windows%\\Pen\r\n[SetupApps]\r\nA=1\r\n");
    // %Windows% in DefDir is replaced by the Windows folder as WindowsFolder reports it.
    EXPECT_EQ(loaded.root.Settings().defaultDirectory.str(), WindowsFolder().str() + "\\Pen");
}

// The tree is root (depth 0), then script file (depth 1), then items (depth 2). The kKindRoot kind
// matches only the root itself. kKindDirectChild matches only the root's immediate children.
TEST(ScriptTree, ChildAndCountWalkDepthFirst)
{
    test::ScratchFolder folder("load");
    Loaded loaded;
    LoadInstall(loaded, folder, "[SetupApps]\r\nA=1\r\nB=2\r\n");
    SetupScript& root = loaded.root;
    EXPECT_EQ(root.Count(kKindRoot), 1u);
    EXPECT_EQ(root.Child(0, kKindRoot), &root);
    EXPECT_EQ(root.Count(kKindDirectChild), 1u);
    ChildPlace place;
    // ChildPlace reports where the match sits. Item B is the second item (1) inside the root's
    // first direct child (0).
    ScriptNode* b = root.Child(1, kKindItem, &place);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(place.childIndex, 0u);
    EXPECT_EQ(place.indexInChild, 1u);
    EXPECT_EQ(b->Depth(), 2);
    EXPECT_EQ(root.Child(2, kKindItem), nullptr);
    EXPECT_EQ(root.Child(0, kKindDirectChild), root.FirstScriptFile());
    EXPECT_EQ(root.Child(1, kKindDirectChild), nullptr);
}

// The pass events of a walk: "begins" or "ends", the way, the kind, the depth.
std::vector<std::string> PassEvents(const test::ProgressRecorder& progress)
{
    // Keeps only the pass begin and end calls and formats each as, for example, "begins install
    // 99:2": the event, the way, the pass kind, then the depth.
    std::vector<std::string> events;
    for (const test::ProgressCall& call : progress.Calls()) {
        if (call.event != test::ProgressEvent::kPassBegins && call.event != test::ProgressEvent::kPassEnds)
            continue;
        events.push_back(std::string(call.event == test::ProgressEvent::kPassBegins ? "begins" : "ends") +
                         (call.way == ActionWay::kInstalling ? " install " : " remove ") + std::to_string(call.kind) +
                         ":" + std::to_string(call.depth));
    }
    return events;
}

TEST(ScriptTree, InstallAndRemoveReportTheirPassesByDepth)
{
    test::ScratchFolder folder("load");
    Loaded loaded;
    LoadInstall(loaded, folder, "[SetupApps]\r\nA=1\r\n");
    test::ProgressRecorder removal;
    // A pass visits the tree nested: begins from the root down to the item, then ends from the
    // item back up. Each depth pairs its begin with an end.
    EXPECT_TRUE(loaded.root.Remove(8, removal));
    EXPECT_EQ(PassEvents(removal), (std::vector<std::string>{"begins remove 8:0", "begins remove 8:1",
                                                             "begins remove 8:2", "ends remove 8:2",
                                                             "ends remove 8:1", "ends remove 8:0"}));
    // The item's begin (the deepest) refuses: the pass fails.
    test::ProgressRecorder refusing;
    // The recorder refuses the begin of pass 99 at depth 2, the item's depth. Install then returns
    // false, yet the item's end and every outer end are still reported in order.
    refusing.RefusePass(ActionWay::kInstalling, 99, 2);
    EXPECT_FALSE(loaded.root.Install(99, refusing));
    // Every begin is ended, also on the way out of a failed pass (the
    // progress dialog closes on the root's end).
    EXPECT_EQ(PassEvents(refusing), (std::vector<std::string>{"begins install 99:0", "begins install 99:1",
                                                              "begins install 99:2", "ends install 99:2",
                                                              "ends install 99:1", "ends install 99:0"}));
}

TEST(ScriptFile, WritesTheTablesOfItsRecord)
{
    test::ScratchFolder folder("load");
    Loaded loaded;
    LoadInstall(loaded, folder,
                "[App]\r\nDefPMGroup=Pen\r\n[Disks]\r\n1=\"Disk, one\"\r\n[DstDirs]\r\n3=#\\Fonts\r\n"
                "[SetupApps]\r\nDriver=7,I,F,S,N,R,A,B,X\r\nTools=8\r\n");
    // The record keeps the texts as read, not the resolved paths.
    loaded.root.Resolve();
    EXPECT_EQ(loaded.root.FirstScriptFile()->DestinationDirectory(3)->path.str(), WindowsFolder().str() + "\\Fonts");
    StringLineSink sink;
    loaded.root.FirstScriptFile()->WriteRecord(sink);
    const std::string& record = sink.Content();
    // The record names every section with the loading suffix, here ".enu". It starts with App and
    // then writes the tables, beginning with SetupApps.
    size_t tables = record.find("[SetupApps.enu]");
    ASSERT_NE(tables, std::string::npos) << record;
    EXPECT_EQ(record.substr(0, 10), "[App.enu]\r");
    // Each SetupApps line carries exactly eight fields after the name. The ninth field X of Driver
    // is not written, and Tools is padded with seven commas. The disk text was quoted in the
    // script but is written without quotes. Each table ends with an empty line.
    EXPECT_EQ(record.substr(tables), "[SetupApps.enu]\r\nDriver=7,I,F,S,N,R,A,B\r\nTools=8,,,,,,,\r\n\r\n"
                                     "\r\n"
                                     "[DstDirs.enu]\r\n3=#\\Fonts\r\n\r\n"
                                     "[Disks.enu]\r\n1=Disk, one\r\n\r\n"
                                     "[I]\r\n\r\n");  // then the items' own sections
}

// An uninstall key of its own under HKEY_CLASSES_ROOT\SetupExt.
const char kUninstallKey[] = "SetupExt\\Reader Test Product";

// Writes a record file that a registry slot can point at.
void WriteRecordFile(const std::string& path, const std::string& content)
{
    test::WriteFileBytes(path, content);
}

// Each INFNAME slot's default value names a record file. Its GroupName and PATH subkeys give that
// record's group and installation folder. An App<n> subkey marks item n as installed. Of the four
// slots, only the two that yield installed items become script files.
TEST(LoadSetupScriptUninstall, ReadsTheRegisteredRecords)
{
    test::ScratchFolder folder("records");
    test::ScopedRegistryKey product(HKEY_CLASSES_ROOT, kUninstallKey);
    ASSERT_TRUE(product.Created());
    const std::string base = kUninstallKey;

    // Slot INFNAME: a record with two items of which only App1 is installed.
    WriteRecordFile(folder / "ST~1.TMP",
                    "[App.enu]\r\nCaption=\"Uninstall\"\r\nDefPMGroup=\"From record\",0\r\n\r\n"
                    "[SetupApps.enu]\r\nDriver=1\r\nTools=2\r\n\r\n[DstDirs.enu]\r\n0=.\r\n\r\n[End]\r\n"
                    "[SetupApps.enu]\r\nNever=3\r\n");
    test::ScopedRegistryKey slot0(HKEY_CLASSES_ROOT, base + "\\INFNAME");
    slot0.SetString(nullptr, folder / "ST~1.TMP");
    test::ScopedRegistryKey group0(HKEY_CLASSES_ROOT, base + "\\INFNAME\\GroupName");
    group0.SetString(nullptr, "Maker\\Pen");
    test::ScopedRegistryKey path0(HKEY_CLASSES_ROOT, base + "\\INFNAME\\PATH");
    path0.SetString(nullptr, "C:\\Pen");
    test::ScopedRegistryKey status1(HKEY_CLASSES_ROOT, base + "\\INFNAME\\App1");
    status1.SetString(nullptr, "Driver");

    // Slot INFNAME01: no item of it is installed any more.
    WriteRecordFile(folder / "ST~2.TMP", "[App.enu]\r\nCaption=\"Second\"\r\n[SetupApps.enu]\r\nOld=4\r\n");
    test::ScopedRegistryKey slot1(HKEY_CLASSES_ROOT, base + "\\INFNAME01");
    slot1.SetString(nullptr, folder / "ST~2.TMP");

    // Slot INFNAME02: empty value, skipped.
    test::ScopedRegistryKey slot2(HKEY_CLASSES_ROOT, base + "\\INFNAME02");
    slot2.SetString(nullptr, "");

    // Slot INFNAME99: taken when the first 99 are held by other records.
    WriteRecordFile(folder / "ST~3.TMP", "[App.enu]\r\nCaption=\"Third\"\r\n[SetupApps.enu]\r\nLate=5\r\n");
    test::ScopedRegistryKey slot99(HKEY_CLASSES_ROOT, base + "\\INFNAME99");
    slot99.SetString(nullptr, folder / "ST~3.TMP");
    test::ScopedRegistryKey status99(HKEY_CLASSES_ROOT, base + "\\INFNAME99\\App5");
    status99.SetString(nullptr, "Late");

    SetupScript root;
    root.SetLanguageSuffix(".enu");
    // Two script files come from INFNAME and INFNAME99. INFNAME01 has no installed item, and
    // INFNAME02 names no file.
    ASSERT_EQ(LoadSetupScript(root, Text(kUninstallKey), false), 2u);
    EXPECT_EQ(root.LoadedFrom().str(), kUninstallKey);
    EXPECT_EQ(ItemNames(root), (std::vector<std::string>{"Driver", "Late"}));
    ScriptFile& first = static_cast<ScriptFile&>(root.ChildAt(0));
    EXPECT_EQ(first.RecordKey().str(), base + "\\INFNAME");
    // The file's own group and folder come from the GroupName and PATH subkeys of its slot. The
    // root's group comes from the record's DefPMGroup.
    EXPECT_EQ(first.OwnGroupName().str(), "Maker\\Pen");
    EXPECT_EQ(first.OwnInstallationDirectory().str(), "C:\\Pen");
    // The slot's key is closed once loading ends, so the handle reads back as nullptr.
    EXPECT_EQ(first.RecordKeyHandle(), nullptr);  // open only while reading
    EXPECT_TRUE(static_cast<InstallItem*>(root.Child(0, kKindItem))->InstalledBefore());
    EXPECT_EQ(static_cast<ScriptFile&>(root.ChildAt(1)).RecordKey().str(), base + "\\INFNAME99");
    // The App section comes from the first record that yields items.
    EXPECT_EQ(root.Settings().caption.str(), "Uninstall");
    EXPECT_EQ(root.OwnGroupName().str(), "From record");
}

TEST(LoadSetupScriptUninstall, MissingKeyOrRecordsLoadNothing)
{
    SetupScript root;
    root.SetLanguageSuffix(".enu");
    // A product key that does not exist loads nothing.
    EXPECT_EQ(LoadSetupScript(root, Text("SetupExt\\Reader Absent Product"), false), 0u);

    test::ScopedRegistryKey product(HKEY_CLASSES_ROOT, kUninstallKey);
    test::ScopedRegistryKey slot0(HKEY_CLASSES_ROOT, std::string(kUninstallKey) + "\\INFNAME");
    slot0.SetString(nullptr, "C:\\no\\such\\record.tmp");
    test::ScopedRegistryKey status(HKEY_CLASSES_ROOT, std::string(kUninstallKey) + "\\INFNAME\\App1");
    status.SetString(nullptr, "x");
    // A slot whose record file is missing loads nothing, even with an installed item marked, and
    // the root gets no child.
    EXPECT_EQ(LoadSetupScript(root, Text(kUninstallKey), false), 0u);
    EXPECT_EQ(root.ChildCount(), 0u);
}

// The suffix in the record's App header overrides the one set on the root. With ".deu" set, the
// ".enu" sections are read, so Treiber is left out although App2 marks it installed.
TEST(LoadSetupScriptUninstall, RecordIsReadInTheLanguageItWasWrittenIn)
{
    // Written on an English system, read after the system language became
    // German: the record's own App header names its suffix.
    test::ScratchFolder folder("records");
    test::ScopedRegistryKey product(HKEY_CLASSES_ROOT, kUninstallKey);
    WriteRecordFile(folder / "ST~1.TMP",
                    "[App.enu]\r\nCaption=\"Removal\"\r\n[SetupApps.enu]\r\nDriver=1\r\n[DstDirs.enu]\r\n0=.\r\n"
                    "[SetupApps.deu]\r\nTreiber=2\r\n");
    test::ScopedRegistryKey slot0(HKEY_CLASSES_ROOT, std::string(kUninstallKey) + "\\INFNAME");
    slot0.SetString(nullptr, folder / "ST~1.TMP");
    test::ScopedRegistryKey status(HKEY_CLASSES_ROOT, std::string(kUninstallKey) + "\\INFNAME\\App1");
    status.SetString(nullptr, "Driver");
    test::ScopedRegistryKey status2(HKEY_CLASSES_ROOT, std::string(kUninstallKey) + "\\INFNAME\\App2");
    status2.SetString(nullptr, "Treiber");
    SetupScript root;
    root.SetLanguageSuffix(".deu");
    ASSERT_EQ(LoadSetupScript(root, Text(kUninstallKey), false), 1u);
    EXPECT_EQ(ItemNames(root), (std::vector<std::string>{"Driver"}));
    EXPECT_EQ(TableTexts(*root.FirstScriptFile(), kKindDestinationDirectory), (std::vector<std::string>{"0=."}));
    EXPECT_EQ(root.Settings().caption.str(), "Removal");

    // A record without a suffix is read as before.
    WriteRecordFile(folder / "ST~1.TMP", "[App]\r\nCaption=\"Plain\"\r\n[SetupApps]\r\nDriver=1\r\n");
    SetupScript plain;
    plain.SetLanguageSuffix(".deu");
    ASSERT_EQ(LoadSetupScript(plain, Text(kUninstallKey), false), 1u);
    EXPECT_EQ(plain.Settings().caption.str(), "Plain");
}

}  // namespace

namespace {

// A record written from a loaded install script and read back for removal keeps the App settings
// and tables. The application name becomes "Uninstall" on the way.
TEST(LoadSetupScriptUninstall, WrittenRecordReadsBackTheSameSettingsAndTables)
{
    test::ScratchFolder folder("records");
    Loaded installed;
    LoadInstall(installed, folder,
                "[App]\r\nAppName=Pen,12,1,2,3,4,5,6,Y,7,8\r\nDefDir=C:\\Pen\r\nDefPMGroup=\"Maker\\Pen\",0\r\n"
                "ProduceName=Pen Product\r\nLogoName=#\r\nLogoBmpName=l.bmp\r\nUnInstall=Remove Pen\r\n"
                "BkBmpName=b.bmp,1,1\r\nBkColor=1,2,3,4,5,6,7,Y\r\nFontLogoName=Courier\r\nSilentInstall=Y\r\n"
                "[Disks]\r\n1=Disk one\r\n[SrcDirs]\r\n1=.\r\n[DstDirs]\r\n0=.\r\n4=#\\System\r\n"
                "[SetupApps]\r\nDriver=7,DrvItem,DrvFiles\r\n");
    ASSERT_EQ(installed.files, 1u);
    StringLineSink sink;
    installed.root.FirstScriptFile()->WriteRecord(sink);
    // Records end with an [End] line, which the reader stops at.
    sink.Line("[End]");
    test::WriteFileBytes(folder / "ST~5.TMP", sink.Content());

    test::ScopedRegistryKey product(HKEY_CLASSES_ROOT, kUninstallKey);
    test::ScopedRegistryKey slot(HKEY_CLASSES_ROOT, std::string(kUninstallKey) + "\\INFNAME");
    slot.SetString(nullptr, folder / "ST~5.TMP");
    test::ScopedRegistryKey status(HKEY_CLASSES_ROOT, std::string(kUninstallKey) + "\\INFNAME\\App7");
    status.SetString(nullptr, "Driver");

    SetupScript removal;
    removal.SetLanguageSuffix(".enu");
    ASSERT_EQ(LoadSetupScript(removal, Text(kUninstallKey), false), 1u);
    const AppSettings& a = installed.root.Settings();
    const AppSettings& b = removal.Settings();
    EXPECT_EQ(b.applicationName.str(), "Uninstall");
    EXPECT_EQ(b.nameFontDivisor, a.nameFontDivisor);
    EXPECT_EQ(b.nameShadowColour, a.nameShadowColour);
    EXPECT_EQ(b.nameShadowY, a.nameShadowY);
    EXPECT_EQ(b.defaultDirectory, a.defaultDirectory);
    EXPECT_EQ(removal.OwnGroupName(), installed.root.OwnGroupName());
    // The ",0" after the quoted DefPMGroup name is read back as 0 into commonGroupWanted.
    EXPECT_EQ(b.commonGroupWanted, 0);
    EXPECT_EQ(b.productName.str(), "Pen Product");
    // "LogoName=#" is read back as a logo text of a single space.
    EXPECT_EQ(b.logoText.str(), " ");
    EXPECT_EQ(b.logoPictureFile.str(), "l.bmp");
    EXPECT_EQ(b.uninstallTitle.str(), "Remove Pen");
    EXPECT_EQ(b.backgroundPictureFile.str(), "b.bmp");
    EXPECT_EQ(b.backgroundPictureMode, 1);
    EXPECT_EQ(b.showApplicationName, 0);
    EXPECT_EQ(b.showModeWord, 0);
    EXPECT_EQ(b.gradientBottom, a.gradientBottom);
    // From "BkColor=1,2,3,4,5,6,7,Y" the seventh field gives the gradient steps and the Y gives
    // the window frame.
    EXPECT_EQ(b.gradientSteps, 7);
    EXPECT_TRUE(b.windowFrame);
    EXPECT_EQ(b.logoFontFace.str(), "Courier");
    EXPECT_TRUE(b.silent);  // a silent installation is removed silently
    ScriptFile& file = *removal.FirstScriptFile();
    EXPECT_EQ(TableTexts(file, kKindDisk), (std::vector<std::string>{"1=Disk one"}));
    EXPECT_EQ(TableTexts(file, kKindSourceDirectory), (std::vector<std::string>{"1=."}));
    EXPECT_EQ(TableTexts(file, kKindDestinationDirectory), (std::vector<std::string>{"0=.", "4=#\\System"}));
    EXPECT_EQ(ItemNames(removal), (std::vector<std::string>{"Driver"}));
    EXPECT_EQ(static_cast<InstallItem*>(removal.Child(0, kKindItem))->Declaration().fileSection.str(), "DrvFiles");
}

// Entries whose names contain commas, and lines longer than the record's formatting limit, must
// survive the write and read round trip intact.
TEST(LoadSetupScriptUninstall, WrittenRecordReadsBackEveryEntry)
{
    test::ScratchFolder folder("records");
    // A found file whose CopyFolder line is longer than the formatting limit.
    std::string longName = std::string(200, 'f') + ", copy.txt";
    // Source directory 2 points at this folder, so CopyFolder's "*.txt" finds the one long-named
    // file in it.
    CreateDirectoryA((folder / "Many").c_str(), nullptr);
    test::WriteFileBytes(folder / "Many" + "\\" + longName, "x");
    std::string longSource = std::string(300, 's') + ".dl_";
    Loaded installed;
    LoadInstall(installed, folder,
                "[App]\r\nDefDir=C:\\Pen\r\nDefPMGroup=Pen\r\n"
                "[SrcDirs]\r\n1=.\r\n2=Many\r\n[DstDirs]\r\n0=.\r\n"
                "[SetupApps]\r\n"
                // No file section, no registry section B: only section A
                // and the remove-only files.
                "Bare=7,,,,,,BareRegA,,BareGone\r\n"
                "Named=8,NamedItem,NamedFiles\r\n"
                "[BareRegA]\r\n_HCU_,REG_SZ,Software\\QuorvexTest\\Bare,Value,0:x\r\n"
                "[BareGone]\r\nOld log,1-1:old.log,0:old.log,N,Y,0\r\n"
                "[NamedFiles]\r\n"
                "\"Driver, 32-bit\",1-1:\"a,b.dll\",0:\"c, d.dll\",N,Y,0\r\n"
                "Long,1-1:" + longSource + ",0:" + std::string(300, 'd') + ".dll,N,Y,5\r\n"
                "CopyFolder=1-2:*.txt,0,N,Y,0\r\n");
    ASSERT_EQ(installed.files, 1u);
    StringLineSink sink;
    installed.root.FirstScriptFile()->WriteRecord(sink);
    sink.Line("[End]");
    // Bare declares no item section name, so the record must not gain an empty "[]" header for it.
    EXPECT_EQ(sink.Content().find("[]"), std::string::npos) << sink.Content();
    test::WriteFileBytes(folder / "ST~6.TMP", sink.Content());

    test::ScopedRegistryKey product(HKEY_CLASSES_ROOT, kUninstallKey);
    test::ScopedRegistryKey slot(HKEY_CLASSES_ROOT, std::string(kUninstallKey) + "\\INFNAME");
    slot.SetString(nullptr, folder / "ST~6.TMP");
    test::ScopedRegistryKey status7(HKEY_CLASSES_ROOT, std::string(kUninstallKey) + "\\INFNAME\\App7");
    status7.SetString(nullptr, "Bare");
    test::ScopedRegistryKey status8(HKEY_CLASSES_ROOT, std::string(kUninstallKey) + "\\INFNAME\\App8");
    status8.SetString(nullptr, "Named");
    SetupScript removal;
    removal.SetLanguageSuffix(".enu");
    ASSERT_EQ(LoadSetupScript(removal, Text(kUninstallKey), false), 1u);
    ASSERT_EQ(removal.Count(kKindItem), 2u);

    auto& bare = static_cast<InstallItem&>(*removal.Child(0, kKindItem));
    // Bare gets its registry entry from section A and its one file entry from the remove-only
    // files.
    ASSERT_EQ(bare.RegistryEntries().Size(), 1u);
    EXPECT_EQ(bare.RegistryEntries()[0].keyPath.str(), "Software\\QuorvexTest\\Bare");
    ASSERT_EQ(bare.FileEntries().Size(), 1u);
    EXPECT_EQ(bare.FileEntries()[0].destinationName.str(), "old.log");
    // The file entry's destination number 0 resolves to a DstDirs entry after reloading.
    EXPECT_NE(bare.FileEntries()[0].destination, nullptr);

    auto& named = static_cast<InstallItem&>(*removal.Child(1, kKindItem));
    ASSERT_EQ(named.FileEntries().Size(), 3u);
    const FileEntry& comma = named.FileEntries()[0];
    // The quoted display text and the quoted source and destination names keep their commas after
    // the round trip.
    EXPECT_EQ(comma.displayText.str(), "Driver, 32-bit");
    EXPECT_EQ(comma.sourceName.str(), "a,b.dll");
    EXPECT_EQ(comma.destinationName.str(), "c, d.dll");
    EXPECT_NE(comma.destination, nullptr);
    EXPECT_EQ(named.FileEntries()[1].sourceName.str(), longSource);
    EXPECT_EQ(named.FileEntries()[1].destinationName.str(), std::string(300, 'd') + ".dll");
    // The last field of the Long line, 5, is read as the copy mode.
    EXPECT_EQ(named.FileEntries()[1].copyMode, 5);
    // The CopyFolder line became one entry per found file, named after the file found in Many.
    EXPECT_EQ(named.FileEntries()[2].destinationName.str(), longName);
}

}  // namespace

namespace {

// Resolution rules as the expectations show. "." means the script folder for sources and the
// installation folder for destinations. A plain relative text is appended with a backslash. "#@"
// prefixes the script folder path. "##" means the System folder. %Windows% is expanded. An unknown
// %name% falls back to the installation folder. The text "0" gives an empty path. A negative
// number gives the source directory.
TEST(ScriptFile, ResolvesItsTablesAgainstTheFoldersOfTheTree)
{
    test::ScratchFolder folder("resolve");
    Loaded loaded;
    LoadInstall(loaded, folder,
                "[SrcDirs]\r\n1=.\r\n2=Disk2\r\n3=#@Pictures\r\n[DstDirs]\r\n0=.\r\n1=Bin\\Sub\r\n2=0\r\n3=#@Copies\r\n"
                "4=##\\Pen\r\n5=%Windows%\\Pen\r\n6=%Nowhere%\r\n[SetupApps]\r\nA=1\r\n");
    ASSERT_EQ(loaded.files, 1u);
    ScriptFile& file = *loaded.root.FirstScriptFile();
    std::string install = folder / "Inst";
    loaded.root.SetInstallationDirectory(install);
    loaded.root.Resolve();
    EXPECT_EQ(file.SourceDirectory(1)->path.str(), folder.Path());
    EXPECT_EQ(file.SourceDirectory(2)->path.str(), folder / "Disk2");
    EXPECT_EQ(file.SourceDirectory(3)->path.str(), folder.Path() + "Pictures");
    EXPECT_EQ(file.DestinationDirectory(0)->path.str(), install);
    EXPECT_EQ(file.DestinationDirectory(1)->path.str(), install + "\\Bin\\Sub");
    EXPECT_EQ(file.DestinationDirectory(2)->path.str(), "");
    EXPECT_EQ(file.DestinationDirectory(3)->path.str(), folder.Path() + "Copies");
    EXPECT_EQ(file.DestinationDirectory(4)->path.str(), SystemFolder().str() + "\\Pen");
    EXPECT_EQ(file.DestinationDirectory(5)->path.str(), WindowsFolder().str() + "\\Pen");
    EXPECT_EQ(file.DestinationDirectory(6)->path.str(), install);  // no such folder name: the base
    EXPECT_EQ(file.DestinationDirectory(-2)->path.str(), folder / "Disk2");
    // Resolve writes only the path, and the read text stays unchanged.
    EXPECT_EQ(file.DestinationDirectory(1)->text.str(), "Bin\\Sub");  // the text stays as read

    // Another destination: resolving again follows it.
    std::string other = folder / "Other";
    // Resolving again after a new installation folder recomputes every destination path from it.
    loaded.root.SetInstallationDirectory(other);
    loaded.root.Resolve();
    EXPECT_EQ(file.DestinationDirectory(1)->path.str(), other + "\\Bin\\Sub");
}

TEST(ScriptFile, PreparesAndRemovesTheDestinationFolders)
{
    test::ScratchFolder folder("prepare");
    Loaded loaded;
    LoadInstall(loaded, folder, "[DstDirs]\r\n0=.\r\n1=Bin\\Sub\r\n2=0\r\n[SetupApps]\r\nA=1\r\n");
    std::string install = folder / "Inst";
    loaded.root.SetInstallationDirectory(install);
    loaded.root.Resolve();
    // PrepareDirectories creates the nested destination folders, including the intermediate Bin.
    ASSERT_TRUE(loaded.root.PrepareDirectories());
    EXPECT_TRUE(FolderExists(Text(install + "\\Bin\\Sub")));

    test::WriteFileBytes(install + "\\kept.txt", "user file");
    // Removal fails while a file remains, yet it still removes the empty Bin and Sub folders
    // below. Only the folder holding the file stays.
    EXPECT_FALSE(loaded.root.RemoveDirectories());  // a file left: the folder stays
    EXPECT_FALSE(FolderExists(Text(install + "\\Bin")));
    EXPECT_TRUE(test::FileExistsAt(install + "\\kept.txt"));
    DeleteFileA((install + "\\kept.txt").c_str());
    // Once the file is gone, a second removal succeeds and also deletes the installation folder
    // itself.
    EXPECT_TRUE(loaded.root.RemoveDirectories());
    EXPECT_FALSE(FolderExists(Text(install)));

    // A destination below an existing file cannot be made.
    test::WriteFileBytes(folder / "Blocker", "x");
    loaded.root.SetInstallationDirectory(folder / "Blocker");
    loaded.root.Resolve();
    // With a file named Blocker where the installation folder should be, the destination folders
    // cannot be created and PrepareDirectories returns false.
    EXPECT_FALSE(loaded.root.PrepareDirectories());
}

}  // namespace
