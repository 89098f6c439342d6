/*
 * Copies the source into scratch under its own name and runs mscompress on that copy, which leaves
 * "name_" beside it. Whichever of the two is smaller is renamed to the target, and the other is
 * removed.
 */
#include "packer/lz_store.h"

#include <system_error>

#include "packer/external_tool.h"

namespace qvpack {

namespace fs = std::filesystem;

bool StoreCompressed(const fs::path& source, const fs::path& target, const fs::path& scratch, StoredForm& form,
                     std::string& error)
{
    // The tool keeps the original name's last letter in its header (expand
    // puts it back), so it compresses a copy under the product file's name.
    const fs::path plain = scratch / source.filename();
    const fs::path packed = scratch / (source.filename().string() + "_");
    std::error_code code;
    // A "name_" left from an earlier file of the same name is removed first, so the
    // is_regular_file check below sees only this run's output.
    fs::remove(packed, code);
    if (!fs::copy_file(source, plain, fs::copy_options::overwrite_existing, code)) {
        error = "cannot copy " + source.string() + ": " + code.message();
        return false;
    }
    const std::vector<std::string> command = {"mscompress", plain.string()};
    ToolRun run;
    if (!RunTool(command, run) || run.exitCode != 0 || !fs::is_regular_file(packed, code)) {
        error = "cannot compress " + source.string() + ": " + DescribeFailure(command, run);
        return false;
    }
    // On equal sizes the compressed form is kept.
    const bool larger = fs::file_size(packed, code) > fs::file_size(plain, code);
    form = larger ? StoredForm::kPlain : StoredForm::kCompressed;
    // `form` is set before the rename, so on a failed rename the caller gets false with `form`
    // already chosen.
    fs::rename(larger ? plain : packed, target, code);
    if (code) {
        error = "cannot write " + target.string() + ": " + code.message();
        return false;
    }
    fs::remove(larger ? packed : plain, code);
    return true;
}

}  // namespace qvpack
