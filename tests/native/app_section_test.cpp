/*
 * Tests how App section lines are read into AppSettings and a separate group name, and how
 * WriteAppRecord writes the App section of the uninstall record. ReadApp puts the lines under an
 * "[App]" header and passes each one through a SectionReader to ReadAppLine, with hooks that
 * expand only a %Windows% prefix and collect include names. A parameter table checks the defaults
 * and each key. The record tests compare whole written sections. The round trips read a record
 * back, either as the localized section under ".enu" or by dropping its header line, and then
 * compare every written field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "script/app_section.h"
#include "script/section_reader.h"
#include "text_printer.h"

using namespace quorvex;

namespace {

// Everything one read produces: the settings, the group name that ReadAppLine keeps apart from
// them, and the names passed to the include hook.
struct AppState {
    AppSettings settings;
    Text groupName;
    std::vector<std::string> includes;
};

// The state is taken by value so that a caller can start from preset settings, as the silent test
// does. The hooks capture this copy by reference, so includes land in the returned state.
AppState ReadApp(const std::string& lines, AppState state = AppState())
{
    AppSectionHooks hooks;
    // Text without a leading % is passed through with true. Only a %Windows% prefix, in any case,
    // expands. Any other macro returns false, which the DefDir cases show leaves the value as
    // written.
    hooks.expandFolder = [](const Text& text, Text& expanded) {
        if (!text.StartsWith("%"))
            return expanded = text, true;
        if (!text.StartsWithNoCase("%Windows%"))
            return false;
        // Mid(9) drops the nine characters of "%Windows%". So "%windows%\\Pen" becomes
        // "C:\\WINDOWS" plus "\\Pen".
        expanded = Text("C:\\WINDOWS") + text.Mid(9);
        return true;
    };
    hooks.includeScript = [&](const Text& name) { state.includes.push_back(name.str()); };
    SectionReadOptions options;
    // The reader follows no includes itself, so *include lines reach ReadAppLine, which hands
    // their name to the includeScript hook.
    options.followIncludes = false;
    SectionReader reader(options, [&](std::string_view line, const ScriptText&) {
        ReadAppLine(line, state.settings, state.groupName, hooks);
    });
    // CRLF line ends match the ones the record writer produces, so records can be fed back through
    // the same reader.
    std::string content = "[App]\r\n" + lines;
    ScriptText text(content);
    reader.ReadSection(text, "App");
    return state;
}

// about labels the case in the failure trace. check receives the state read from lines.
struct AppCase {
    const char* about;
    std::string lines;
    std::function<void(const AppState&)> check;
};

class AppKeyTable : public testing::TestWithParam<AppCase> {};

TEST_P(AppKeyTable, SetsTheSettings)
{
    SCOPED_TRACE(GetParam().about);
    GetParam().check(ReadApp(GetParam().lines));
}

const AppSettings kDefaults;

INSTANTIATE_TEST_SUITE_P(
    App, AppKeyTable,
    testing::Values(
        AppCase{"defaults", "",
                [](const AppState& s) {
                    // An empty section leaves these starting values, and the later cases compare
                    // against them.
                    EXPECT_EQ(s.settings.nameFontDivisor, 10);
                    EXPECT_EQ(s.settings.nameColour, MakeColour(255, 255, 255));
                    EXPECT_EQ(s.settings.logoFontDivisor, 18);
                    EXPECT_EQ(s.settings.logoShadowX, 2);
                    EXPECT_EQ(s.settings.logoShadowY, 1);
                    EXPECT_EQ(s.settings.gradientTop, MakeColour(128, 128, 255));
                    EXPECT_EQ(s.settings.gradientBottom, MakeColour(0, 0, 55));
                    EXPECT_EQ(s.settings.gradientSteps, 128);
                    EXPECT_EQ(s.settings.commonGroupWanted, 1);
                    EXPECT_EQ(s.settings.showModeWord, 1);
                }},
        AppCase{"AppName with every field",
                "AppName=\"Pen, Tablet\",12,1,2,3,4,5,6,Y,7,8",
                [](const AppState& s) {
                    // After the name come the divisor, three name colour parts, three shadow
                    // colour parts, the box flag and the shadow X and Y.
                    EXPECT_EQ(s.settings.applicationName.str(), "Pen, Tablet");  // quoted comma kept
                    EXPECT_EQ(s.settings.nameFontDivisor, 12);
                    EXPECT_EQ(s.settings.nameColour, MakeColour(1, 2, 3));
                    EXPECT_EQ(s.settings.nameShadowColour, MakeColour(4, 5, 6));
                    EXPECT_TRUE(s.settings.nameBox);
                    EXPECT_EQ(s.settings.nameShadowX, 7);
                    EXPECT_EQ(s.settings.nameShadowY, 8);
                }},
        AppCase{"AppName: fields not given stay; divisor 0 becomes 10", "AppName=Pen,0,300",
                [](const AppState& s) {
                    EXPECT_EQ(s.settings.applicationName.str(), "Pen");
                    // A divisor of 0 is replaced by 10. A red part of 300 is expected as 300 %
                    // 256, which is 44. Green and blue, not given, stay at 255, and shadow X keeps
                    // its 4.
                    EXPECT_EQ(s.settings.nameFontDivisor, 10);
                    EXPECT_EQ(s.settings.nameColour, MakeColour(300 % 256, 255, 255));
                    EXPECT_EQ(s.settings.nameShadowX, 4);
                }},
        AppCase{"LogoName: divisor 0 becomes 18, every field",
                "LogoName=Logo,0,1,2,3,4,5,6,9,10,11",
                [](const AppState& s) {
                    EXPECT_EQ(s.settings.logoText.str(), "Logo");
                    // The logo divisor falls back to 18 on 0. Unlike nameBox, the logo box is kept
                    // as a number (9 here).
                    EXPECT_EQ(s.settings.logoFontDivisor, 18);
                    EXPECT_EQ(s.settings.logoColour, MakeColour(1, 2, 3));
                    EXPECT_EQ(s.settings.logoShadowColour, MakeColour(4, 5, 6));
                    EXPECT_EQ(s.settings.logoBox, 9);
                    EXPECT_EQ(s.settings.logoShadowX, 10);
                    EXPECT_EQ(s.settings.logoShadowY, 11);
                }},
        AppCase{"LogoName # is one blank", "LogoName=#",
                [](const AppState& s) { EXPECT_EQ(s.settings.logoText.str(), " "); }},
        AppCase{"LogoName #word is a blank and the word", "LogoName=#Tablet",
                [](const AppState& s) { EXPECT_EQ(s.settings.logoText.str(), " Tablet"); }},
        AppCase{"DefPMGroup copies into an empty product name", "DefPMGroup=Maker\\Pen,0",
                [](const AppState& s) {
                    // With no product name yet, DefPMGroup copies its group into it. Its second
                    // field, 0, clears commonGroupWanted.
                    EXPECT_EQ(s.groupName.str(), "Maker\\Pen");
                    EXPECT_EQ(s.settings.productName.str(), "Maker\\Pen");
                    EXPECT_EQ(s.settings.commonGroupWanted, 0);
                }},
        AppCase{"ProduceName after DefPMGroup wins", "DefPMGroup=Group\r\nProduceName=Product",
                [](const AppState& s) {
                    // ProduceName wins whichever order it comes in relative to DefPMGroup. The
                    // next case checks the other order.
                    EXPECT_EQ(s.settings.productName.str(), "Product");
                    EXPECT_EQ(s.settings.commonGroupWanted, 1);  // not given: unchanged
                }},
        AppCase{"ProduceName before DefPMGroup wins", "ProduceName=Product\r\nDefPMGroup=Group",
                [](const AppState& s) {
                    EXPECT_EQ(s.settings.productName.str(), "Product");
                    EXPECT_EQ(s.groupName.str(), "Group");
                }},
        AppCase{"BkStatus empty changes nothing", "BkStatus=",
                [](const AppState& s) {
                    // An empty BkStatus leaves all four show values at their default of 1.
                    EXPECT_EQ(s.settings.showLogoPicture, 1);
                    EXPECT_EQ(s.settings.showModeWord, 1);
                }},
        AppCase{"BkStatus single 0 sets only the first", "BkStatus=0",
                [](const AppState& s) {
                    // Only as many show values as are given are set. A single 0 touches the first
                    // one alone.
                    EXPECT_EQ(s.settings.showLogoPicture, 0);
                    EXPECT_EQ(s.settings.showLogoText, 1);
                    EXPECT_EQ(s.settings.showApplicationName, 1);
                    EXPECT_EQ(s.settings.showModeWord, 1);
                }},
        AppCase{"BkStatus four values", "BkStatus=0,2,0,3",
                [](const AppState& s) {
                    EXPECT_EQ(s.settings.showLogoPicture, 0);
                    EXPECT_EQ(s.settings.showLogoText, 2);
                    EXPECT_EQ(s.settings.showApplicationName, 0);
                    EXPECT_EQ(s.settings.showModeWord, 3);
                }},
        AppCase{"BkBmpName stretch with name and mode word off", "BkBmpName=back.bmp,1,1",
                [](const AppState& s) {
                    // BkBmpName also fills the uninstall background picture when that one is still
                    // empty. Mode 1 comes from the second field, and the third field, 1, hides the
                    // application name and the mode word while the logo stays shown.
                    EXPECT_EQ(s.settings.backgroundPictureFile.str(), "back.bmp");
                    EXPECT_EQ(s.settings.uninstallBackgroundPictureFile.str(), "back.bmp");
                    EXPECT_EQ(s.settings.backgroundPictureMode, 1);
                    EXPECT_EQ(s.settings.showApplicationName, 0);
                    EXPECT_EQ(s.settings.showModeWord, 0);
                    EXPECT_EQ(s.settings.showLogoText, 1);
                    EXPECT_EQ(s.settings.showLogoPicture, 1);
                }},
        AppCase{"BkBmpName fourth field switches the logo off", "BkBmpName=back.bmp,0,0,5",
                [](const AppState& s) {
                    // A nonzero fourth field hides both the logo text and the logo picture. A
                    // third field of 0 leaves the name shown.
                    EXPECT_EQ(s.settings.showApplicationName, 1);
                    EXPECT_EQ(s.settings.showLogoText, 0);
                    EXPECT_EQ(s.settings.showLogoPicture, 0);
                }},
        AppCase{"BkUBmpName before BkBmpName is kept", "BkUBmpName=u.bmp\r\nBkBmpName=b.bmp",
                [](const AppState& s) {
                    EXPECT_EQ(s.settings.uninstallBackgroundPictureFile.str(), "u.bmp");
                    EXPECT_EQ(s.settings.backgroundPictureFile.str(), "b.bmp");
                }},
        AppCase{"BkColor: colours always taken, the rest optional", "BkColor=1,2",
                [](const AppState& s) {
                    // The six colour parts are always taken, and missing ones read as 0: "1,2"
                    // gives a top of 1,2,0 and a bottom of 0,0,0. The steps (128) and the frame
                    // keep their defaults because they are optional.
                    EXPECT_EQ(s.settings.gradientTop, MakeColour(1, 2, 0));
                    EXPECT_EQ(s.settings.gradientBottom, MakeColour(0, 0, 0));
                    EXPECT_EQ(s.settings.gradientSteps, 128);
                    EXPECT_FALSE(s.settings.windowFrame);
                }},
        AppCase{"BkColor every field", "BkColor=1,2,3,4,5,6,64,y",
                [](const AppState& s) {
                    // The seventh field is the gradient step count, and the eighth is the frame
                    // flag, here accepted in lower case.
                    EXPECT_EQ(s.settings.gradientTop, MakeColour(1, 2, 3));
                    EXPECT_EQ(s.settings.gradientBottom, MakeColour(4, 5, 6));
                    EXPECT_EQ(s.settings.gradientSteps, 64);
                    EXPECT_TRUE(s.settings.windowFrame);
                }},
        AppCase{"SilentInstall Y then N stays silent", "SilentInstall=Y\r\nSilentInstall=N",
                [](const AppState& s) { EXPECT_TRUE(s.settings.silent); }},
        AppCase{"FontAppName empty keeps an earlier face", "FontAppName=Arial\r\nFontAppName=\r\nFontLogoName=Courier",
                [](const AppState& s) {
                    // An empty FontAppName does not clear the earlier face, unlike Caption in the
                    // next case.
                    EXPECT_EQ(s.settings.nameFontFace.str(), "Arial");
                    EXPECT_EQ(s.settings.logoFontFace.str(), "Courier");
                }},
        AppCase{"Caption empty clears the caption", "Caption=First\r\nCaption=",
                [](const AppState& s) { EXPECT_EQ(s.settings.caption.str(), ""); }},
        AppCase{"flags use the first field only; keys without regard to case",
                "dontkeepuninstallinfo=yes,N\r\nDIRDELETE=y\r\nEnableNewUI=Y\r\nNoPMInfo=n\r\nAppType=Driver",
                [](const AppState& s) {
                    // Only the first field counts, so "yes,N" sets the flag. Key names match in
                    // any case, as in "dontkeepuninstallinfo" and "DIRDELETE".
                    EXPECT_TRUE(s.settings.keepNoUninstallInfo);
                    EXPECT_TRUE(s.settings.directoryDeletion);
                    EXPECT_TRUE(s.settings.wizardDialogs);
                    EXPECT_FALSE(s.settings.noShortcuts);
                    EXPECT_EQ(s.settings.applicationType.str(), "Driver");
                }},
        AppCase{"DefDir folder macros are expanded at reading", "DefDir=%windows%\\Pen",
                [](const AppState& s) { EXPECT_EQ(s.settings.defaultDirectory.str(), "C:\\WINDOWS\\Pen"); }},
        AppCase{"DefDir that does not expand stays as written", "DefDir=%Nowhere%\\Pen",
                [](const AppState& s) { EXPECT_EQ(s.settings.defaultDirectory.str(), "%Nowhere%\\Pen"); }},
        AppCase{"*include names a script file, later fields ignored", "*include=more.inf,ignored\r\n*include=",
                [](const AppState& s) { EXPECT_EQ(s.includes, (std::vector<std::string>{"more.inf"})); }},
        AppCase{"UnInstall and logo files", "UnInstall=Remove\r\nLogoBmpName=l.bmp\r\nLogoBmpMaskName=m.bmp",
                [](const AppState& s) {
                    EXPECT_EQ(s.settings.uninstallTitle.str(), "Remove");
                    EXPECT_EQ(s.settings.logoPictureFile.str(), "l.bmp");
                    EXPECT_EQ(s.settings.logoMaskFile.str(), "m.bmp");
                }},
        AppCase{"numbers far out of range saturate; junk reads as 0",
                "AppName=x,99999999999999,-99999999999999\r\nBkColor=zz,1",
                [](const AppState& s) {
                    // 99999999999999 is clamped to 2147483647. "zz" reads as 0, so with "1" as
                    // green the top colour is 0,1,0.
                    EXPECT_EQ(s.settings.nameFontDivisor, 2147483647);
                    EXPECT_EQ(s.settings.gradientTop, MakeColour(0, 1, 0));
                }},
        AppCase{"unknown keys and lines without = are ignored", "Colour=1\r\nplain line\r\n=x",
                [](const AppState& s) { EXPECT_EQ(s.settings.caption.str(), ""); }}));

TEST(AppSection, SilentFromTheCommandLineIsNeverSwitchedOff)
{
    AppState start;
    start.settings.silent = true;
    // Starting from silent, a later SilentInstall=N does not clear it, the same as SilentInstall=Y
    // followed by N.
    EXPECT_TRUE(ReadApp("SilentInstall=N", start).settings.silent);
}

std::string Record(const AppState& s, const char* suffix = ".enu")
{
    StringLineSink sink;
    // The last argument becomes both the AppName text and the Caption text of the record, in place
    // of the values that were read. The suffix is appended to "[App" in the header.
    WriteAppRecord(sink, s.settings, s.groupName, suffix, "Uninstall");
    return sink.Content();
}

TEST(AppSection, RecordHasTheLinesInTheirOrder)
{
    // AppType and NoPMInfo are read here but are absent from the expected record. BkBmpName's
    // third field reappears only as BkStatus=1,1,0,0.
    AppState s = ReadApp(
        "AppName=Pen,12,1,2,3,4,5,6,Y,7,8\r\nCaption=Setup of Pen\r\nDefDir=C:\\Pen\r\nDefPMGroup=Pen Group,0\r\n"
        "ProduceName=Pen Product\r\nLogoBmpName=l.bmp\r\nLogoBmpMaskName=m.bmp\r\nLogoName=Logo,20\r\n"
        "UnInstall=Remove Pen\r\nDirDelete=Y\r\nBkBmpName=b.bmp,1,1\r\nBkUBmpName=u.bmp\r\nBkColor=1,2,3,4,5,6,7,Y\r\n"
        "FontAppName=Arial\r\nFontLogoName=Courier\r\nAppType=Driver\r\nNoPMInfo=Y");
    // Text values are quoted. LogoName is written with all eleven fields, filling in the defaults,
    // and the section ends with an empty line.
    EXPECT_EQ(Record(s),
              "[App.enu]\r\n"
              "AppName=\"Uninstall\",12,1,2,3,4,5,6,Y,7,8\r\n"
              "ProduceName=\"Pen Product\"\r\n"
              "Caption=\"Uninstall\"\r\n"
              "DefDir=\"C:\\Pen\"\r\n"
              "DefPMGroup=\"Pen Group\",0\r\n"
              "LogoBmpName=\"l.bmp\"\r\n"
              "LogoBmpMaskName=\"m.bmp\"\r\n"
              "LogoName=\"Logo\",20,255,255,255,0,0,0,0,2,1\r\n"
              "UnInstall=\"Remove Pen\"\r\n"
              "DirDelete=Y\r\n"
              "SilentInstall=N\r\n"
              "EnableNewUI=N\r\n"
              "BkBmpName=\"b.bmp\",1\r\n"
              "BkUBmpName=\"u.bmp\"\r\n"
              "BkStatus=1,1,0,0\r\n"
              "BkColor=1,2,3,4,5,6,7,Y\r\n"
              "FontAppName=\"Arial\"\r\n"
              "FontLogoName=\"Courier\"\r\n"
              "\r\n");
}

TEST(AppSection, RecordLeavesOutWhatIsEmptyOrTheSame)
{
    AppState s = ReadApp("DefPMGroup=Pen\r\nLogoBmpMaskName=m.bmp\r\nBkBmpName=b.bmp\r\nBkUBmpName=B.BMP");
    // With an empty suffix the header is "[App]". ProduceName is left out because it equals the
    // group copied from DefPMGroup. The mask is dropped because there is no logo picture, and
    // BkUBmpName "B.BMP" is dropped because it matches "b.bmp" apart from case. DefDir and
    // UnInstall are still written, even though they are empty.
    EXPECT_EQ(Record(s, ""),
              "[App]\r\n"
              "AppName=\"Uninstall\",10,255,255,255,0,0,0,N,4,4\r\n"
              "Caption=\"Uninstall\"\r\n"
              "DefDir=\"\"\r\n"
              "DefPMGroup=\"Pen\",1\r\n"
              "UnInstall=\"\"\r\n"
              "DirDelete=N\r\n"
              "SilentInstall=N\r\n"
              "EnableNewUI=N\r\n"
              "BkBmpName=\"b.bmp\",0\r\n"
              "BkStatus=1,1,1,1\r\n"
              "BkColor=128,128,255,0,0,55,128,N\r\n"
              "\r\n");
}

// A LogoName line to read, and a fragment that its record must contain.
struct LogoCase {
    const char* line;
    const char* recordLine;
};

class LogoRecordTable : public testing::TestWithParam<LogoCase> {};

TEST_P(LogoRecordTable, WritesTheLogoTextBackAsItWasRead)
{
    std::string record = Record(ReadApp(GetParam().line));
    EXPECT_NE(record.find(GetParam().recordLine), std::string::npos) << record;
    // Skipping past the first CRLF drops the record's own header, so the rest is read under
    // ReadApp's "[App]".
    AppState back = ReadApp(record.substr(record.find("\r\n") + 2));
    // Reading the record back must give the same logo text as the first read of the original line.
    EXPECT_EQ(back.settings.logoText, ReadApp(GetParam().line).settings.logoText);
}

// "#" and a single quoted blank both record as #. "#Pen", read as " Pen", is written quoted with
// its blank. 18 is the default divisor.
INSTANTIATE_TEST_SUITE_P(Logo, LogoRecordTable,
                         testing::Values(LogoCase{"LogoName=#", "\r\nLogoName=#,18,"},
                                         LogoCase{"LogoName=#Pen", "\r\nLogoName=\" Pen\",18,"},
                                         LogoCase{"LogoName=\" \"", "\r\nLogoName=#,18,"},
                                         LogoCase{"LogoName=Pen", "\r\nLogoName=\"Pen\",18,"}));

// Compares the fields the record writes. applicationName and caption are left out because the
// record replaces them with the text passed to WriteAppRecord.
void ExpectSameWrittenSettings(const AppState& a, const AppState& b)
{
    const AppSettings& x = a.settings;
    const AppSettings& y = b.settings;
    EXPECT_EQ(x.nameFontDivisor, y.nameFontDivisor);
    EXPECT_EQ(x.nameColour, y.nameColour);
    EXPECT_EQ(x.nameShadowColour, y.nameShadowColour);
    EXPECT_EQ(x.nameBox, y.nameBox);
    EXPECT_EQ(x.nameShadowX, y.nameShadowX);
    EXPECT_EQ(x.nameShadowY, y.nameShadowY);
    EXPECT_EQ(x.defaultDirectory, y.defaultDirectory);
    EXPECT_EQ(a.groupName, b.groupName);
    EXPECT_EQ(x.commonGroupWanted, y.commonGroupWanted);
    EXPECT_EQ(x.productName, y.productName);
    EXPECT_EQ(x.logoText, y.logoText);
    EXPECT_EQ(x.logoFontDivisor, y.logoFontDivisor);
    EXPECT_EQ(x.logoColour, y.logoColour);
    EXPECT_EQ(x.logoShadowColour, y.logoShadowColour);
    EXPECT_EQ(x.logoBox, y.logoBox);
    EXPECT_EQ(x.logoShadowX, y.logoShadowX);
    EXPECT_EQ(x.logoShadowY, y.logoShadowY);
    EXPECT_EQ(x.logoPictureFile, y.logoPictureFile);
    EXPECT_EQ(x.uninstallTitle, y.uninstallTitle);
    EXPECT_EQ(x.directoryDeletion, y.directoryDeletion);
    EXPECT_EQ(x.silent, y.silent);
    EXPECT_EQ(x.backgroundPictureFile, y.backgroundPictureFile);
    EXPECT_EQ(x.backgroundPictureMode, y.backgroundPictureMode);
    EXPECT_EQ(x.uninstallBackgroundPictureFile, y.uninstallBackgroundPictureFile);
    EXPECT_EQ(x.showLogoPicture, y.showLogoPicture);
    EXPECT_EQ(x.showLogoText, y.showLogoText);
    EXPECT_EQ(x.showApplicationName, y.showApplicationName);
    EXPECT_EQ(x.showModeWord, y.showModeWord);
    EXPECT_EQ(x.gradientTop, y.gradientTop);
    EXPECT_EQ(x.gradientBottom, y.gradientBottom);
    EXPECT_EQ(x.gradientSteps, y.gradientSteps);
    EXPECT_EQ(x.windowFrame, y.windowFrame);
    EXPECT_EQ(x.nameFontFace, y.nameFontFace);
    EXPECT_EQ(x.logoFontFace, y.logoFontFace);
    EXPECT_EQ(x.wizardDialogs, y.wizardDialogs);
}

class AppRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(AppRoundTrip, ReadWriteReadKeepsTheSettings)
{
    AppState first = ReadApp(GetParam());
    std::string record = Record(first);
    // The record carries its own header; read it as the App section of a
    // record written under the same language.
    SectionReadOptions options;
    // Reading the localized "App" under ".enu" finds the "[App.enu]" header that Record wrote, so
    // the header is not stripped here.
    options.followIncludes = false;
    options.languageSuffix = ".enu";
    AppState second;
    SectionReader reader(options, [&](std::string_view line, const ScriptText&) {
        ReadAppLine(line, second.settings, second.groupName, AppSectionHooks());
    });
    ScriptText text(record);
    reader.ReadLocalizedSection(text, "App");
    ExpectSameWrittenSettings(first, second);
    // Both come back as the text that Record passed, not as what the first read held.
    EXPECT_EQ(second.settings.applicationName.str(), "Uninstall");
    EXPECT_EQ(second.settings.caption.str(), "Uninstall");
    // Writing the reread settings must reproduce the record byte for byte.
    EXPECT_EQ(Record(second), record);  // and the record is stable
}

INSTANTIATE_TEST_SUITE_P(
    App, AppRoundTrip,
    testing::Values("DefPMGroup=Pen",  // product name comes back from the group name
                    "AppName=\"A, B\",3,1,2,3,4,5,6,Y,-1,-2\r\nDefDir=\"C:\\Program Files\\Pen\"\r\n"
                    "DefPMGroup=\"Maker\\Pen\",0\r\nProduceName=Other\r\nLogoName=#\r\nLogoBmpName=l.bmp\r\n"
                    "LogoBmpMaskName=m.bmp\r\nUnInstall=Remove\r\nDirDelete=Y\r\nSilentInstall=Y\r\n"
                    "EnableNewUI=Y\r\nBkBmpName=b.bmp,2,1,1\r\nBkUBmpName=u.bmp\r\nBkColor=9,8,7,6,5,4,3,Y\r\n"
                    "FontAppName=Arial\r\nFontLogoName=Courier",
                    "LogoName=#Pen,0,1,2,3,4,5,6,7,8,9\r\nBkStatus=0,0,1,0\r\nBkBmpName=b.bmp"));

TEST(AppSection, ProductNameDifferingOnlyInCaseComesBackAsTheGroupName)
{
    // The product name differs from the group only in case, so the record omits ProduceName. The
    // reread product name then takes the group's spelling, "pen".
    AppState first = ReadApp("ProduceName=PEN\r\nDefPMGroup=pen");
    std::string record = Record(first);
    EXPECT_EQ(record.find("ProduceName"), std::string::npos);
    AppState second = ReadApp(record.substr(record.find("\r\n") + 2));
    EXPECT_EQ(second.settings.productName.str(), "pen");
}

TEST(AppSection, NotWrittenSettingsComeBackAsDefaults)
{
    // AppType, DontKeepUninstallInfo and NoPMInfo are never written to the record, so a reread
    // gives their defaults.
    AppState first = ReadApp("AppType=Driver\r\nDontKeepUninstallInfo=Y\r\nNoPMInfo=Y\r\nLogoBmpMaskName=m.bmp");
    std::string record = Record(first);
    AppState second = ReadApp(record.substr(record.find("\r\n") + 2));
    EXPECT_EQ(second.settings.applicationType.str(), "");
    EXPECT_FALSE(second.settings.keepNoUninstallInfo);
    EXPECT_FALSE(second.settings.noShortcuts);
    EXPECT_EQ(second.settings.logoMaskFile.str(), "");  // no logo picture: the mask is not written
}

}  // namespace
