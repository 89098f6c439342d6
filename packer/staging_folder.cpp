/*
 * Builds the result away from the target and moves it there only when it is finished. Create makes
 * a hidden, uniquely named folder in the target's parent, and the caller fills Path(). PutInPlace
 * then removes an empty target folder and renames the staging folder onto the target. Each
 * destructor removes whatever was not put in place. TemporaryFile applies the same keep-or-remove
 * rule to one file, and TargetFolderIsFree is the check meant to run before staging begins.
 */
#include "packer/staging_folder.h"

#include <stdlib.h>

#include <system_error>
#include <vector>

namespace qvpack {

namespace fs = std::filesystem;

namespace {

// For "out/", the absolute form "/w/out/" has an empty filename and the parent path "/w/out". One
// more step up gives "/w".
fs::path ParentOf(const fs::path& target)
{
    fs::path parent = fs::absolute(target).lexically_normal().parent_path();
    // "out/" names "out": its parent path is "out" itself.
    if (fs::absolute(target).lexically_normal().filename().empty())
        parent = parent.parent_path();
    return parent;
}

// Gives "out" for both "/w/out" and "/w/out/".
std::string LastName(const fs::path& target)
{
    fs::path normal = fs::absolute(target).lexically_normal();
    if (normal.filename().empty())
        normal = normal.parent_path();
    return normal.filename().string();
}

}  // namespace

// Errors are ignored here. After a successful PutInPlace, path_ is empty and nothing is removed.
StagingFolder::~StagingFolder()
{
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}

bool StagingFolder::Create(const fs::path& target, std::string& error)
{
    fs::path parent = ParentOf(target);
    std::error_code code;
    if (!fs::is_directory(parent, code)) {
        error = "the folder " + parent.string() + " that is to hold " + LastName(target) + " does not exist";
        return false;
    }
    // For the target "/w/out", the pattern is "/w/.out.qvpack-XXXXXX". mkdtemp rewrites the six X
    // characters in place, which is why the name is held in a writable, NUL-terminated buffer.
    std::string pattern = (parent / ("." + LastName(target) + ".qvpack-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        error = "cannot make a folder in " + parent.string();
        return false;
    }
    // A failure to widen the permissions below only lands in `code`, and Create still returns
    // true.
    path_ = name.data();
    // mkdtemp makes the folder for its owner alone; a medium is for everyone to read.
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec,
                    code);
    return true;
}

bool StagingFolder::PutInPlace(const fs::path& target, std::string& error)
{
    std::error_code code;
    if (fs::is_directory(target, code)) {
        // Empty, as checked at the start: rmdir refuses anything else.
        fs::remove(target, code);
        if (code) {
            error = "cannot replace the folder " + target.string() + ": " + code.message();
            return false;
        }
    }
    // If the rename fails after an empty target was removed, the target stays missing. The staging
    // folder is then removed by the destructor.
    fs::rename(path_, target, code);
    if (code) {
        error = "cannot rename the finished medium to " + target.string() + ": " + code.message();
        return false;
    }
    path_.clear();
    return true;
}

bool TargetFolderIsFree(const fs::path& target, std::string& error)
{
    std::error_code code;
    // symlink_status does not follow a link, so a link, even one to a folder, is reported as no
    // folder.
    fs::file_status status = fs::symlink_status(target, code);
    if (!fs::exists(status))
        return true;
    if (!fs::is_directory(status)) {
        error = target.string() + " exists and is no folder";
        return false;
    }
    // An error while looking inside the folder is reported the same way as a folder that is not
    // empty.
    if (!fs::is_empty(target, code) || code) {
        error = "the output folder " + target.string() + " exists and is not empty";
        return false;
    }
    return true;
}

TemporaryFile::~TemporaryFile()
{
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
}

bool TemporaryFile::PutInPlace(const fs::path& target, std::string& error)
{
    std::error_code code;
    fs::rename(path_, target, code);
    if (code) {
        error = "cannot rename " + path_.string() + " to " + target.string() + ": " + code.message();
        return false;
    }
    // Clearing the path keeps the destructor from removing the file now at `target`.
    path_.clear();
    return true;
}

}  // namespace qvpack
