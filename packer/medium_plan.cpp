/*
 * For each path the scripts name, once per path compared without regard to case, PlanMedium
 * chooses a source. A product file of that very name is copied as it is. A top-level program name
 * is skipped. A name ending in "_" is compressed from the one product file that differs from it
 * only in its last character. Anything else becomes a problem message. The named paths use
 * backslashes, while the planned paths join stored names with "/".
 */
#include "packer/medium_plan.h"

#include <set>

#include "base/text.h"

namespace qvpack {

namespace {

// "Help\Manual.tx_" -> folder "Help", name "Manual.tx_".
void SplitPath(const std::string& path, std::string& folder, std::string& name)
{
    // Only backslashes split: "Manual.tx_" gives an empty folder and the whole name.
    size_t slash = path.find_last_of('\\');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The product files whose names equal `name` but for the last character,
// which a compressed name replaces with "_"; never a file that is itself
// named with a last "_".
std::vector<std::string> Originals(const qvcheck::MediumFolder& files, const std::string& storedFolder,
                                   const std::string& name)
{
    std::vector<std::string> found;
    // The stem drops the last character; callers pass only names of two or more characters.
    const std::string_view stem = std::string_view(name).substr(0, name.size() - 1);
    for (const std::string& candidate : files.FilesIn(storedFolder)) {
        // Example: for "KvPanel.ex_", both "KvPanel.exe" and "kvpanel.exa" match, giving two
        // originals and so a problem message; "KvPanel.ex_" itself is excluded by its last "_".
        if (candidate.size() == name.size() && candidate.back() != '_' &&
            quorvex::EqualsNoCase(std::string_view(candidate).substr(0, stem.size()), stem))
            found.push_back(candidate);
    }
    return found;
}

std::string JoinStored(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

MediumPlan PlanMedium(const std::vector<std::string>& named, const qvcheck::MediumFolder& productFiles,
                      const std::vector<std::string>& programs)
{
    MediumPlan plan;
    std::set<std::string> planned;  // medium paths without regard to case
    for (const std::string& path : named) {
        // Paths that differ only in case are planned once, from the first spelling.
        if (!planned.insert(quorvex::LowerCaseKey(path)).second)
            continue;
        std::string folder, name;
        SplitPath(path, folder, name);
        std::string stored;
        bool isFolder = false;
        // A direct match wins even for a "_" name: a product file already called "X.ex_" is copied
        // uncompressed, with `from` and `to` both its stored path.
        if (productFiles.Find(path, stored, isFolder) && !isFolder) {
            plan.files.push_back(PlannedFile{stored, stored, false});
            continue;
        }
        // A program name is skipped only at the top level, and only when the product files do not
        // hold it.
        if (folder.empty()) {
            bool isProgram = false;
            for (const std::string& program : programs)
                isProgram = isProgram || quorvex::EqualsNoCase(program, name);
            if (isProgram)
                continue;
        }
        std::string storedFolder;
        // storedFolder takes the folder's stored case; it stays empty for a top-level name.
        const bool folderFound = folder.empty() || (productFiles.Find(folder, storedFolder, isFolder) && isFolder);
        // A name that is only "_" is not taken as a compressed name.
        if (name.size() > 1 && name.back() == '_' && folderFound) {
            std::vector<std::string> originals = Originals(productFiles, storedFolder, name);
            if (originals.size() == 1) {
                plan.files.push_back(
                    PlannedFile{JoinStored(storedFolder, originals[0]), JoinStored(storedFolder, name), true});
                continue;
            }
            if (originals.size() > 1) {
                std::string names;
                for (const std::string& original : originals)
                    names += (names.empty() ? "\"" : ", \"") + original + "\"";
                plan.problems.push_back("the scripts name \"" + path + "\", which could be the compressed form of " +
                                        names + ": keep only one of them in the product files");
                continue;
            }
        }
        // The message names both lookups for a "_" name, and only the direct one otherwise.
        plan.problems.push_back(
            "the scripts name \"" + path + "\", and the product files hold no " +
            (name.size() > 1 && name.back() == '_' ? "file of that name but for its last character, nor one of "
                                                     "that name"
                                                   : "file of that name"));
    }
    return plan;
}

}  // namespace qvpack
