// What an installation names for its removal: the uninstall shortcut's
// target, and the picture copies the installation makes and the removal
// deletes again (the same list, read back from the record).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/lines.h"
#include "core/uninstall_names.h"
#include "script/app_section.h"
#include "script/section_reader.h"
#include "text_printer.h"

using namespace quorvex;

namespace {

// The App section of a script text, as the installer reads it.
AppSettings ReadApp(const std::string& text)
{
    AppSettings settings;
    Text groupName;
    AppSectionHooks hooks;
    SectionReadOptions options;
    options.followIncludes = false;
    SectionReader reader(options, [&](std::string_view line, const ScriptText&) {
        ReadAppLine(line, settings, groupName, hooks);
    });
    ScriptText script(text);
    reader.ReadSection(script, "App");
    return settings;
}

std::vector<std::string> Names(const AppSettings& settings)
{
    std::vector<std::string> names;
    for (const Text& name : UninstallPictureNames(settings, LeadBytes()))
        names.push_back(name.str());
    return names;
}

TEST(UninstallNames, ShortcutStartsTheInstalledInstallerWhereThereIsOne)
{
    EXPECT_EQ(UninstallShortcutTarget(Text("C:\\Program Files\\Korvane\\Tablet\\Quorvex.EXE")).str(),
              "C:\\Program Files\\Korvane\\Tablet\\Quorvex.EXE");
    // Otherwise the bare name, which the platform looks for.
    EXPECT_EQ(UninstallShortcutTarget(Text()).str(), "Quorvex.EXE");
    EXPECT_EQ(UninstallShortcutArguments(Text("Korvane Tablet")).str(), " /@SetupExt\\Korvane Tablet");
}

TEST(UninstallNames, PicturesAreThoseTheUninstallerShows)
{
    struct Case {
        const char* name;
        const char* background;
        const char* uninstallBackground;
        const char* logo;
        const char* mask;
        std::vector<std::string> pictures;
    } cases[] = {
        {"nothing", "", "", "", "", {}},
        {"logo with mask", "", "", "logo.bmp", "mask.bmp", {"logo.bmp", "mask.bmp"}},
        // A mask alone is never drawn, and the record does not name it: the
        // installation does not copy it, so nothing is left behind.
        {"mask without logo", "", "", "", "mask.bmp", {}},
        {"logo without mask", "", "", "logo.bmp", "", {"logo.bmp"}},
        {"removal background", "back.bmp", "back.bmp", "", "", {"back.bmp"}},
        {"everything", "back.bmp", "bye.bmp", "logo.bmp", "mask.bmp", {"bye.bmp", "logo.bmp", "mask.bmp"}},
        // Names that would leave the folder are never joined to it.
        {"not plain", "", "..\\x.bmp", "C:\\logo.bmp", "mask.bmp", {}},
    };
    for (const Case& c : cases) {
        AppSettings settings;
        settings.backgroundPictureFile = c.background;
        settings.uninstallBackgroundPictureFile = c.uninstallBackground;
        settings.logoPictureFile = c.logo;
        settings.logoMaskFile = c.mask;
        EXPECT_EQ(Names(settings), c.pictures) << c.name;
    }
}

// The removal reads the pictures from the record the installation wrote:
// both sides name the same files, so every copy made is deleted again.
TEST(UninstallNames, RecordNamesEveryPictureCopied)
{
    const char* sections[] = {
        "LogoBmpMaskName=mask.bmp\r\n",
        "LogoBmpName=logo.bmp\r\nLogoBmpMaskName=mask.bmp\r\n",
        "LogoBmpMaskName=mask.bmp\r\nBkBmpName=back.bmp,1\r\n",
        "BkBmpName=back.bmp\r\nBkUBmpName=bye.bmp\r\nLogoBmpName=logo.bmp\r\n",
    };
    for (const char* section : sections) {
        AppSettings installed = ReadApp(std::string("[App]\r\n") + section);
        StringLineSink record;
        WriteAppRecord(record, installed, Text(), "", "Uninstall");
        AppSettings removal = ReadApp(record.Content());
        EXPECT_EQ(Names(removal), Names(installed)) << section << "\nrecord:\n" << record.Content();
    }
}

// The product a removal's message names: the name below "SetupExt" of a
// product's key, else the whole key the command line gave.
TEST(UninstallNames, ProductOfTheUninstallKey)
{
    const struct {
        const char* key;
        const char* product;
    } cases[] = {
        {"SetupExt\\Korvane Tablet", "Korvane Tablet"},
        {"setupext\\Pen", "Pen"},
        {"SetupExt\\Maker\\Pen", "Maker\\Pen"},
        {"SetupExt", "SetupExt"},
        {"SetupExt\\", "SetupExt\\"},
        {"SetupExt\\\\Pen", "SetupExt\\\\Pen"},
        {"Software\\Pen", "Software\\Pen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProductOfUninstallKey(Text(c.key)).str(), c.product) << c.key;
}

}  // namespace
