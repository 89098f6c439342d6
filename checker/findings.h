#pragma once
// What the checker found: each finding names a file of the medium, a line
// (as an editor counts it), a severity and a short explanation. Findings
// that several readings (variants, languages) meet are reported once, with
// every reading that met them.

#include <string>
#include <utility>
#include <vector>

namespace qvcheck {

enum class Severity { kNote, kWarning, kError };

const char* SeverityName(Severity severity);

struct Finding {
    std::string file;  // relative to the medium folder, as stored there; empty: the medium as a whole
    int line = 0;      // 1-based; 0 when the finding is about the whole file
    Severity severity = Severity::kWarning;
    std::string code;  // a short stable name of the kind of fault
    std::string message;
    std::vector<std::string> readings;  // the variant readings that met it
};

// Where a finding points: a file of the medium and a line in it.
struct Place {
    std::string file;  // as Finding::file
    int line = 0;      // as Finding::line
};

class Report {
public:
    // The reading that the following findings belong to ("SetupExt.WXP",
    // "SetupExt.WXP .deu"); empty for findings about the medium itself.
    void SetReading(std::string reading) { reading_ = std::move(reading); }

    void Add(Severity severity, std::string file, int line, std::string code, std::string message);
    void Add(Severity severity, const Place& place, std::string code, std::string message)
    {
        Add(severity, place.file, place.line, std::move(code), std::move(message));
    }

    // By file, line and code.
    std::vector<Finding> Sorted() const;

    // 0 nothing or notes only, 1 warnings, 2 errors.
    int ExitCode() const;

private:
    std::vector<Finding> findings_;
    std::string reading_;
};

// "file:line: severity: message [code] (readings)", one line each.
std::string FormatText(const std::vector<Finding>& findings);

// One JSON object: the medium, the findings and the exit code.
std::string FormatJson(const std::string& medium, const std::vector<Finding>& findings, int exitCode,
                       const std::vector<std::string>& summary);

// A JSON string literal of an 8-bit text: bytes beyond ASCII are kept as
// code points of the same number (the script's code page is unknown here).
std::string JsonString(const std::string& text);

}  // namespace qvcheck
