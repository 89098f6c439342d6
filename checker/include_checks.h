#pragma once
// "*include" lines: the includes of sections that the installer's section
// reader follows (told through its include observer), and the scripts that
// the App section includes as a whole. What the installer skips or reads
// otherwise than meant becomes a finding.

#include <string_view>

#include "base/text.h"
#include "checker/reading.h"
#include "script/section_reader.h"

namespace qvcheck {

// One "*include" line of a section, with what became of it.
void CheckSectionInclude(Reading& reading, const quorvex::ScriptText& text, std::string_view line,
                         quorvex::IncludeOutcome outcome, const quorvex::ScriptText* file);

// The script an App "*include" line names, as the installer loads it; null
// (after a finding) when the medium lacks it or it is empty.
const quorvex::ScriptText* OpenIncludedScript(Reading& reading, const quorvex::Text& fileName, const Place& place);

}  // namespace qvcheck
