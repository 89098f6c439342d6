#pragma once
// The application section "App": its key table (reading into AppSettings)
// and the App part of an uninstall record. Portable: folder macros and the
// loading of included scripts are supplied by the caller.

#include <functional>
#include <string_view>
#include <vector>

#include "base/lines.h"
#include "base/text.h"
#include "script/app_settings.h"

namespace quorvex {

// What reading the App section needs from outside the text.
struct AppSectionHooks {
    // Expands the folder macros of DefDir; false keeps the text as written.
    std::function<bool(const Text& text, Text& expanded)> expandFolder;
    // "*include=file": loads that file (name as written) as an additional
    // script.
    std::function<void(const Text& fileName)> includeScript;
};

// Handles one line of the App section. The group name is the root's own
// (DefPMGroup field 1), kept outside AppSettings. False for a key the
// section does not know (the line is ignored).
bool ReadAppLine(std::string_view line, AppSettings& settings, Text& groupName, const AppSectionHooks& hooks);

// The keys of the section, as the table spells them ("*include" among them).
std::vector<std::string_view> AppKeyNames();

// The shape of a key's value (base/fields.h); empty for a key the section
// does not know.
std::string_view AppKeyShape(std::string_view key);

// Writes the App part of an uninstall record: the header with the language
// suffix, the settings, an empty line. `uninstallWord` (string 42) stands in
// for the application name and the caption, so that the uninstaller's
// background says what it does.
void WriteAppRecord(LineSink& sink, const AppSettings& settings, const Text& groupName, std::string_view languageSuffix,
                    const Text& uninstallWord);

// The language suffix an uninstall record was written with, named by its
// first section header when that is the App header: "[App.deu]" gives
// ".deu", "[App]" an empty suffix. False when the text does not begin with
// an App header (then the reader's own suffix applies).
bool RecordLanguageSuffix(std::string_view text, Text& suffix);

}  // namespace quorvex
