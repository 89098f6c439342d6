#pragma once
// A folder made beside where the result goes, on the same file system, so
// that the finished medium (or disc image) is put in place by one rename
// and a failed run leaves nothing where the output was asked for.

#include <filesystem>
#include <string>

namespace qvpack {

class StagingFolder {
public:
    StagingFolder() = default;
    // Removes the folder and what it holds unless it was put in place.
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // Makes a new folder with a unique name in the folder that holds
    // `target` (".name.qvpack-XXXXXX").
    [[nodiscard]] bool Create(const std::filesystem::path& target, std::string& error);

    const std::filesystem::path& Path() const { return path_; }

    // Renames the folder to `target`, which must be missing or an empty
    // folder (removed first). Afterwards the folder is no longer this
    // object's to remove.
    [[nodiscard]] bool PutInPlace(const std::filesystem::path& target, std::string& error);

private:
    std::filesystem::path path_;
};

// The target is free: missing, or an empty folder. Otherwise `error` says
// what is there.
[[nodiscard]] bool TargetFolderIsFree(const std::filesystem::path& target, std::string& error);

// A file that is removed when it goes out of scope unless kept.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Renames the file to `target`; it is no longer this object's.
    [[nodiscard]] bool PutInPlace(const std::filesystem::path& target, std::string& error);

private:
    std::filesystem::path path_;
};

}  // namespace qvpack
