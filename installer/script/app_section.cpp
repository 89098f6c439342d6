/*
 * Reads the keys of a script's "[App]" section into AppSettings and the program group name, and
 * writes those settings back as the section of the uninstall record. Each key has a row in
 * kAppKeys with its name, the shape of its value and a reader. ReadAppLine splits a line into key
 * and value, finds the row by name and lets the reader take fields in order. WriteAppRecord writes
 * the keys in a fixed order and leaves out those that are empty or would be rebuilt on reading.
 * RecordLanguageSuffix takes the suffix from a record's first section header.
 */
#include "script/app_section.h"

#include "base/fields.h"
#include "base/name_table.h"
#include "script/script_text.h"

namespace quorvex {

namespace {

// Gives every reader its outputs and hooks through one argument, so all readers share the
// signature that the table holds.
struct AppKeyContext {
    AppSettings& settings;
    Text& groupName;
    const AppSectionHooks& hooks;
};

// Optional fields are taken only while value text remains; a field not taken
// leaves its setting as it was.
void TakeOptionalNumber(FieldReader& fields, int32_t& setting)
{
    if (fields.HasMore())
        setting = fields.TakeNumber();
}

void TakeOptionalFlag(FieldReader& fields, bool& setting)
{
    if (fields.HasMore())
        setting = fields.TakeFlag();
}

// Colours are three optional number fields; each present field replaces its
// own component.
void TakeOptionalColour(FieldReader& fields, Colour& colour)
{
    // Starting from the current components means a colour given only as "255" changes red and
    // keeps green and blue.
    int red = ColourRed(colour);
    int green = ColourGreen(colour);
    int blue = ColourBlue(colour);
    if (fields.HasMore())
        red = fields.TakeNumber();
    if (fields.HasMore())
        green = fields.TakeNumber();
    if (fields.HasMore())
        blue = fields.TakeNumber();
    colour = MakeColour(red, green, blue);
}

void ReadInclude(AppKeyContext& c, FieldReader& fields)
{
    Text fileName = fields.Take();
    // Without the include hook, or with an empty file name, the key is read and has no effect.
    if (c.hooks.includeScript && !fileName.IsEmpty())
        c.hooks.includeScript(fileName);
}

void ReadAppType(AppKeyContext& c, FieldReader& fields) { c.settings.applicationType = fields.Take(); }

void ReadAppName(AppKeyContext& c, FieldReader& fields)
{
    AppSettings& s = c.settings;
    s.applicationName = fields.Take();
    // Fields are taken in the order of the shape "TNNNNNNNFNN": name, divisor, three colour
    // numbers, three shadow colour numbers, box flag, shadow offsets.
    TakeOptionalNumber(fields, s.nameFontDivisor);
    TakeOptionalColour(fields, s.nameColour);
    TakeOptionalColour(fields, s.nameShadowColour);
    TakeOptionalFlag(fields, s.nameBox);
    TakeOptionalNumber(fields, s.nameShadowX);
    TakeOptionalNumber(fields, s.nameShadowY);
    // The divisor was given as 0 or left at 0, so it is replaced; it is never stored as 0.
    if (s.nameFontDivisor == 0)
        s.nameFontDivisor = 10;  // the font size divides the screen height by it
}

void ReadCaption(AppKeyContext& c, FieldReader& fields) { c.settings.caption = fields.Take(); }

void ReadDefDir(AppKeyContext& c, FieldReader& fields)
{
    Text text = fields.Take();
    Text expanded;
    // When the expansion hook is missing or reports failure, the text is stored as written.
    if (c.hooks.expandFolder && c.hooks.expandFolder(text, expanded))
        c.settings.defaultDirectory = expanded;
    else
        c.settings.defaultDirectory = text;
}

void ReadDefPMGroup(AppKeyContext& c, FieldReader& fields)
{
    c.groupName = fields.Take();
    // The group name stands in for the product name only while none is set: a ProduceName line
    // before this keeps its value, and one after replaces the group name.
    if (c.settings.productName.IsEmpty())
        c.settings.productName = c.groupName;
    TakeOptionalNumber(fields, c.settings.commonGroupWanted);
}

void ReadProduceName(AppKeyContext& c, FieldReader& fields) { c.settings.productName = fields.Take(); }
void ReadLogoBmpName(AppKeyContext& c, FieldReader& fields) { c.settings.logoPictureFile = fields.Take(); }
void ReadLogoBmpMaskName(AppKeyContext& c, FieldReader& fields) { c.settings.logoMaskFile = fields.Take(); }

void ReadLogoName(AppKeyContext& c, FieldReader& fields)
{
    AppSettings& s = c.settings;
    Text text = fields.Take();
    // "#" stands for a blank: a logo text that shows nothing, yet is not empty
    // (an empty one means the default text).
    if (text[0] == '#')
        text = Text(" ") + text.Mid(1);
    s.logoText = text;
    TakeOptionalNumber(fields, s.logoFontDivisor);
    TakeOptionalColour(fields, s.logoColour);
    TakeOptionalColour(fields, s.logoShadowColour);
    TakeOptionalNumber(fields, s.logoBox);
    TakeOptionalNumber(fields, s.logoShadowX);
    TakeOptionalNumber(fields, s.logoShadowY);
    // As with the application name, a zero divisor is never kept; the logo's default is 18.
    if (s.logoFontDivisor == 0)
        s.logoFontDivisor = 18;
}

void ReadUnInstall(AppKeyContext& c, FieldReader& fields) { c.settings.uninstallTitle = fields.Take(); }
void ReadDontKeep(AppKeyContext& c, FieldReader& fields) { c.settings.keepNoUninstallInfo = fields.TakeFlag(); }
void ReadDirDelete(AppKeyContext& c, FieldReader& fields) { c.settings.directoryDeletion = fields.TakeFlag(); }

void ReadSilentInstall(AppKeyContext& c, FieldReader& fields)
{
    // A script may switch silence on, never off.
    if (!c.settings.silent)
        c.settings.silent = fields.TakeFlag();
}

void ReadBkBmpName(AppKeyContext& c, FieldReader& fields)
{
    AppSettings& s = c.settings;
    s.backgroundPictureFile = fields.Take();
    // The uninstall picture follows this picture only while it is empty, so a BkUBmpName line
    // earlier keeps its own picture and one later overrides it.
    if (s.uninstallBackgroundPictureFile.IsEmpty())
        s.uninstallBackgroundPictureFile = s.backgroundPictureFile;
    TakeOptionalNumber(fields, s.backgroundPictureMode);
    // The picture may carry the name and the logo itself.
    if (fields.HasMore() && fields.TakeNumber() != 0) {
        s.showApplicationName = 0;
        s.showModeWord = 0;
    }
    if (fields.HasMore() && fields.TakeNumber() != 0) {
        s.showLogoText = 0;
        s.showLogoPicture = 0;
    }
}

void ReadBkStatus(AppKeyContext& c, FieldReader& fields)
{
    AppSettings& s = c.settings;
    // An empty value leaves all four visibility settings as they were; otherwise the first is
    // always taken.
    if (!fields.HasMore())
        return;
    s.showLogoPicture = fields.TakeNumber();
    TakeOptionalNumber(fields, s.showLogoText);
    TakeOptionalNumber(fields, s.showApplicationName);
    TakeOptionalNumber(fields, s.showModeWord);
}

void ReadBkUBmpName(AppKeyContext& c, FieldReader& fields)
{
    c.settings.uninstallBackgroundPictureFile = fields.Take();
}

void ReadBkColor(AppKeyContext& c, FieldReader& fields)
{
    AppSettings& s = c.settings;
    // Each gradient colour takes three number fields, as the shape "NNNNNNNF" shows; then come the
    // step count and the frame flag.
    s.gradientTop = fields.TakeColour();
    s.gradientBottom = fields.TakeColour();
    TakeOptionalNumber(fields, s.gradientSteps);
    TakeOptionalFlag(fields, s.windowFrame);
}

void ReadFontAppName(AppKeyContext& c, FieldReader& fields)
{
    Text face = fields.Take();
    // An empty face keeps the face set before; the same holds for the logo font.
    if (!face.IsEmpty())
        c.settings.nameFontFace = face;
}

void ReadFontLogoName(AppKeyContext& c, FieldReader& fields)
{
    Text face = fields.Take();
    if (!face.IsEmpty())
        c.settings.logoFontFace = face;
}

void ReadEnableNewUI(AppKeyContext& c, FieldReader& fields) { c.settings.wizardDialogs = fields.TakeFlag(); }
void ReadNoPMInfo(AppKeyContext& c, FieldReader& fields) { c.settings.noShortcuts = fields.TakeFlag(); }

struct AppKey {
    const char* name;
    const char* shape;  // of the value, as `read` takes it (base/fields.h)
    void (*read)(AppKeyContext&, FieldReader&);
};

// Looked up by name, both when reading a line and for AppKeyShape. In the shapes, "T", "N" and "F"
// match the readers' Take, TakeNumber and TakeFlag calls.
constexpr AppKey kAppKeys[] = {
    {"*include", "T*", ReadInclude},
    {"AppType", "T", ReadAppType},
    {"AppName", "TNNNNNNNFNN", ReadAppName},
    {"Caption", "T", ReadCaption},
    {"DefDir", "T", ReadDefDir},
    {"DefPMGroup", "TN", ReadDefPMGroup},
    {"ProduceName", "T", ReadProduceName},
    {"LogoBmpName", "T", ReadLogoBmpName},
    {"LogoBmpMaskName", "T", ReadLogoBmpMaskName},
    {"LogoName", "TNNNNNNNNNN", ReadLogoName},
    {"UnInstall", "T", ReadUnInstall},
    {"DontKeepUninstallInfo", "F", ReadDontKeep},
    {"DirDelete", "F", ReadDirDelete},
    {"SilentInstall", "F", ReadSilentInstall},
    {"BkBmpName", "TNNN", ReadBkBmpName},
    {"BkStatus", "NNNN", ReadBkStatus},
    {"BkUBmpName", "T", ReadBkUBmpName},
    {"BkColor", "NNNNNNNF", ReadBkColor},
    {"FontAppName", "T", ReadFontAppName},
    {"FontLogoName", "T", ReadFontLogoName},
    {"EnableNewUI", "F", ReadEnableNewUI},
    {"NoPMInfo", "F", ReadNoPMInfo},
};

// Flags go into the record as "Y" or "N".
const char* YesNo(bool flag) { return flag ? "Y" : "N"; }

Text Quoted(const Text& text) { return Text("\"") + text + "\""; }

Text ColourNumbers(Colour colour)
{
    return Text::Format("%d,%d,%d", ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

}  // namespace

bool ReadAppLine(std::string_view line, AppSettings& settings, Text& groupName, const AppSectionHooks& hooks)
{
    KeyLine keyLine = SplitKeyLine(line);
    const AppKey* key = FindNamedRow(kAppKeys, keyLine.key.view());
    // An unknown key returns false and changes nothing, so the caller can handle the line
    // elsewhere.
    if (key == nullptr)
        return false;
    AppKeyContext context{settings, groupName, hooks};
    FieldReader fields(keyLine.value);
    key->read(context, fields);
    return true;
}

std::vector<std::string_view> AppKeyNames() { return NamesOfRows(kAppKeys); }

std::string_view AppKeyShape(std::string_view key)
{
    const AppKey* row = FindNamedRow(kAppKeys, key);
    // An unknown key gives an empty shape.
    return row != nullptr ? row->shape : std::string_view();
}

void WriteAppRecord(LineSink& sink, const AppSettings& s, const Text& groupName, std::string_view languageSuffix,
                    const Text& uninstallWord)
{
    // Texts are joined rather than formatted: formatting cuts at 511
    // characters and a folder or a name may be longer.
    sink.Line((Text("[App") + languageSuffix + "]").view());
    // The record's AppName and Caption carry the uninstall word the caller passes, not the
    // settings' application name or caption.
    sink.Line((Text("AppName=") + Quoted(uninstallWord) +
               Text::Format(",%d,", s.nameFontDivisor) + ColourNumbers(s.nameColour) + "," +
               ColourNumbers(s.nameShadowColour) +
               Text::Format(",%s,%d,%d", YesNo(s.nameBox), s.nameShadowX, s.nameShadowY))
                  .view());
    // The product name is left out when it equals the group name (case ignored), because reading
    // DefPMGroup sets it from the group when none is set.
    if (!s.productName.IsEmpty() && !s.productName.EqualsNoCase(groupName.view()))
        sink.Line((Text("ProduceName=") + Quoted(s.productName)).view());
    sink.Line((Text("Caption=") + Quoted(uninstallWord)).view());
    sink.Line((Text("DefDir=") + Quoted(s.defaultDirectory)).view());
    sink.Line((Text("DefPMGroup=") + Quoted(groupName) + Text::Format(",%d", s.commonGroupWanted)).view());
    // A mask is written only together with its picture.
    if (!s.logoPictureFile.IsEmpty()) {
        sink.Line((Text("LogoBmpName=") + Quoted(s.logoPictureFile)).view());
        if (!s.logoMaskFile.IsEmpty())
            sink.Line((Text("LogoBmpMaskName=") + Quoted(s.logoMaskFile)).view());
    }
    if (!s.logoText.IsEmpty()) {
        // A single blank goes back unquoted as the "#" it was read from.
        Text text = s.logoText == Text(" ") ? Text("#") : Quoted(s.logoText);
        sink.Line((Text("LogoName=") + text + Text::Format(",%d,", s.logoFontDivisor) + ColourNumbers(s.logoColour) +
                   "," + ColourNumbers(s.logoShadowColour) +
                   Text::Format(",%d,%d,%d", s.logoBox, s.logoShadowX, s.logoShadowY))
                      .view());
    }
    // AppType, DontKeepUninstallInfo, NoPMInfo and *include are read but never written into the
    // record.
    sink.Line((Text("UnInstall=") + Quoted(s.uninstallTitle)).view());
    sink.Line((Text("DirDelete=") + YesNo(s.directoryDeletion)).view());
    sink.Line((Text("SilentInstall=") + YesNo(s.silent)).view());
    sink.Line((Text("EnableNewUI=") + YesNo(s.wizardDialogs)).view());
    // Only the mode follows the picture name: the two hiding fields are not written, since the
    // BkStatus line below carries the visibility itself.
    if (!s.backgroundPictureFile.IsEmpty())
        sink.Line((Text("BkBmpName=") + Quoted(s.backgroundPictureFile) +
                   Text::Format(",%d", s.backgroundPictureMode))
                      .view());
    // Left out when it matches the install picture, since reading BkBmpName copies that picture
    // into an empty uninstall picture.
    if (!s.uninstallBackgroundPictureFile.IsEmpty() &&
        !s.uninstallBackgroundPictureFile.EqualsNoCase(s.backgroundPictureFile.view()))
        sink.Line((Text("BkUBmpName=") + Quoted(s.uninstallBackgroundPictureFile)).view());
    sink.Line(Text::Format("BkStatus=%d,%d,%d,%d", s.showLogoPicture, s.showLogoText, s.showApplicationName,
                           s.showModeWord)
                  .view());
    sink.Line((Text("BkColor=") + ColourNumbers(s.gradientTop) + "," + ColourNumbers(s.gradientBottom) +
               Text::Format(",%d,%s", s.gradientSteps, YesNo(s.windowFrame)))
                  .view());
    if (!s.nameFontFace.IsEmpty())
        sink.Line((Text("FontAppName=") + Quoted(s.nameFontFace)).view());
    if (!s.logoFontFace.IsEmpty())
        sink.Line((Text("FontLogoName=") + Quoted(s.logoFontFace)).view());
    // The empty line ends the section.
    sink.Line("");
}

bool RecordLanguageSuffix(std::string_view text, Text& suffix)
{
    ScriptCursor cursor(ScriptTextOf(text));
    while (!cursor.IsNone()) {
        std::string_view line = MeaningfulLine(ReadScriptLine(cursor));
        // Blank lines and lines with no meaning are passed over.
        if (line.empty())
            continue;
        std::string_view name;
        if (!ParseSectionHeader(line, name))
            continue;  // a line before any header belongs to no section
        // Only the first header decides: a name that does not start with "App" fails, and no later
        // header is tried.
        if (name.size() < 3 || !EqualsNoCase(name.substr(0, 3), "App"))
            return false;
        std::string_view rest = name.substr(3);
        // Only the written forms: nothing, or a dot and three letters.
        if (!rest.empty() && (rest.size() != 4 || rest[0] != '.'))
            return false;
        suffix = Text(rest);
        return true;
    }
    // A text with no section header has no suffix.
    return false;
}

}  // namespace quorvex
