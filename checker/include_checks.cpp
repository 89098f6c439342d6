/*
 * Turns what became of "*include" lines into findings on the Reading passed in.
 * CheckSectionInclude is told the outcome by the section reader and only reports it.
 * OpenIncludedScript instead opens the named script itself through the reading's MediumTexts and
 * reports a script that is missing, empty or compressed.
 */
#include "checker/include_checks.h"

#include <string>

#include "base/fields.h"

namespace qvcheck {

namespace {

std::string MissingOrEmpty(const MediumTexts& texts)
{
    // The wording follows LastWasEmpty of the same texts, telling a file found empty from one the
    // medium lacks.
    return texts.LastWasEmpty() ? std::string("is empty") : std::string("the medium lacks");
}

}  // namespace

void CheckSectionInclude(Reading& reading, const quorvex::ScriptText& text, std::string_view line,
                         quorvex::IncludeOutcome outcome, const quorvex::ScriptText* file)
{
    Place place = reading.PlaceOf(text, line);
    // The value is "section,file": the first comma field names the section and the trimmed rest
    // names the file. An empty file name is reported as "this file".
    std::string_view value = quorvex::SplitKeyLine(line).value;
    quorvex::Text section = quorvex::TakeField(value, ',');
    std::string fileName(quorvex::TrimBlanks(value));
    std::string where = fileName.empty() ? std::string("this file") : "\"" + fileName + "\"";
    switch (outcome) {
    // A section read as named needs no finding; only the compressed check below can still apply.
    case quorvex::IncludeOutcome::kRead:
        break;
    case quorvex::IncludeOutcome::kSectionMissing:
        reading.Add(Severity::kError, place, "include-section-missing",
                    "*include names the section [" + section.str() + "], which " + where +
                        " does not have (before any [End]): nothing is read");
        break;
    case quorvex::IncludeOutcome::kFileMissing:
        reading.Add(Severity::kError, place, "include-file-missing",
                    "*include names the file \"" + fileName + "\", which " + MissingOrEmpty(reading.Texts()) +
                        ": nothing is read");
        break;
    case quorvex::IncludeOutcome::kRecursive:
        reading.Add(Severity::kError, place, "include-recursive",
                    "*include of [" + section.str() + "] from " + where +
                        " includes a section that is already being read: the installer skips it");
        break;
    case quorvex::IncludeOutcome::kLimitReached:
        reading.Add(Severity::kError, place, "include-limit",
                    "*include nests too deep or reads too many lines: the installer skips it");
        break;
    }
    // This check runs apart from the outcome, so a compressed included file is reported even when
    // its section was read or was missing.
    if (file != nullptr && reading.Texts().FileOf(*file).compressed)
        reading.Add(Severity::kError, place, "include-compressed",
                    "the included file \"" + fileName +
                        "\" is LZ-compressed: the installer reads included files as they are, not expanded");
}

const quorvex::ScriptText* OpenIncludedScript(Reading& reading, const quorvex::Text& fileName, const Place& place)
{
    MediumTexts& texts = reading.Texts();
    const quorvex::ScriptText* included = texts.Open(quorvex::JoinPath(quorvex::Text(kMediumFolder), fileName.view()));
    if (included == nullptr) {
        reading.Add(Severity::kError, place, "include-file-missing",
                    "*include names the script \"" + fileName.str() + "\", which " + MissingOrEmpty(texts) +
                        ": nothing is read");
        return nullptr;
    }
    // A compressed script is still returned after the finding, so its lines are checked as they
    // stand.
    if (texts.FileOf(*included).compressed)
        reading.Add(Severity::kError, place, "include-compressed",
                    "the included script \"" + fileName.str() +
                        "\" is LZ-compressed: the installer reads it as it is, not expanded");
    return included;
}

}  // namespace qvcheck
