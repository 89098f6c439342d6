/*
 * Collects findings into a Report, merging repeats, and renders them as text lines or as one JSON
 * object. Report::Add keeps a single Finding per file, line, code and message, and adds to it
 * whatever reading SetReading last set. Sorted and ExitCode read the collected list, and
 * FormatText or FormatJson turn a sorted list into output.
 */
#include "checker/findings.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace qvcheck {

const char* SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::kNote:
        return "note";
    case Severity::kWarning:
        return "warning";
    case Severity::kError:
        return "error";
    }
    // Reached only for a value outside the three enumerators, which is then named as an error.
    return "error";
}

void Report::Add(Severity severity, std::string file, int line, std::string code, std::string message)
{
    // A repeat is matched on file, line, code and message only, so the severity of the first Add
    // stays and a later, differing severity is dropped. The current reading is added at most once,
    // and an empty reading adds nothing.
    for (Finding& finding : findings_) {
        if (finding.file == file && finding.line == line && finding.code == code && finding.message == message) {
            if (!reading_.empty() &&
                std::find(finding.readings.begin(), finding.readings.end(), reading_) == finding.readings.end())
                finding.readings.push_back(reading_);
            return;
        }
    }
    Finding finding;
    finding.file = std::move(file);
    finding.line = line;
    finding.severity = severity;
    finding.code = std::move(code);
    finding.message = std::move(message);
    if (!reading_.empty())
        finding.readings.push_back(reading_);
    findings_.push_back(std::move(finding));
}

std::vector<Finding> Report::Sorted() const
{
    std::vector<Finding> sorted = findings_;
    // stable_sort keeps findings with equal file, line and code in the order they were added;
    // message and severity take no part in the order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.file, a.line, a.code) < std::tie(b.file, b.line, b.code);
    });
    return sorted;
}

int Report::ExitCode() const
{
    // Any error ends the scan at once with 2; otherwise a single warning makes 1, and notes alone
    // leave 0.
    int code = 0;
    for (const Finding& finding : findings_) {
        if (finding.severity == Severity::kError)
            return 2;
        if (finding.severity == Severity::kWarning)
            code = 1;
    }
    return code;
}

std::string FormatText(const std::vector<Finding>& findings)
{
    std::string out;
    for (const Finding& f : findings) {
        out += f.file.empty() ? std::string("(medium)") : f.file;
        if (f.line > 0)
            out += ":" + std::to_string(f.line);
        out += std::string(": ") + SeverityName(f.severity) + ": " + f.message + " [" + f.code + "]";
        if (!f.readings.empty()) {
            out += " (";
            for (size_t i = 0; i < f.readings.size(); ++i)
                out += (i > 0 ? ", " : "") + f.readings[i];
            out += ")";
        }
        out += "\n";
    }
    return out;
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c >= 0x80) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string FormatJson(const std::string& medium, const std::vector<Finding>& findings, int exitCode,
                       const std::vector<std::string>& summary)
{
    std::string out = "{\n  \"medium\": " + JsonString(medium) + ",\n  \"exitCode\": " + std::to_string(exitCode) +
                      ",\n  \"variants\": [";
    for (size_t i = 0; i < summary.size(); ++i)
        out += (i > 0 ? ", " : "") + JsonString(summary[i]);
    out += "],\n  \"findings\": [";
    for (size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        out += i > 0 ? ",\n    {" : "\n    {";
        out += "\"file\": " + JsonString(f.file) + ", \"line\": " + std::to_string(f.line) +
               ", \"severity\": " + JsonString(SeverityName(f.severity)) + ", \"code\": " + JsonString(f.code) +
               ", \"message\": " + JsonString(f.message) + ", \"readings\": [";
        for (size_t r = 0; r < f.readings.size(); ++r)
            out += (r > 0 ? ", " : "") + JsonString(f.readings[r]);
        out += "]}";
    }
    // An empty list closes as "[]" on the same line; otherwise the last object is followed by a
    // newline and an indented "]".
    out += findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace qvcheck
