#include "script/record_files.h"

namespace quorvex {

Text RecordSlotName(int slot)
{
    return slot == 0 ? Text("INFNAME") : Text::Format("INFNAME%02d", slot);
}

namespace {

Text WithoutTrailingBackslash(Text folder)
{
    // A drive root ("C:\") keeps its backslash.
    while (folder.Length() > 3 && folder.Last() == '\\')
        folder = folder.Left(folder.Length() - 1);
    return folder;
}

}  // namespace

Text RecordFilePath(const Text& slotValue, const Text& windowsFolder)
{
    if (slotValue.Find('\\') < 0)
        return JoinPath(windowsFolder, slotValue.view());
    return slotValue;
}

bool IsOwnRecordFile(const Text& path, const Text& recordFolder)
{
    Text folder = WithoutTrailingBackslash(recordFolder);
    if (folder.IsEmpty())
        return false;
    Text name = NameOf(path);
    Text pathFolder = FolderOf(path);
    if (folder.Last() == '\\')
        pathFolder += '\\';
    // "/" would lead into another folder, ":" into a stream of another file.
    return name.Length() > 3 && name.StartsWithNoCase("ST~") && name.Find('/') < 0 && name.Find(':') < 0 &&
           pathFolder.EqualsNoCase(folder.view());
}

RecordTrust JudgeRecord(const Text* stored, RecordReading reading, const Text& actual)
{
    if (stored == nullptr)
        return RecordTrust::kNoDigest;
    if (reading == RecordReading::kMissing)
        return RecordTrust::kMissing;
    if (reading == RecordReading::kFailed)
        return RecordTrust::kUnreadable;
    // Both are written by this installer in one form: lower-case digits.
    // A value in any other form was not, and is not trusted either.
    return !actual.IsEmpty() && stored->str() == actual.str() ? RecordTrust::kOurs : RecordTrust::kChanged;
}

const char* RecordTrustText(RecordTrust trust)
{
    switch (trust) {
    case RecordTrust::kNoDigest: return "no digest kept, read as it stands";
    case RecordTrust::kOurs: return "its digest matches";
    case RecordTrust::kMissing: return "the file is gone, nothing of it is read";
    case RecordTrust::kChanged: return "changed since it was installed (its digest does not match)";
    case RecordTrust::kUnreadable: return "cannot be read to check its digest";
    }
    return "";
}

}  // namespace quorvex
