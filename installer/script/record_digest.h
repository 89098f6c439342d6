#pragma once
// The check of the digest each record slot keeps of its record file
// (written with the record's registration) before a removal reads it. The
// record lies in the installation folder, which other users may be able to
// write; the slot lies in the machine's key, which they cannot.

#include <windows.h>

#include <vector>

#include "base/handles.h"
#include "base/text.h"

namespace quorvex {

// The record files of one uninstall key, checked against their slots'
// digests. A file that passes stays open until Release(), readable by
// others but closed to writers and renames, so that what is read
// afterwards is what was checked.
class CheckedRecords {
public:
    CheckedRecords() = default;
    CheckedRecords(const CheckedRecords&) = delete;
    CheckedRecords& operator=(const CheckedRecords&) = delete;

    // Checks every record slot of the uninstall key that keeps a digest
    // (the slots the loader reads, with the paths it reads) and logs what
    // it found of each record and why. False when
    // any record is refused: changed, or not readable while its slot keeps
    // a digest. A record that is gone is not refused (nothing of it can be
    // read), but it is not loaded either.
    [[nodiscard]] bool Check(const Text& uninstallKey);
    // Whether the loader may read the record of a slot: not one whose file
    // was gone at the check (it may have been put there since).
    bool MayLoad(int slot) const;
    // Lets the files go (the removal deletes them at its end).
    void Release() { held_.clear(); }

private:
    std::vector<UniqueHandle> held_;
    std::vector<int> skipped_;  // slots whose record is not to be loaded
};

}  // namespace quorvex
