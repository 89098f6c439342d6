/*
 * Tests the checks that decide from raw replies whether a tablet is present. The replies are a
 * device ID string, a Wintab record, a one-byte status reply and an identification reply. Each
 * check is a free function taking a pointer and length, or a single byte, and returns a bool. The
 * cases cover spelling, length limits and null input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/tablet_replies.h"

using namespace quorvex;

namespace {

struct IdCase {
    const char* id;
    bool tablet;
};

TEST(TabletReplies, DeviceIdsNameTheTabletOnlyWithTheVendorTextAsWritten)
{
    // The vendor and product tokens must both appear, in upper case exactly as written. A mere
    // "VID_7E2B&PID" is enough, but a different vendor, a missing PID, an empty string or null all
    // give false.
    const std::vector<IdCase> cases = {
        {"USB\\VID_7E2B&PID_0010\\6&1A2B", true},
        {"HID\\VID_7E2B&PID_0010&MI_00\\7&1", true},
        {"USB\\vid_7e2b&pid_0010\\6&1A2B", false},  // lower case: not the system's spelling
        {"USB\\VID_7E2B&Pid_0010", false},
        {"USB\\VID_7E2C&PID_0010", false},
        {"USB\\VID_7E2B", false},
        {"VID_7E2B&PID", true},
        {"", false},
        {nullptr, false},
    };
    for (const IdCase& c : cases)
        EXPECT_EQ(IsTabletDeviceId(c.id), c.tablet) << (c.id ? c.id : "(null)");
}

struct RecordCase {
    const char* name;
    unsigned char b20, b21, b22, b23;
    bool tablet;
};

TEST(TabletReplies, WintabRecordNeedsTheWordAndBothBytes)
{
    const std::vector<RecordCase> cases = {
        {"all set", 1, 0, 1, 1, true},
        {"word in its high byte only", 0, 2, 3, 4, true},
        {"word zero", 0, 0, 1, 1, false},
        {"byte 22 zero", 5, 0, 0, 1, false},
        {"byte 23 zero", 5, 0, 1, 0, false},
    };
    for (const RecordCase& c : cases) {
        // Filling with 0xEE makes bytes 20 to 23 the only ones that differ between cases. Bytes 20
        // and 21 form a word that is nonzero if either byte is, and bytes 22 and 23 must each be
        // nonzero; for example 0, 2, 3, 4 gives true.
        std::vector<unsigned char> record(kWintabRecordSize, 0xEE);
        record[20] = c.b20;
        record[21] = c.b21;
        record[22] = c.b22;
        record[23] = c.b23;
        EXPECT_EQ(WintabRecordShowsTablet(record.data(), record.size()), c.tablet) << c.name;
    }
    // A buffer shorter than the record shows nothing.
    std::vector<unsigned char> shortRecord(23, 1);
    // Every byte is 1, so only the short length can make the result false.
    EXPECT_FALSE(WintabRecordShowsTablet(shortRecord.data(), shortRecord.size()));
}

TEST(TabletReplies, StatusReplyWithAnyOfTheBits0x70RulesOutATablet)
{
    for (unsigned value = 0; value < 256; ++value) {
        // A value equals its own bits under 0x8F exactly when none of bits 0x70 is set. For
        // example, 0x8F is no objection but 0x10 rules the tablet out; all 256 values are checked.
        const bool expected = value == (value & 0x8F);
        EXPECT_EQ(StatusReplyRulesOutTablet(static_cast<unsigned char>(value)), !expected) << value;
    }
}

struct IdentificationCase {
    std::string reply;
    bool tablet;
};

TEST(TabletReplies, IdentificationComparesTheFirstEightReceivedBytesWithoutCase)
{
    // The first eight bytes must match "(Korvane" in any letter case. Fewer bytes, a shifted start
    // or an embedded NUL in place of a letter fail.
    const std::vector<IdentificationCase> cases = {
        {"(Korvane", true},
        {"(KORVANE Tablet 2.1", true},
        {"(korvanE", true},
        {"(Korvan", false},  // shorter than the signature
        {"Korvane(", false},
        {" (Korvane", false},
        {std::string("(Korv\0ne", 8), false},
        {"", false},
    };
    for (const IdentificationCase& c : cases) {
        auto bytes = reinterpret_cast<const unsigned char*>(c.reply.data());
        EXPECT_EQ(IdentificationShowsTablet(bytes, c.reply.size()), c.tablet) << c.reply;
    }
}

TEST(TabletReplies, IdentificationNeverLooksPastTheReceivedBytes)
{
    // The signature is in the buffer, but only five bytes of it came in.
    const unsigned char buffer[] = "(Korvane";
    // The same buffer passes only once the length covers all eight signature bytes.
    EXPECT_FALSE(IdentificationShowsTablet(buffer, 5));
    EXPECT_TRUE(IdentificationShowsTablet(buffer, 8));
}

}  // namespace
