#pragma once
// Which files an uninstall record's registration may name, reuse and
// delete. Portable.

#include "base/text.h"

namespace quorvex {

// The record file a slot value names: a value without a backslash names a
// file in the Windows folder.
Text RecordFilePath(const Text& slotValue, const Text& windowsFolder);

// True for a record file this installer makes: a plain name beginning with
// "ST~" directly in the record folder (compared without regard to case).
// Registry values are only trusted this far: a value changed to name any
// other file must not make the installer delete or replace that file.
bool IsOwnRecordFile(const Text& path, const Text& recordFolder);

}  // namespace quorvex
