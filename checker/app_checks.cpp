/*
 * Reads the App section of the variant through the installer's own line reader. It warns on an
 * unknown key, with a suggested name, and checks each known key's fields by that key's shape.
 * Hooks given to the reader report on the DefDir folder and gather the scripts a line includes,
 * whose tables then join the same reading.
 */
#include "checker/app_checks.h"

#include <string>
#include <vector>

#include "base/fields.h"
#include "checker/field_checks.h"
#include "checker/folder_checks.h"
#include "checker/include_checks.h"
#include "checker/name_suggestion.h"
#include "checker/table_checks.h"
#include "script/app_section.h"

namespace qvcheck {

using quorvex::Text;

void ReadAppSection(Reading& reading)
{
    Text groupName;
    Place current;
    std::vector<Text> includes;
    quorvex::AppSectionHooks hooks;
    // The hook reports at current, which is captured by reference, so each line's place must be
    // set before ReadAppLine calls it.
    hooks.expandFolder = [&](const Text& folder, Text&) {
        CheckFolderMacro(folder, current, "DefDir", reading.Findings());
        return false;
    };
    hooks.includeScript = [&](const Text& fileName) { includes.push_back(fileName); };
    quorvex::SectionReadOptions options = reading.SectionOptions(true);
    options.followIncludes = false;  // "*include" is a key of this section
    quorvex::SectionReader reader(options, [&](std::string_view line, const quorvex::ScriptText& lineText) {
        current = reading.PlaceOf(lineText, line);
        CheckInlineComment(line, current, reading.Findings());
        quorvex::KeyLine keyLine = quorvex::SplitKeyLine(line);
        // This is emptied before each line, so only the scripts included by the line being read
        // are opened below.
        includes.clear();
        if (!quorvex::ReadAppLine(line, reading.App(), groupName, hooks)) {
            reading.Add(Severity::kWarning, current, "unknown-key",
                        "the App key \"" + keyLine.key.str() + "\" is unknown: the line is ignored" +
                            DidYouMean(keyLine.key.view(), quorvex::AppKeyNames()));
            return;
        }
        CheckKeyFields(keyLine.value, quorvex::AppKeyShape(keyLine.key.view()), current, reading.Findings());
        // The place is kept for the removal-program check, which reports there and treats an
        // UnInstall line without a title as making no shortcut.
        if (keyLine.key.EqualsNoCase("UnInstall"))
            reading.UninstallLine() = current;
        // An included script adds its tables and items, as the installer
        // loads it into the first script file.
        for (const Text& fileName : includes) {
            if (const quorvex::ScriptText* included = OpenIncludedScript(reading, fileName, current))
                ReadScriptTables(reading, *included);
        }
    });
    reader.ReadLocalizedSection(reading.Variant(), "App");
}

}  // namespace qvcheck
