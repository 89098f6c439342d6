// The copy engine installing file entries, against real files under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "ops/copy_engine.h"
#include "win32/support/copy_engine_support.h"
#include "win32/support/file_times.h"
#include "win32/support/progress_recorder.h"
#include "win32/support/registry_scope.h"

using namespace quorvex;

namespace {

// Makes a folder current for the scope, and the previous one current again.
class WorkingFolder {
public:
    // Reads the current folder into previous_ before switching, so the destructor can go back to
    // it; the buffer holds MAX_PATH characters plus the terminator.
    explicit WorkingFolder(const std::string& folder)
    {
        GetCurrentDirectoryA(sizeof previous_, previous_);
        SetCurrentDirectoryA(folder.c_str());
    }
    // Restoring here keeps a test's change of folder from leaking into later tests that resolve
    // relative paths.
    ~WorkingFolder() { SetCurrentDirectoryA(previous_); }
    // Copying is deleted so that only one object restores the saved folder.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    char previous_[MAX_PATH + 1] = {};
};

using test::CopyMedium;
using test::ProgressEvent;
using test::ProgressRecorder;

// The events of a copy that runs through without asking anything: one begin, then one end, and
// nothing between.
const std::vector<ProgressEvent> kBeginEnd = {ProgressEvent::kCopyBegins, ProgressEvent::kCopyEnds};

// Installs one entry outside a run (a closed journal notes nothing) on the
// medium's system.
bool Install(FileEntry& entry, const CopyMedium& medium, RunProgress& progress, RestartReplacements& replacements,
             SourceFolders* sources = nullptr)
{
    // PhaseRun ties the recorder and the journal together for one entry; the copy engine reports
    // its events and questions to the recorder through it.
    ChangeJournal noJournal;
    PhaseRun run(progress, noJournal);
    // The medium's architecture reaches the engine here, so a test can choose 0
    // (PROCESSOR_ARCHITECTURE_INTEL) or 9 (PROCESSOR_ARCHITECTURE_AMD64) and so choose how a
    // refused copy is handled.
    run.nativeArchitecture = medium.NativeArchitecture();
    // When sources is null, a folder given at a disk prompt has nothing to move; when set, its
    // MoveTo receives that folder.
    run.sources = sources;
    const bool done = InstallFileEntry(entry, run);
    // Copied out after the call, so the caller sees the restart replacements this single entry
    // registered, such as registered == 1 for copy mode 5.
    replacements = run.replacements;
    return done;
}

// The bytes of the older test program; as a source over version_two it draws a version conflict
// flagged VIF_SRCOLD.
std::string VersionOne()
{
    return test::ReadFileBytes(test::ProgramPath("version_one"));
}

// The bytes of the newer test program; over version_one it is installed without a question.
std::string VersionTwo()
{
    return test::ReadFileBytes(test::ProgramPath("version_two"));
}

// The entry's first field, "Tool", is the text of the first progress call; the destination name
// differs from the source only in case, and installedFolder records the destination folder.
TEST(FileInstall, PlainSourceArrivesByteForByteInANewFile)
{
    CopyMedium medium;
    test::CopyInto(test::ProgramPath("version_one"), medium.Source("tool.exe"));
    FileEntry entry = medium.Entry("Tool,1-1:tool.exe,1:Tool.exe");
    ProgressRecorder progress;
    RestartReplacements replacements;
    EXPECT_TRUE(Install(entry, medium, progress, replacements));
    EXPECT_EQ(test::ReadFileBytes(medium.Destination("Tool.exe")), VersionOne());
    EXPECT_EQ(entry.installedFolder, medium.DestinationFolder().path);
    EXPECT_EQ(progress.Events(), kBeginEnd);
    EXPECT_EQ(progress.Calls()[0].text, "Tool");
}

// The second check makes sure the fixture's expanded and compressed forms differ, so matching the
// expanded text shows that the copy expanded it and did not pass the bytes through.
TEST(FileInstall, CompressedSourceArrivesExpandedInANewFile)
{
    CopyMedium medium;
    test::CopyInto(test::FixturePath("packed.txt_"), medium.Source("PACKED.TX_"));
    FileEntry entry = medium.Entry("Read me,1-1:PACKED.TX_,1:Readme.txt");
    ProgressRecorder progress;
    RestartReplacements replacements;
    EXPECT_TRUE(Install(entry, medium, progress, replacements));
    std::string expanded = test::ReadFileBytes(medium.Destination("Readme.txt"));
    EXPECT_EQ(expanded, test::ReadFixture("packed.txt"));
    EXPECT_NE(expanded, test::ReadFixture("packed.txt_"));
    EXPECT_EQ(progress.Events(), kBeginEnd);
}

// A newer compressed source over an older file asks nothing: the events are only begin and end.
TEST(FileInstall, CompressedNewerVersionReplacesAnOlderFile)
{
    CopyMedium medium;
    test::CopyInto(test::FixturePath("version_two.exe_"), medium.Source("TOOL.EX_"));
    test::CopyInto(test::ProgramPath("version_one"), medium.Destination("tool.exe"));
    FileEntry entry = medium.Entry("Tool,1-1:TOOL.EX_,1:tool.exe");
    ProgressRecorder progress;
    RestartReplacements replacements;
    EXPECT_TRUE(Install(entry, medium, progress, replacements));
    EXPECT_EQ(test::ReadFileBytes(medium.Destination("tool.exe")), VersionTwo());
    EXPECT_EQ(progress.Events(), kBeginEnd);
}

// The answer given to the single version question, whether Install then returns true, and whether
// the destination then holds the medium's file.
struct ConflictCase {
    CopyAnswer answer;
    bool continues;
    bool newFileInstalled;
};

class VersionConflict : public testing::TestWithParam<ConflictCase> {};

// The medium's version_one is older than the installed version_two, so the check asks exactly
// once, and the flags VIF_MISMATCH | VIF_SRCOLD say that the versions differ and that the source
// is the older one.
TEST_P(VersionConflict, AnswerDecidesBetweenForceSkipAndFailure)
{
    const ConflictCase& c = GetParam();
    CopyMedium medium;
    test::CopyInto(test::ProgramPath("version_one"), medium.Source("tool.exe"));
    test::CopyInto(test::ProgramPath("version_two"), medium.Destination("tool.exe"));
    FileEntry entry = medium.Entry("Tool,1-1:tool.exe,1:tool.exe");
    ProgressRecorder progress;
    RestartReplacements replacements;
    progress.AnswerQuestions(ProgressEvent::kVersionConflict, {c.answer});
    EXPECT_EQ(Install(entry, medium, progress, replacements), c.continues);
    ASSERT_EQ(progress.CountOf(ProgressEvent::kVersionConflict), 1);
    for (const test::ProgressCall& call : progress.Calls()) {
        if (call.event == ProgressEvent::kVersionConflict) {
            EXPECT_EQ(call.flags, static_cast<uint32_t>(VIF_MISMATCH | VIF_SRCOLD));
        }
    }
    EXPECT_EQ(test::ReadFileBytes(medium.Destination("tool.exe")), c.newFileInstalled ? VersionOne() : VersionTwo());
    // installedFolder stays empty exactly when the older file was not written, so a skip counts as
    // not installed.
    EXPECT_EQ(entry.installedFolder.IsEmpty(), !c.newFileInstalled);
    // The file installation's scratch copies do not stay behind.
    EXPECT_EQ(test::CountFiles(medium.Destination("*")), 1);
}

// Install anyway writes the older file and goes on, skip leaves the newer one and goes on, and
// stop leaves it and fails the entry.
INSTANTIATE_TEST_SUITE_P(Answers, VersionConflict,
                         testing::Values(ConflictCase{CopyAnswer::kInstallAnyway, true, true},
                                         ConflictCase{CopyAnswer::kSkip, true, false},
                                         ConflictCase{CopyAnswer::kStop, false, false}));

// A file already there is never written over without the version check,
// whatever the case of its name: an older source asks, and kept, the file
// stays as it was.
TEST(FileInstall, ExistingFileOfAnyCaseGoesThroughTheVersionCheck)
{
    // Each variant spells the installed file's name differently from the entry's lowercase name;
    // Windows names ignore case, so every spelling is the same file.
    for (const char* existing : {"tool.exe", "TOOL.EXE", "Tool.Exe"}) {
        CopyMedium medium;
        test::CopyInto(test::ProgramPath("version_one"), medium.Source("tool.exe"));
        test::CopyInto(test::ProgramPath("version_two"), medium.Destination(existing));
        FileEntry entry = medium.Entry("Tool,1-1:tool.exe,1:tool.exe");
        ProgressRecorder progress;
        RestartReplacements replacements;
        progress.AnswerQuestions(ProgressEvent::kVersionConflict, {CopyAnswer::kSkip});
        EXPECT_TRUE(Install(entry, medium, progress, replacements));
        EXPECT_EQ(progress.CountOf(ProgressEvent::kVersionConflict), 1) << existing;
        EXPECT_EQ(test::ReadFileBytes(medium.Destination(existing)), VersionTwo()) << existing;
        // A count of one shows that no second file in another case and no scratch copy was left
        // beside it.
        EXPECT_EQ(test::CountFiles(medium.Destination("*")), 1) << existing;
    }
}

// The number of hard links (names) the file has, or 0 when it cannot be opened. Opening with no
// access rights and full sharing lets it read a file that is read-only, hidden or held open; the
// zero-initialised information also gives 0 if the query fails.
DWORD NamesOf(const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION information{};
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    return information.nNumberOfLinks;
}

// What is on the medium and what is installed already, and whether the
// installed file may stay as it is.
struct InstalledCopyCase {
    // Used as the test's name through the generator below and by PrintTo.
    const char* name;
    std::string source;        // a fixture or a test program, put on the medium as "tool.ex_"
    std::string installed;     // the installed file's bytes
    // Set only after the bytes, the write time and any second name, since a read-only file would
    // refuse those steps.
    DWORD installedAttributes;
    bool secondName;           // the installed file has another name too
    // The installed file's write time is still kLongAgo after the run, so it was not written anew.
    bool staysAsItIs;
    std::string afterwards;    // the installed file's bytes after the run
    // How many copy errors the engine reports; each one is answered with skip.
    int copyErrors;            // questions of the version-checked copy
};

// Lets googletest print a case by its name rather than its byte strings.
void PrintTo(const InstalledCopyCase& c, std::ostream* out)
{
    *out << c.name;
}

class InstalledCopy : public testing::TestWithParam<InstalledCopyCase> {};

// Only a plain file that holds exactly the bytes the copy would write
// (expanded, where the medium's file is compressed) stays; every other
// file goes through the version check and is written anew. Either way the
// entry counts as installed, and as found there before.
TEST_P(InstalledCopy, StaysOnlyWhereItIsTheMediumsFileByteForByte)
{
    const InstalledCopyCase& c = GetParam();
    CopyMedium medium;
    test::CopyInto(c.source, medium.Source("tool.ex_"));
    const std::string target = medium.Destination("tool.exe");
    // Written and backdated before the run, so that any rewrite, even with equal bytes, shows as a
    // newer write time.
    test::WriteFileBytes(target, c.installed);
    ASSERT_TRUE(test::SetLastWriteTime(target, test::kLongAgo));
    const std::string other = medium.Destination("other name.exe");
    if (c.secondName) {
        ASSERT_TRUE(CreateHardLinkA(other.c_str(), target.c_str(), nullptr));
    }
    // The attributes come last, because setting read-only first would make the writes and the link
    // fail.
    SetFileAttributesA(target.c_str(), c.installedAttributes);
    FileEntry entry = medium.Entry("Tool,1-1:tool.ex_,1:tool.exe");
    ProgressRecorder progress;
    // Only the read-only case draws a copy error; skipping it keeps the run going, so Install is
    // expected to return true in every case.
    progress.AnswerQuestions(ProgressEvent::kCopyError, {CopyAnswer::kSkip});
    RestartReplacements replacements;

    EXPECT_TRUE(Install(entry, medium, progress, replacements));
    // Cleared before the checks so that reading the file back is not hampered by the read-only or
    // hidden state of the case.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(test::LastWriteTimeIs(target, test::kLongAgo), c.staysAsItIs);
    // Compared as a boolean so that a failure does not print the program's bytes.
    EXPECT_TRUE(test::ReadFileBytes(target) == c.afterwards);
    // foundBefore holds for every case: the file was there whether it stayed or was replaced.
    EXPECT_TRUE(entry.foundBefore);
    // A file the version-checked copy refuses and the answer skips is not
    // installed by this entry.
    EXPECT_EQ(entry.installedFolder.IsEmpty(), c.copyErrors > 0);
    // A file that stays keeps both names (two links); a rewritten target is a new file with one
    // name, and the other name keeps the old bytes.
    if (c.secondName) {
        EXPECT_EQ(NamesOf(target), c.staysAsItIs ? 2u : 1u);
        EXPECT_TRUE(test::ReadFileBytes(other) == c.installed) << "the other name's file was changed";
    }
    // None of these cases registers a restart replacement or asks a version question, because the
    // installed file is never newer than the medium's.
    EXPECT_EQ(replacements.registered, 0u);
    EXPECT_EQ(progress.CountOf(ProgressEvent::kVersionConflict), 0);
    EXPECT_EQ(progress.CountOf(ProgressEvent::kCopyError), c.copyErrors);
}

// Built at run time because fixture paths and bytes are read from disk. lastByteOther flips the
// low bit of the last byte, so a last byte 0x0A becomes 0x0B: the length is the same and only that
// byte differs. substr needs the fixture text to be nonempty.
std::vector<InstalledCopyCase> InstalledCopyCases()
{
    const std::string packed = test::FixturePath("packed.txt_");
    const std::string text = test::ReadFixture("packed.txt");
    std::string lastByteOther = text;
    lastByteOther.back() = static_cast<char>(lastByteOther.back() ^ 1);
    const std::string program = test::ProgramPath("version_two");
    const std::string versionTwo = VersionTwo();
    // Only the first two cases are plain files that hold the very bytes the copy writes. A
    // still-compressed file, a second name, a hidden file or a one-byte difference in content or
    // length each make the file go through the version check and be rewritten.
    return {
        {"CompressedSourceSameBytes", packed, text, FILE_ATTRIBUTE_NORMAL, false, true, text, 0},
        {"PlainSourceSameBytes", program, versionTwo, FILE_ATTRIBUTE_NORMAL, false, true, versionTwo, 0},
        {"LastByteDiffers", packed, lastByteOther, FILE_ATTRIBUTE_NORMAL, false, false, text, 0},
        {"OneByteLonger", packed, text + "x", FILE_ATTRIBUTE_NORMAL, false, false, text, 0},
        {"OneByteShorter", packed, text.substr(0, text.size() - 1), FILE_ATTRIBUTE_NORMAL, false, false, text, 0},
        {"InstalledStillCompressed", packed, test::ReadFileBytes(packed), FILE_ATTRIBUTE_NORMAL, false, false, text,
         0},
        {"SameBytesUnderASecondName", packed, text, FILE_ATTRIBUTE_NORMAL, true, false, text, 0},
        {"SameBytesHidden", packed, text, FILE_ATTRIBUTE_HIDDEN, false, false, text, 0},
        // The version-checked copy refuses it (and the answer skips it):
        // left as it was, but not because it was found the same.
        {"SameBytesReadOnly", packed, text, FILE_ATTRIBUTE_READONLY, false, true, text, 1},
    };
}

// Each case's name becomes its test name, for example Cases/InstalledCopy.SameBytesHidden.
INSTANTIATE_TEST_SUITE_P(Cases, InstalledCopy, testing::ValuesIn(InstalledCopyCases()),
                         [](const testing::TestParamInfo<InstalledCopyCase>& info) {
                             return std::string(info.param.name);
                         });

// The pending renames are restored afterwards, so that no later start of
// the test prefix carries them out.
class RestartReplacement : public testing::Test {
protected:
    // Declared before medium_, so the registry value is saved before any copy and put back after
    // the medium is gone, in the reverse order of destruction.
    test::ScopedRegistryValue pendingRenames_{HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                                              "PendingFileRenameOperations"};
    CopyMedium medium_;

    // The scratch files beside the target that are listed as replacing it.
    std::vector<std::string> ScratchFilesReplacing(const std::string& target)
    {
        // The pending renames are a multi-string: texts separated by NUL bytes. Each rename takes
        // two texts, first the source and then the target, with an empty text where a file is only
        // deleted.
        std::string renames = test::PendingRenames();
        std::vector<std::string> texts;
        // The loop splits the texts at NUL bytes; a text with no NUL after it runs to the end. A
        // final double NUL adds an empty text, which the pairing below ignores.
        for (size_t at = 0; at < renames.size();) {
            size_t end = renames.find('\0', at);
            if (end == std::string::npos)
                end = renames.size();
            texts.push_back(renames.substr(at, end - at));
            at = end + 1;
        }
        std::vector<std::string> scratch;
        // Takes texts two at a time from the start, so the pairs line up only while each rename
        // adds exactly two texts.
        for (size_t i = 0; i + 1 < texts.size(); i += 2) {
            if (texts[i + 1] == "!\\??\\" + target && texts[i].rfind("\\??\\", 0) == 0)
                scratch.push_back(texts[i].substr(4));
        }
        return scratch;
    }
};

// The final 5 in the entry is the copy mode. The target keeps "old text" until the restart, yet
// the entry already counts as installed, and the expanded text waits in a scratch file named with
// "ST~" in the destination folder.
TEST_F(RestartReplacement, CopyModeFiveReplacesAnUnusedFileAtTheNextRestart)
{
    test::CopyInto(test::FixturePath("packed.txt_"), medium_.Source("PACKED.TX_"));
    test::WriteFileBytes(medium_.Destination("Readme.txt"), "old text");
    FileEntry entry = medium_.Entry("Read me,1-1:PACKED.TX_,1:Readme.txt,N,Y,5");
    ProgressRecorder progress;
    RestartReplacements replacements;
    EXPECT_TRUE(Install(entry, medium_, progress, replacements));
    EXPECT_EQ(progress.Events(), kBeginEnd);
    EXPECT_EQ(replacements.registered, 1u);
    EXPECT_TRUE(replacements.Pending());
    EXPECT_EQ(entry.installedFolder, medium_.DestinationFolder().path);
    EXPECT_EQ(test::ReadFileBytes(medium_.Destination("Readme.txt")), "old text");
    std::vector<std::string> scratch = ScratchFilesReplacing(medium_.Destination("Readme.txt"));
    ASSERT_EQ(scratch.size(), 1u) << "no pending replacement of the target";
    EXPECT_EQ(test::ReadFileBytes(scratch[0]), test::ReadFixture("packed.txt"));
    EXPECT_EQ(scratch[0].find(medium_.Destination("ST~")), 0u);
}

// Copy mode 5 installs through the restart even where no file of that name
// is there: the target stays absent until the next start of Windows.
TEST_F(RestartReplacement, CopyModeFiveReplacesEvenANewFileAtTheNextRestart)
{
    // The only file in the destination is the scratch file, so nothing was written at the target's
    // name.
    test::CopyInto(test::FixturePath("packed.txt_"), medium_.Source("PACKED.TX_"));
    FileEntry entry = medium_.Entry("Read me,1-1:PACKED.TX_,1:Readme.txt,N,Y,5");
    ProgressRecorder progress;
    RestartReplacements replacements;
    EXPECT_TRUE(Install(entry, medium_, progress, replacements));
    EXPECT_EQ(progress.Events(), kBeginEnd);
    EXPECT_EQ(replacements.registered, 1u);
    EXPECT_EQ(entry.installedFolder, medium_.DestinationFolder().path);
    EXPECT_FALSE(test::FileExistsAt(medium_.Destination("Readme.txt")));
    std::vector<std::string> scratch = ScratchFilesReplacing(medium_.Destination("Readme.txt"));
    ASSERT_EQ(scratch.size(), 1u) << "no pending replacement of the target";
    EXPECT_EQ(test::ReadFileBytes(scratch[0]), test::ReadFixture("packed.txt"));
    EXPECT_EQ(scratch[0].find(medium_.Destination("ST~")), 0u);
    EXPECT_EQ(test::CountFiles(medium_.Destination("*")), 1);
}

// Copy mode 5 goes through the restart even where the installed file holds
// the very bytes of the medium's: such a file (a driver) is never written
// while the system runs.
TEST_F(RestartReplacement, CopyModeFiveReplacesEvenAFileOfTheSameBytesAtTheNextRestart)
{
    // Even bytes equal to the medium's expanded file do not make copy mode 5 skip the restart.
    test::CopyInto(test::FixturePath("packed.txt_"), medium_.Source("PACKED.TX_"));
    test::WriteFileBytes(medium_.Destination("Readme.txt"), test::ReadFixture("packed.txt"));
    FileEntry entry = medium_.Entry("Read me,1-1:PACKED.TX_,1:Readme.txt,N,Y,5");
    ProgressRecorder progress;
    RestartReplacements replacements;
    EXPECT_TRUE(Install(entry, medium_, progress, replacements));
    EXPECT_EQ(replacements.registered, 1u);
    std::vector<std::string> scratch = ScratchFilesReplacing(medium_.Destination("Readme.txt"));
    ASSERT_EQ(scratch.size(), 1u) << "no pending replacement of the target";
    EXPECT_EQ(test::ReadFileBytes(scratch[0]), test::ReadFixture("packed.txt"));
}

// A program holds the older file open without sharing: the newer one can
// only arrive at the next restart, on 32-bit and on 64-bit systems alike.
class FileInUse : public RestartReplacement, public testing::WithParamInterface<WORD> {};

TEST_P(FileInUse, IsReplacedAtTheNextRestart)
{
    // The parameter is the architecture from the instantiation below, 0 or 9; both must end in the
    // same restart replacement.
    medium_.SetNativeArchitecture(GetParam());
    test::CopyInto(test::FixturePath("version_two.exe_"), medium_.Source("TOOL.EX_"));
    test::CopyInto(test::ProgramPath("version_one"), medium_.Destination("tool.exe"));
    // The helper program holds the target open and then creates the "held" marker file. Waiting up
    // to 10000 ms for the marker makes sure the file is held before the install starts.
    test::ChildProcess holder("\"" + test::ProgramPath("hold_file") + "\" \"" + medium_.Destination("tool.exe") +
                                "\" \"" + medium_.Destination("held") + "\"");
    ASSERT_TRUE(test::WaitForFile(medium_.Destination("held"), 10000));
    FileEntry entry = medium_.Entry("Tool,1-1:TOOL.EX_,1:tool.exe");
    ProgressRecorder progress;
    RestartReplacements replacements;
    // Only a fallback: the begin/end check below shows that the file in use goes to the restart
    // without any copy error being asked.
    progress.AnswerQuestions(ProgressEvent::kCopyError, {CopyAnswer::kSkip});
    EXPECT_TRUE(Install(entry, medium_, progress, replacements));
    EXPECT_EQ(progress.Events(), kBeginEnd);
    EXPECT_EQ(replacements.registered, 1u);
    EXPECT_TRUE(replacements.Pending());
    std::vector<std::string> scratch = ScratchFilesReplacing(medium_.Destination("tool.exe"));
    ASSERT_EQ(scratch.size(), 1u);
    EXPECT_EQ(test::ReadFileBytes(scratch[0]), VersionTwo());
    // No stray compressed-name file beside the target.
    EXPECT_FALSE(test::FileExistsAt(medium_.Destination("tool.ex_")));
}

INSTANTIATE_TEST_SUITE_P(Architectures, FileInUse, testing::Values(WORD{0}, WORD{9}));

// A read-only target refuses the copy with VIF_WRITEPROT. The queued answers are consumed in
// order, one per question, and the installed file, no scratch copy and no installed folder are
// checked for every sequence.
TEST(CopyError, WriteProtectedFileAsksAndTheAnswerDecides)
{
    // The queued answers, whether Install returns true, and how many copy errors are expected.
    struct Case {
        const char* name;
        std::vector<CopyAnswer> answers;
        bool continues;
        int questions;
    };
    // Retry forces the installation, which the protection still refuses;
    // the second answer then decides (none: the file stops).
    const Case cases[] = {{"ignore", {CopyAnswer::kSkip}, true, 1},
                          {"abort", {CopyAnswer::kStop}, false, 1},
                          {"retry, ignore", {CopyAnswer::kInstallAnyway, CopyAnswer::kSkip}, true, 2},
                          {"retry, no answer", {CopyAnswer::kInstallAnyway}, false, 2}};
    // Each case gets a fresh medium, so the answers and files of one case do not carry over to the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyMedium medium;
        test::CopyInto(test::ProgramPath("version_two"), medium.Source("tool.exe"));
        test::CopyInto(test::ProgramPath("version_one"), medium.Destination("tool.exe"));
        SetFileAttributesA(medium.Destination("tool.exe").c_str(), FILE_ATTRIBUTE_READONLY);
        FileEntry entry = medium.Entry("Tool,1-1:tool.exe,1:tool.exe");
        ProgressRecorder progress;
        RestartReplacements replacements;
        progress.AnswerQuestions(ProgressEvent::kCopyError, c.answers);
        EXPECT_EQ(Install(entry, medium, progress, replacements), c.continues);
        EXPECT_EQ(progress.CountOf(ProgressEvent::kCopyError), c.questions);
        for (const test::ProgressCall& call : progress.Calls()) {
            if (call.event == ProgressEvent::kCopyError) {
                EXPECT_EQ(call.flags, static_cast<uint32_t>(VIF_WRITEPROT));
            }
        }
        // Whatever the answers, the protected file keeps version_one, the entry is not installed,
        // and no scratch copy stays beside it.
        EXPECT_EQ(test::ReadFileBytes(medium.Destination("tool.exe")), VersionOne());
        EXPECT_TRUE(entry.installedFolder.IsEmpty());
        EXPECT_EQ(test::CountFiles(medium.Destination("*")), 1);
        // The read-only flag is cleared before the next case.
        SetFileAttributesA(medium.Destination("tool.exe").c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// On a 64-bit system (architecture 9), the same read-only target asks no question; the copy is
// queued as a single restart replacement.
TEST_F(RestartReplacement, OnSixtyFourBitSystemsACopyErrorBecomesARestartReplacement)
{
    medium_.SetNativeArchitecture(9);
    test::CopyInto(test::ProgramPath("version_two"), medium_.Source("tool.exe"));
    test::CopyInto(test::ProgramPath("version_one"), medium_.Destination("tool.exe"));
    SetFileAttributesA(medium_.Destination("tool.exe").c_str(), FILE_ATTRIBUTE_READONLY);
    FileEntry entry = medium_.Entry("Tool,1-1:tool.exe,1:tool.exe");
    ProgressRecorder progress;
    RestartReplacements replacements;
    EXPECT_TRUE(Install(entry, medium_, progress, replacements));
    EXPECT_EQ(progress.CountOf(ProgressEvent::kCopyError), 0);
    EXPECT_EQ(ScratchFilesReplacing(medium_.Destination("tool.exe")).size(), 1u);
    SetFileAttributesA(medium_.Destination("tool.exe").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Skip keeps version_one; a zero-length source still meets the version check against the installed
// file.
TEST(FileInstall, ZeroLengthSourceGoesThroughTheVersionCheck)
{
    CopyMedium medium;
    test::WriteFileBytes(medium.Source("empty.dat"), "");
    test::CopyInto(test::ProgramPath("version_one"), medium.Destination("tool.exe"));
    FileEntry entry = medium.Entry("Empty,1-1:empty.dat,1:tool.exe");
    ProgressRecorder progress;
    RestartReplacements replacements;
    progress.AnswerQuestions(ProgressEvent::kVersionConflict, {CopyAnswer::kSkip});
    EXPECT_TRUE(Install(entry, medium, progress, replacements));
    // A plain copy would have emptied the file without a question.
    EXPECT_EQ(progress.CountOf(ProgressEvent::kVersionConflict), 1);
    EXPECT_EQ(test::ReadFileBytes(medium.Destination("tool.exe")), VersionOne());
}

// With no file at the target, the empty source arrives as an empty file.
TEST(FileInstall, ZeroLengthSourceWithoutTargetIsCheckedToo)
{
    CopyMedium medium;
    test::WriteFileBytes(medium.Source("empty.dat"), "");
    FileEntry entry = medium.Entry("Empty,1-1:empty.dat,1:empty.dat");
    ProgressRecorder progress;
    RestartReplacements replacements;
    EXPECT_TRUE(Install(entry, medium, progress, replacements));
    EXPECT_TRUE(test::FileExistsAt(medium.Destination("empty.dat")));
    EXPECT_EQ(test::ReadFileBytes(medium.Destination("empty.dat")), "");
}

// No file is put on the medium, so the engine asks for the disk. An empty answer gives up; call 1
// follows the begin at call 0 and carries the disk's label as the medium's disk list names it.
TEST(FileInstall, MissingSourceAsksForTheDiskByItsLabel)
{
    CopyMedium medium;
    FileEntry entry = medium.Entry("Tool,1-1:tool.exe,1:tool.exe");
    ProgressRecorder progress;
    RestartReplacements replacements;
    progress.AnswerDisks({""});  // gives up
    EXPECT_FALSE(Install(entry, medium, progress, replacements));
    ASSERT_EQ(progress.CountOf(ProgressEvent::kDiskPrompt), 1);
    EXPECT_EQ(progress.Calls()[1].text, "Driver Disk 1");
    EXPECT_FALSE(test::FileExistsAt(medium.Destination("tool.exe")));
}

// The run's sources, as the tree moves them: the medium's source folder.
class MediumSources final : public SourceFolders {
public:
    // Holds the medium's source folder entry by reference, so it must not outlive the medium.
    explicit MediumSources(DirectoryEntry& source) : source_(source) {}
    // Records each folder and repoints the source entry at it, so the engine's next search for the
    // file looks there.
    void MoveTo(const Text& folder) override
    {
        moves.push_back(folder.c_str());
        source_.path = folder;
    }
    std::vector<std::string> moves;

private:
    DirectoryEntry& source_;
};

// The folder the disk prompt gives moves the sources; the entry then finds
// its file there.
TEST(FileInstall, MissingSourceIsLookedForAgainInTheNewSourceFolder)
{
    // The file is only in disk2; answering the prompt with disk2's path moves the sources there
    // once, and the file is then found and expanded.
    CopyMedium medium;
    test::ScratchFolder disk2("disk2");
    test::CopyInto(test::FixturePath("packed.txt_"), disk2 / "PACKED.TX_");
    FileEntry entry = medium.Entry("Read me,1-1:PACKED.TX_,1:Readme.txt");
    MediumSources sources(medium.SourceFolder());
    ProgressRecorder progress;
    RestartReplacements replacements;
    progress.AnswerDisks({disk2.Path()});
    EXPECT_TRUE(Install(entry, medium, progress, replacements, &sources));
    EXPECT_EQ(progress.CountOf(ProgressEvent::kDiskPrompt), 1);
    EXPECT_EQ(sources.moves, std::vector<std::string>{disk2.Path()});
    EXPECT_EQ(test::ReadFileBytes(medium.Destination("Readme.txt")), test::ReadFixture("packed.txt"));
}

// Refusing at the begin event stops the entry before any copy; the end event is still reported and
// Install returns false.
TEST(FileInstall, CancelAtTheStartCopiesNothing)
{
    CopyMedium medium;
    test::CopyInto(test::ProgramPath("version_one"), medium.Source("tool.exe"));
    FileEntry entry = medium.Entry("Tool,1-1:tool.exe,1:tool.exe");
    ProgressRecorder progress;
    RestartReplacements replacements;
    progress.AnswerFiles(ProgressEvent::kCopyBegins, {false});
    progress.AnswerFiles(ProgressEvent::kCopyEnds, {false});
    EXPECT_FALSE(Install(entry, medium, progress, replacements));
    EXPECT_EQ(progress.Events(), kBeginEnd);
    EXPECT_FALSE(test::FileExistsAt(medium.Destination("tool.exe")));
}

// Refusing at the end event comes after the write, so the file stays, but Install returns false
// and stops the run.
TEST(FileInstall, CancelAfterTheFileStopsTheRun)
{
    CopyMedium medium;
    test::CopyInto(test::ProgramPath("version_one"), medium.Source("tool.exe"));
    FileEntry entry = medium.Entry("Tool,1-1:tool.exe,1:tool.exe");
    ProgressRecorder progress;
    RestartReplacements replacements;
    progress.AnswerFiles(ProgressEvent::kCopyEnds, {false});
    EXPECT_FALSE(Install(entry, medium, progress, replacements));
    EXPECT_TRUE(test::FileExistsAt(medium.Destination("tool.exe")));
}

// An empty destination path makes the engine write into the process's current folder, set here by
// WorkingFolder.
TEST(FileInstall, EmptyDestinationPathMeansTheCurrentFolder)
{
    CopyMedium medium;
    test::ScratchFolder current("current");
    test::CopyInto(test::FixturePath("packed.txt_"), medium.Source("PACKED.TX_"));
    FileEntry entry = medium.Entry("Read me,1-1:PACKED.TX_,1:Readme.txt");
    medium.DestinationFolder().path = Text();  // a "0" directory text
    {
        // The run's working folder, as the install work sets it.
        WorkingFolder working(current.Path());
        ProgressRecorder progress;
        RestartReplacements replacements;
        EXPECT_TRUE(Install(entry, medium, progress, replacements));
    }
    EXPECT_EQ(test::ReadFileBytes(current / "Readme.txt"), test::ReadFixture("packed.txt"));
}

// Case 0 clears the source and case 1 clears the destination. Either way the engine fails after
// the begin event, reports no end, and writes nothing.
TEST(FileInstall, UnboundEntryFailsWithoutCopying)
{
    CopyMedium medium;
    test::CopyInto(test::ProgramPath("version_one"), medium.Source("tool.exe"));
    for (int which = 0; which < 2; ++which) {
        FileEntry entry = medium.Entry("Tool,1-1:tool.exe,1:tool.exe");
        (which == 0 ? entry.source : entry.destination) = nullptr;
        ProgressRecorder progress;
        RestartReplacements replacements;
        EXPECT_FALSE(Install(entry, medium, progress, replacements));
        EXPECT_EQ(progress.Events(), std::vector<ProgressEvent>{ProgressEvent::kCopyBegins});
    }
    EXPECT_FALSE(test::FileExistsAt(medium.Destination("tool.exe")));
}

}  // namespace
