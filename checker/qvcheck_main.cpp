// qvcheck: checks the setup scripts of a distribution medium the way the
// installer reads them, before the medium ships.
//
//   qvcheck [--json] [--no-files] FOLDER    every script variant of a medium
//   qvcheck [--json] [--no-files] FILE      one script file, as a variant
//   --codepage N: the scripts are written in code page N (a double-byte one:
//   932, 936, 949, 950)
//
// Exit code: 0 nothing found (or notes only), 1 warnings, 2 errors or the
// arguments could not be used.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "checker/findings.h"
#include "checker/medium_files.h"
#include "checker/script_check.h"

namespace {

constexpr int kCannotCheck = 2;

int Usage()
{
    std::fputs("usage: qvcheck [--json] [--no-files] [--codepage N] MEDIUM-FOLDER | SCRIPT-FILE\n"
               "  --json         findings as one JSON object\n"
               "  --no-files     do not look for the source files on the medium\n"
               "  --codepage N   the scripts are written in code page N (932, 936, 949 and 950\n"
               "                 are double-byte; default: a single-byte code page)\n"
               "exit code: 0 clean, 1 warnings, 2 errors\n",
               stderr);
    return kCannotCheck;
}

// A code page number: decimal digits only.
bool ParseCodePage(const char* text, unsigned& codePage)
{
    unsigned long value = 0;
    const char* at = text;
    for (; *at >= '0' && *at <= '9' && value < 100000; ++at)
        value = value * 10 + static_cast<unsigned long>(*at - '0');
    if (at == text || *at != '\0' || value >= 100000)
        return false;
    codePage = static_cast<unsigned>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bool json = false;
    qvcheck::CheckOptions options;
    std::string target;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--json")
            json = true;
        else if (argument == "--no-files")
            options.checkFiles = false;
        else if (argument == "--codepage" && i + 1 < argc && ParseCodePage(argv[i + 1], options.codePage))
            ++i;
        else if (argument == "--help" || argument == "-h")
            return Usage(), 0;
        else if (!argument.empty() && argument[0] == '-')
            return Usage();
        else if (target.empty())
            target = argument;
        else
            return Usage();
    }
    if (target.empty())
        return Usage();

    std::error_code error;
    std::filesystem::path path(target);
    qvcheck::Report report;
    std::vector<std::string> summary;
    if (std::filesystem::is_directory(path, error)) {
        qvcheck::MediumFolder medium(path);
        qvcheck::CheckMedium(medium, options, report, summary);
    } else if (std::filesystem::is_regular_file(path, error)) {
        std::filesystem::path folder = path.parent_path();
        qvcheck::MediumFolder medium(folder.empty() ? std::filesystem::path(".") : folder);
        std::string name = path.filename().string();
        summary.push_back(name + ": checked as the chosen variant");
        qvcheck::CheckScriptFile(medium, name, options, report);
    } else {
        std::fprintf(stderr, "qvcheck: %s: no such folder or file\n", target.c_str());
        return kCannotCheck;
    }

    std::vector<qvcheck::Finding> findings = report.Sorted();
    int exitCode = report.ExitCode();
    if (json) {
        std::fputs(qvcheck::FormatJson(target, findings, exitCode, summary).c_str(), stdout);
    } else {
        for (const std::string& line : summary)
            std::printf("variant %s\n", line.c_str());
        std::fputs(qvcheck::FormatText(findings).c_str(), stdout);
        int errors = 0, warnings = 0;
        for (const qvcheck::Finding& f : findings) {
            errors += f.severity == qvcheck::Severity::kError;
            warnings += f.severity == qvcheck::Severity::kWarning;
        }
        std::printf("%d error(s), %d warning(s)\n", errors, warnings);
    }
    return exitCode;
}
