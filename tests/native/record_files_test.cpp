// Which files an uninstall record's registration may touch, and the
// language a record was written in.
#include <gtest/gtest.h>

#include "script/app_section.h"
#include "script/record_files.h"

using namespace quorvex;

namespace {

// RecordFilePath puts a name that has no folder part into the Windows folder given as its second
// argument, so "ST~1A.TMP" with "C:\WINDOWS" becomes "C:\WINDOWS\ST~1A.TMP"; a name that already
// has a drive and folder is returned unchanged.
TEST(RecordFilePath, BareNamesLieInTheWindowsFolder)
{
    EXPECT_EQ(RecordFilePath("ST~1A.TMP", "C:\\WINDOWS").str(), "C:\\WINDOWS\\ST~1A.TMP");
    EXPECT_EQ(RecordFilePath("C:\\Pen\\ST~1A.TMP", "C:\\WINDOWS").str(), "C:\\Pen\\ST~1A.TMP");
}

// One row of the table: a record path, the record folder it is tested against, and whether
// IsOwnRecordFile must accept it.
struct OwnRecordCase {
    const char* path;
    const char* folder;
    bool own;
};

class OwnRecordTable : public testing::TestWithParam<OwnRecordCase> {};

TEST_P(OwnRecordTable, OnlyRecordNamesDirectlyInTheRecordFolder)
{
    EXPECT_EQ(IsOwnRecordFile(GetParam().path, GetParam().folder), GetParam().own)
        << GetParam().path << " in " << GetParam().folder;
}

// Accepted: an "ST~" name directly in the folder, compared without regard to case, whether or not
// the folder ends in a backslash, and also at a drive root. Refused: a subfolder, another folder,
// any ".." segment, a forward slash in the name, a ":stream" suffix, names outside the record
// pattern such as readme.txt or a bare "ST~", and any path when the folder is empty.
INSTANTIATE_TEST_SUITE_P(
    Paths, OwnRecordTable,
    testing::Values(OwnRecordCase{"C:\\Pen\\ST~1A.TMP", "C:\\Pen", true},
                    OwnRecordCase{"c:\\pen\\st~1a.tmp", "C:\\Pen\\", true},
                    OwnRecordCase{"C:\\ST~1A.TMP", "C:\\", true},
                    OwnRecordCase{"C:\\Pen\\Sub\\ST~1A.TMP", "C:\\Pen", false},
                    OwnRecordCase{"C:\\Other\\ST~1A.TMP", "C:\\Pen", false},
                    OwnRecordCase{"C:\\Pen\\..\\Windows\\ST~1A.TMP", "C:\\Pen", false},
                    OwnRecordCase{"C:\\Pen\\ST~/..\\..\\boot.ini", "C:\\Pen", false},
                    OwnRecordCase{"C:\\Pen\\ST~1A.TMP:stream", "C:\\Pen", false},
                    OwnRecordCase{"C:\\Pen\\readme.txt", "C:\\Pen", false},
                    OwnRecordCase{"C:\\Pen\\ST~", "C:\\Pen", false},
                    OwnRecordCase{"ST~1A.TMP", "", false}));

// One row: the record text, whether a language suffix must be found, and the suffix expected when
// it is.
struct SuffixCase {
    const char* text;
    bool found;
    const char* suffix;
};

class RecordSuffixTable : public testing::TestWithParam<SuffixCase> {};

TEST_P(RecordSuffixTable, TheFirstHeaderNamesIt)
{
    // Seeded with "unchanged" so that each row can check that a failed search leaves the
    // out-parameter as it was.
    Text suffix("unchanged");
    EXPECT_EQ(RecordLanguageSuffix(GetParam().text, suffix), GetParam().found) << GetParam().text;
    EXPECT_EQ(suffix.str(), GetParam().found ? GetParam().suffix : "unchanged");
}

// Only the first section header decides. [App.xxx], with blanks and case ignored, gives ".xxx"; a
// plain [App] gives "" and still counts as found; comment and blank lines before it are skipped.
// False when the first header has another name (SetupApps, Application, End), when the suffix has
// two letters, or when the text is empty, even if an [App] header follows later.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordSuffixTable,
    testing::Values(SuffixCase{"[App.deu]\r\nCaption=x\r\n[SetupApps.deu]\r\n", true, ".deu"},
                    SuffixCase{"; written by Setup\r\n\r\n[ APP.enu ]\r\n", true, ".enu"},
                    SuffixCase{"[App]\r\n[SetupApps]\r\n", true, ""},
                    SuffixCase{"[SetupApps.enu]\r\n[App.enu]\r\n", false, ""},
                    SuffixCase{"[Application.enu]\r\n", false, ""},
                    SuffixCase{"[App.de]\r\n", false, ""},
                    SuffixCase{"", false, ""},
                    SuffixCase{"[End]\r\n[App.enu]\r\n", false, ""}));

// What a slot's digest says of its record file: a slot without a digest
// is read as before; with one, only the very same digest lets the record
// be read, and a record that is gone is neither read nor refused.
TEST(JudgeRecord, OnlyTheSameDigestIsOurs)
{
    // A lower-case digest, the same digits in upper case, and a different digest; only exact
    // equality of the text counts, so the upper-case copy is judged changed.
    const Text digest("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const Text upper("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    const Text other("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const Text empty;
    const RecordReading read = RecordReading::kRead;
    // Each row: the stored digest (null when the slot keeps none), how reading the record went,
    // the digest of what was read, the expected judgement and its refused and loadable flags. An
    // empty stored digest never matches, not even against an empty one.
    const struct {
        const char* name;
        const Text* stored;
        RecordReading reading;
        const Text& actual;
        RecordTrust trust;
        bool refused;
        bool loaded;
    } cases[] = {
        {"no digest kept, file read", nullptr, read, digest, RecordTrust::kNoDigest, false, true},
        {"no digest kept, file gone", nullptr, RecordReading::kMissing, empty, RecordTrust::kNoDigest, false, true},
        {"no digest kept, file unreadable", nullptr, RecordReading::kFailed, empty, RecordTrust::kNoDigest, false,
         true},
        {"same digest", &digest, read, digest, RecordTrust::kOurs, false, true},
        {"other bytes", &digest, read, other, RecordTrust::kChanged, true, false},
        {"digest in another case", &upper, read, digest, RecordTrust::kChanged, true, false},
        {"empty digest value", &empty, read, digest, RecordTrust::kChanged, true, false},
        {"empty against empty", &empty, read, empty, RecordTrust::kChanged, true, false},
        {"file gone", &digest, RecordReading::kMissing, empty, RecordTrust::kMissing, false, false},
        {"file unreadable", &digest, RecordReading::kFailed, empty, RecordTrust::kUnreadable, true, false},
    };
    // RecordRefused and RecordLoadable are applied to the computed judgement, not the expected
    // one, so a wrong judgement fails all three checks. A missing record with a stored digest is
    // neither refused nor loaded, while an unreadable one is refused.
    for (const auto& c : cases) {
        const RecordTrust trust = JudgeRecord(c.stored, c.reading, c.actual);
        EXPECT_EQ(trust, c.trust) << c.name;
        EXPECT_EQ(RecordRefused(trust), c.refused) << c.name;
        EXPECT_EQ(RecordLoadable(trust), c.loaded) << c.name;
    }
}

}  // namespace
