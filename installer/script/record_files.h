#pragma once
// Which files an uninstall record's registration may name, reuse and
// delete. Portable.

#include "base/text.h"

namespace quorvex {

// The value names of the uninstall key's record slots that are examined,
// in order: "INFNAME", INFNAME01, ... INFNAME99.
Text RecordSlotName(int slot);
constexpr int kRecordSlots = 100;

// The record file a slot value names: a value without a backslash names a
// file in the Windows folder.
Text RecordFilePath(const Text& slotValue, const Text& windowsFolder);

// True for a record file this installer makes: a plain name beginning with
// "ST~" directly in the record folder (compared without regard to case).
// Registry values are only trusted this far: a value changed to name any
// other file must not make the installer delete or replace that file.
bool IsOwnRecordFile(const Text& path, const Text& recordFolder);

// The named value of a record slot's key that keeps the digest of the
// record file the slot names (SHA-256 of its bytes, lower-case
// hexadecimal). A named value, so it never meets the items' status
// sub-keys.
constexpr const char kRecordDigestValue[] = "RecordDigest";

// How reading a record file for its digest went.
enum class RecordReading {
    kRead,
    kMissing,  // no such file: there is nothing to read
    kFailed,   // there, but not readable (held open by another program, denied)
};

// What a slot's digest says of the record file it names.
enum class RecordTrust {
    kNoDigest,    // written before digests were kept: read as it stands
    kOurs,        // the file has the bytes the installation wrote
    kMissing,     // the file is gone: nothing of it is read, as before
    kChanged,     // the file's bytes (or the digest value) are not those
    kUnreadable,  // a digest is kept, but the file cannot be read
};

// The judgement for a slot. `stored` is the digest value, or null when the
// slot keeps none; `actual` the file's digest when it was read.
RecordTrust JudgeRecord(const Text* stored, RecordReading reading, const Text& actual);

// A record so judged makes the whole removal refuse.
inline bool RecordRefused(RecordTrust trust)
{
    return trust == RecordTrust::kChanged || trust == RecordTrust::kUnreadable;
}

// A record so judged is loaded.
inline bool RecordLoadable(RecordTrust trust)
{
    return trust == RecordTrust::kNoDigest || trust == RecordTrust::kOurs;
}

// Why a record is refused, for the log.
const char* RecordTrustText(RecordTrust trust);

}  // namespace quorvex
