/*
 * Build carries one run. Run checks the inputs, the signing key pair and the scripts before
 * anything is created. It then makes the staging and scratch folders beside the output and
 * assembles, signs and re-checks the medium. It writes the disc image if asked for, and only then
 * moves the medium into place. Each medium path passes through Claim, whose written_ set refuses a
 * second file whose name differs only in case. Fail prints the message and returns false, so each
 * step can end with `return Fail(...)`.
 */
#include "packer/medium_builder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "base/text.h"
#include "checker/findings.h"
#include "checker/medium_files.h"
#include "checker/script_check.h"
#include "packer/autorun_inf.h"
#include "packer/code_signing.h"
#include "packer/disc_image.h"
#include "packer/joliet_names.h"
#include "packer/launcher_files.h"
#include "packer/lz_store.h"
#include "packer/medium_plan.h"
#include "packer/staging_folder.h"

namespace qvpack {

namespace fs = std::filesystem;

namespace {

// The programs every medium carries, under these names.
const char* const kPrograms[] = {"Quorvex.exe", "setup.exe"};

// One run: where messages go, and the medium paths written so far (a name
// written twice, without regard to case, is one file on Windows).
class Build {
public:
    // options_ is a reference: the PackOptions must outlive the Build, which BuildMedium's local
    // Build does.
    Build(const PackOptions& options, std::FILE* out, std::FILE* err) : options_(options), out_(out), err_(err) {}

    BuildOutcome Run();

private:
    bool Fail(const std::string& message)
    {
        std::fprintf(err_, "qvpack: %s\n", message.c_str());
        return false;
    }
    bool CheckInputs();
    bool CheckScripts(qvcheck::MediumNeeds& needs);
    bool Claim(const std::string& mediumPath);
    bool CopyInto(const fs::path& from, const std::string& to);
    bool Assemble(const qvcheck::MediumNeeds& needs);
    bool SignPrograms();
    bool CheckResult();
    void WarnOfLongNames();
    std::string Label() const;

    const PackOptions& options_;
    std::FILE* out_;
    std::FILE* err_;
    // Holds the medium being assembled until PutInPlace renames it to the output.
    StagingFolder staging_;
    // The folder where StoreCompressed runs mscompress.
    StagingFolder scratch_;
    // LowerCaseKey of each medium path claimed so far.
    std::set<std::string> written_;
    // Counts of StoreCompressed results, reported in the final message.
    int compressed_ = 0;
    int storedPlain_ = 0;
};

bool IsFolder(const std::string& path)
{
    std::error_code code;
    return fs::is_directory(path, code);
}

bool IsFile(const std::string& path)
{
    std::error_code code;
    return fs::is_regular_file(path, code);
}

// The folders, programs and signing files are checked, and the output and image paths must be
// free, before any folder is created.
bool Build::CheckInputs()
{
    const std::pair<const char*, const std::string*> folders[] = {
        {"--scripts", &options_.scripts}, {"--files", &options_.files}, {"--programs", &options_.programs}};
    for (const auto& folder : folders) {
        if (!IsFolder(*folder.second))
            return Fail(std::string(folder.first) + " " + *folder.second + ": no such folder");
    }
    qvcheck::MediumFolder programs{fs::path(options_.programs)};
    for (const char* program : kPrograms) {
        std::string stored;
        bool isFolder = false;
        // A folder that carries a program's name does not count as the program.
        if (!programs.Find(program, stored, isFolder) || isFolder)
            return Fail(std::string("the programs folder ") + options_.programs + " holds no " + program);
    }
    if (options_.Signs()) {
        for (const std::string* file : {&options_.signKey, &options_.signCert}) {
            if (!IsFile(*file))
                return Fail(*file + ": no such file");
        }
    }
    std::string error;
    if (!TargetFolderIsFree(options_.out, error))
        return Fail(error + ": qvpack makes a new medium only");
    std::error_code code;
    // symlink_status makes a dangling link at the image path count as existing.
    if (!options_.iso.empty() && fs::exists(fs::symlink_status(options_.iso, code)))
        return Fail("the disc image " + options_.iso + " exists already");
    return true;
}

// Warnings and errors; notes (systems without a variant) are qvcheck's to tell.
void PrintFindings(std::FILE* out, const qvcheck::Report& report)
{
    // Only non-note findings are printed, in Sorted order.
    std::vector<qvcheck::Finding> findings;
    for (const qvcheck::Finding& finding : report.Sorted()) {
        if (finding.severity != qvcheck::Severity::kNote)
            findings.push_back(finding);
    }
    std::fputs(qvcheck::FormatText(findings).c_str(), out);
}

bool HasErrors(const qvcheck::Report& report)
{
    // An exit code of 2 or more is treated as an error; lower codes let the build go on.
    return report.ExitCode() >= 2;
}

bool Build::CheckScripts(qvcheck::MediumNeeds& needs)
{
    qvcheck::MediumFolder scripts{fs::path(options_.scripts)};
    qvcheck::CheckOptions check;
    check.checkFiles = false;  // the product files are not beside the scripts yet
    check.needs = &needs;
    qvcheck::Report report;
    std::vector<std::string> summary;
    // CheckMedium fills `needs` through check.needs; its sourceFiles are what Assemble plans from.
    qvcheck::CheckMedium(scripts, check, report, summary);
    if (!HasErrors(report))
        return true;
    PrintFindings(err_, report);
    return Fail("the scripts in " + options_.scripts + " have errors (above): the medium is not made");
}

bool Build::Claim(const std::string& mediumPath)
{
    // Example: after "setup.exe", claiming "SETUP.EXE" fails, because both give the same key.
    if (written_.insert(quorvex::LowerCaseKey(mediumPath)).second)
        return true;
    return Fail("two files would be \"" + mediumPath + "\" on the medium (names are compared without regard to case)");
}

bool Build::CopyInto(const fs::path& from, const std::string& to)
{
    if (!Claim(to))
        return false;
    // `to` uses "/" between names; missing parent folders are made first.
    const fs::path target = staging_.Path() / to;
    std::error_code code;
    fs::create_directories(target.parent_path(), code);
    // copy_file without overwrite options; Claim has already refused a second file of the same
    // name.
    if (code || !fs::copy_file(from, target, code))
        return Fail("cannot copy " + from.string() + " to the medium: " + code.message());
    return true;
}

bool Build::Assemble(const qvcheck::MediumNeeds& needs)
{
    qvcheck::MediumFolder files{fs::path(options_.files)};
    qvcheck::MediumFolder programs{fs::path(options_.programs)};
    // PlanMedium only decides the sources; if any named file has no source, each problem is
    // printed and nothing more is copied.
    MediumPlan plan = PlanMedium(std::vector<std::string>(needs.sourceFiles.begin(), needs.sourceFiles.end()), files,
                                 std::vector<std::string>(std::begin(kPrograms), std::end(kPrograms)));
    if (!plan.problems.empty()) {
        for (const std::string& problem : plan.problems)
            std::fprintf(err_, "qvpack: %s\n", problem.c_str());
        return Fail("product files are missing in " + options_.files + ": the medium is not made");
    }
    std::error_code code;
    // Only regular files at the top level of the scripts folder are copied, under their own names.
    for (const fs::directory_entry& entry : fs::directory_iterator(options_.scripts, code)) {
        if (entry.is_regular_file() && !CopyInto(entry.path(), entry.path().filename().string()))
            return false;
    }
    // The order is scripts, programs, menu files, planned files, then autorun.inf. A later file
    // whose name is already taken makes Claim fail. Programs are written under the kPrograms
    // spelling, whatever case they are stored in.
    for (const char* program : kPrograms) {
        std::string stored;
        bool isFolder = false;
        if (!programs.Find(program, stored, isFolder) || !CopyInto(programs.Root() / stored, program))
            return false;
    }
    // The menu files are copied uncompressed, under their stored paths.
    for (const std::string& launcherFile : LauncherFiles(files)) {
        if (!CopyInto(files.Root() / launcherFile, launcherFile))
            return false;
    }
    for (const PlannedFile& file : plan.files) {
        if (!file.compress) {
            if (!CopyInto(files.Root() / file.from, file.to))
                return false;
            continue;
        }
        // Compressed files bypass CopyInto, so they are claimed here.
        if (!Claim(file.to))
            return false;
        const fs::path target = staging_.Path() / file.to;
        // An error here is not checked; it shows up when StoreCompressed writes the target.
        fs::create_directories(target.parent_path(), code);
        StoredForm form = StoredForm::kCompressed;
        std::string error;
        if (!StoreCompressed(files.Root() / file.from, target, scratch_.Path(), form, error))
            return Fail(error);
        if (form == StoredForm::kPlain) {
            ++storedPlain_;
            std::fprintf(out_, "stored plain: %s (compressed it would be larger)\n", file.to.c_str());
        } else {
            ++compressed_;
        }
    }
    // autorun.inf is claimed last, so a script or product file of that name stops the build.
    if (!Claim("autorun.inf"))
        return false;
    std::ofstream autorun(staging_.Path() / "autorun.inf", std::ios::binary);
    autorun << AutorunInf(Label());
    // flush reports whether the stream failed at any point of the write.
    if (!autorun.flush())
        return Fail("cannot write autorun.inf");
    return true;
}

bool Build::SignPrograms()
{
    if (!options_.Signs())
        return true;
    // Signs the staged copies in place, after Assemble has written them.
    const SigningKey signing{options_.signKey, options_.signCert, options_.timestamp};
    for (const char* program : kPrograms) {
        std::string error;
        if (!SignProgram(staging_.Path() / program, signing, error))
            return Fail(error);
    }
    return true;
}

bool Build::CheckResult()
{
    // Default CheckOptions, so this time the product files beside the scripts are checked too.
    qvcheck::MediumFolder medium(staging_.Path());
    qvcheck::CheckOptions check;
    qvcheck::Report report;
    std::vector<std::string> summary;
    qvcheck::CheckMedium(medium, check, report, summary);
    // With errors the findings go to err_ together with the failure; otherwise they go to out_.
    PrintFindings(HasErrors(report) ? err_ : out_, report);
    if (HasErrors(report))
        return Fail("the assembled medium has errors (above): it is not made");
    return true;
}

void Build::WarnOfLongNames()
{
    std::vector<std::string> paths;
    std::error_code code;
    // increment with an error code ends the walk at its first failure. The paths include folders,
    // relative to the staging root with "/" between names.
    for (auto it = fs::recursive_directory_iterator(staging_.Path(), code); !code && it != fs::end(it);
         it.increment(code))
        paths.push_back(it->path().lexically_relative(staging_.Path()).generic_string());
    for (const std::string& path : NamesTooLongForJoliet(paths))
        std::fprintf(err_,
                     "qvpack: warning: \"%s\" has a name longer than the %zu characters Joliet holds: the disc "
                     "image cuts it short, and Windows sees it under the shorter name\n",
                     path.c_str(), kJolietNameLimit);
}

std::string Build::Label() const
{
    if (!options_.label.empty())
        return options_.label;
    // Example: "out/dist/" normalizes to a path with an empty last name, so its parent gives the
    // label "dist". The label is cut to 32 bytes.
    fs::path out = fs::absolute(options_.out).lexically_normal();
    if (out.filename().empty())
        out = out.parent_path();
    return out.filename().string().substr(0, 32);
}

BuildOutcome Build::Run()
{
    qvcheck::MediumNeeds needs;
    std::string error;
    if (!CheckInputs())
        return BuildOutcome::kNotMade;
    // The key pair is checked before the scripts and before any folder exists, so a mismatched key
    // ends the run with nothing written.
    if (options_.Signs() &&
        !KeyMatchesCertificate(SigningKey{options_.signKey, options_.signCert, options_.timestamp}, error)) {
        Fail(error);
        return BuildOutcome::kNotMade;
    }
    if (!CheckScripts(needs))
        return BuildOutcome::kNotMade;
    // Both folders are made beside the output.
    if (!staging_.Create(options_.out, error) || !scratch_.Create(options_.out, error)) {
        Fail(error);
        return BuildOutcome::kNotMade;
    }
    if (!Assemble(needs) || !SignPrograms() || !CheckResult())
        return BuildOutcome::kNotMade;
    // The image is written before the medium is put in place, so that a
    // failed image leaves neither.
    TemporaryFile image(options_.iso.empty() ? fs::path() : fs::path(options_.iso + ".qvpack-part"));
    if (!options_.iso.empty()) {
        WarnOfLongNames();
        if (!WriteDiscImage(staging_.Path(), image.Path(), Label(), error)) {
            Fail(error);
            return BuildOutcome::kNotMade;
        }
    }
    if (!staging_.PutInPlace(options_.out, error)) {
        Fail(error);
        return BuildOutcome::kNotMade;
    }
    // If the image cannot be put in place, the medium just moved there is removed, so kNotMade
    // leaves neither.
    if (!options_.iso.empty() && !image.PutInPlace(options_.iso, error)) {
        std::error_code code;
        fs::remove_all(options_.out, code);
        Fail(error);
        return BuildOutcome::kNotMade;
    }
    // The last two %s give ", disc image <iso>" or two empty strings.
    std::fprintf(out_, "made the medium %s: %d file(s) compressed, %d stored plain%s%s%s\n", options_.out.c_str(),
                 compressed_, storedPlain_, options_.Signs() ? ", programs signed" : "",
                 options_.iso.empty() ? "" : ", disc image ", options_.iso.c_str());
    return BuildOutcome::kMade;
}

}  // namespace

// One Build per call; its folders and claimed names do not outlive this call.
BuildOutcome BuildMedium(const PackOptions& options, std::FILE* out, std::FILE* err)
{
    Build build(options, out, err);
    return build.Run();
}

}  // namespace qvpack
