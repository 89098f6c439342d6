/*
 * Drives a medium check: CheckMedium lets ChooseVariants pick the script variants, reports systems
 * with no variant and variants never chosen, then reads each variant. CheckScriptFile reads one
 * named file without a variant choice. A variant is read once in its plain form and once more for
 * each language suffix that the section headers of its files name. Each reading has its own
 * Reading but shares one MediumTexts cache and one Report. After all readings, every file that was
 * loaded is checked as a whole in the configured code page.
 */
#include "checker/script_check.h"

#include <set>

#include "checker/app_checks.h"
#include "checker/binding_checks.h"
#include "checker/reading.h"
#include "checker/script_texts.h"
#include "checker/table_checks.h"
#include "checker/text_checks.h"
#include "checker/variant_choice.h"
#include "script/language_table.h"
#include "script/script_text.h"

namespace qvcheck {

namespace {

// Every language suffix the installer can choose.
const std::set<std::string>& KnownLanguageSuffixes()
{
    // The set is built once, on first use, by asking the language table about every 16-bit id; ids
    // without a suffix are skipped and repeated suffixes collapse.
    static const std::set<std::string> suffixes = [] {
        std::set<std::string> all;
        for (unsigned id = 0; id <= 0xFFFF; ++id) {
            std::string_view suffix = quorvex::LanguageSuffixFor(static_cast<uint16_t>(id));
            if (!suffix.empty())
                all.insert(quorvex::LowerCaseKey(suffix));
        }
        return all;
    }();
    return suffixes;
}

std::set<std::string> SuffixesOf(const std::vector<const TextFile*>& files)
{
    std::set<std::string> suffixes;
    for (const TextFile* file : files) {
        quorvex::ScriptCursor cursor(file->text->Content());
        while (!cursor.IsNone()) {
            std::string_view line = quorvex::MeaningfulLine(quorvex::ReadScriptLine(cursor));
            std::string_view name;
            // Only section headers count, and blank or comment lines come back empty from
            // MeaningfulLine.
            if (line.empty() || !quorvex::ParseSectionHeader(line, name))
                continue;
            // No header after [End] adds a suffix.
            if (quorvex::IsEndSectionName(name))
                break;
            // The header name needs at least one character before a four-character tail that
            // starts with a dot: "Items.abc" gives ".abc", but ".abc" alone gives nothing.
            if (name.size() > 4 && name[name.size() - 4] == '.') {
                std::string suffix = quorvex::LowerCaseKey(name.substr(name.size() - 4));
                // ".all" is skipped even when the table lists it, so it never starts a reading of
                // its own.
                if (suffix != ".all" && KnownLanguageSuffixes().count(suffix) != 0)
                    suffixes.insert(suffix);
            }
        }
    }
    return suffixes;
}

// The installer's order: the variant's tables and items (with their
// sections), then its App section with the scripts it includes; what binds
// them together is checked once all is read.
void ReadAndCheck(Reading& reading)
{
    // The order matters: CheckBindings reads the tables, App settings and items that the first two
    // steps put into the reading.
    ReadScriptTables(reading, reading.Variant());
    ReadAppSection(reading);
    CheckBindings(reading);
}

void ReadVariant(const MediumFolder& medium, MediumTexts& texts, const std::string& name, const CheckOptions& options,
                 Report& report)
{
    report.SetReading(name);
    // Recording restarts here, so Recorded lists only the files that this variant's plain reading
    // opened.
    texts.StartRecording();
    const quorvex::ScriptText* variant = texts.OpenVariant(name);
    // Null means missing or empty. Find supplies the stored spelling for the finding, and the
    // requested name is used when it finds none.
    if (variant == nullptr) {
        std::string stored;
        bool isFolder = false;
        medium.Find(name, stored, isFolder);
        report.Add(Severity::kError, stored.empty() ? name : stored, 0, "empty-variant",
                   "the script variant is empty (or its compressed data is cut short): the installer treats it as "
                   "missing and stops");
        return;
    }
    Reading plain(medium, texts, options, report, *variant, "");
    ReadAndCheck(plain);
    // Every language form that the files of this variant offer is a
    // reading of its own.
    for (const std::string& suffix : SuffixesOf(texts.Recorded())) {
        report.SetReading(name + " " + suffix);
        Reading localized(medium, texts, options, report, *variant, suffix);
        ReadAndCheck(localized);
    }
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    // {"a", "b", "c"} gives "a, b, c", and an empty list gives "".
    for (size_t i = 0; i < names.size(); ++i)
        joined += (i > 0 ? ", " : "") + names[i];
    return joined;
}

void CheckFilesRead(const MediumTexts& texts, const CheckOptions& options, Report& report)
{
    report.SetReading("");
    const quorvex::LeadBytes leadBytes = quorvex::LeadBytesOfCodePage(options.codePage);
    // Files lists every cached load that produced a text, from all variants, so a file opened by
    // many readings is checked once.
    for (const TextFile* file : texts.Files())
        CheckWholeFile(*file, leadBytes, report);
}

}  // namespace

void CheckMedium(const MediumFolder& medium, const CheckOptions& options, Report& report,
                 std::vector<std::string>& summary)
{
    MediumTexts texts(medium);
    VariantChoice choice = ChooseVariants(medium);
    report.SetReading("");
    // With no variant there is nothing to read, and the whole-file checks are skipped as well.
    if (choice.variants.empty()) {
        report.Add(Severity::kError, "", 0, "no-variant",
                   "the folder holds no setup script variant (SetupExt.*, SetupX64.*, SetupI64.*): no system can "
                   "install from it");
        return;
    }
    if (!choice.systemsWithout.empty())
        report.Add(Severity::kNote, "", 0, "no-variant-for",
                   "no script variant for " + Joined(choice.systemsWithout) +
                       ": the installer reports there that the script cannot be found");
    for (const std::string& name : choice.neverChosen)
        report.Add(Severity::kWarning, name, 0, "variant-never-chosen",
                   "no Windows version or processor chooses this variant: a variant that every system's list names "
                   "before it is on the medium too");
    for (const std::string& name : choice.variants) {
        summary.push_back(name + ": " + Joined(choice.systemsOf[name]));
        ReadVariant(medium, texts, name, options, report);
    }
    // This runs after every variant has been read, so that it sees all the files they opened.
    CheckFilesRead(texts, options, report);
}

void CheckScriptFile(const MediumFolder& medium, const std::string& name, const CheckOptions& options, Report& report)
{
    MediumTexts texts(medium);
    ReadVariant(medium, texts, name, options, report);
    CheckFilesRead(texts, options, report);
}

}  // namespace qvcheck
