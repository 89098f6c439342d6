// Which files an uninstall record's registration may touch, and the
// language a record was written in.
#include <gtest/gtest.h>

#include "script/app_section.h"
#include "script/record_files.h"

using namespace quorvex;

namespace {

TEST(RecordFilePath, BareNamesLieInTheWindowsFolder)
{
    EXPECT_EQ(RecordFilePath("ST~1A.TMP", "C:\\WINDOWS").str(), "C:\\WINDOWS\\ST~1A.TMP");
    EXPECT_EQ(RecordFilePath("C:\\Pen\\ST~1A.TMP", "C:\\WINDOWS").str(), "C:\\Pen\\ST~1A.TMP");
}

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

struct SuffixCase {
    const char* text;
    bool found;
    const char* suffix;
};

class RecordSuffixTable : public testing::TestWithParam<SuffixCase> {};

TEST_P(RecordSuffixTable, TheFirstHeaderNamesIt)
{
    Text suffix("unchanged");
    EXPECT_EQ(RecordLanguageSuffix(GetParam().text, suffix), GetParam().found) << GetParam().text;
    EXPECT_EQ(suffix.str(), GetParam().found ? GetParam().suffix : "unchanged");
}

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

}  // namespace
