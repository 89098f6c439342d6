/*
 * Checks CandidateScriptNames, which turns an architecture number and a version code into the
 * script file names to try, newest variant first. Architectures 9 and 6 give SetupX64 and SetupI64
 * names that end with .INF. Every other architecture shown gives SetupExt names that end with
 * .WNT. A code that matches a known variant starts the list at that variant, and the rows show
 * which codes instead give the full list or the last name alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/script_candidates.h"

using namespace quorvex;

namespace {

// Architecture number, version code, and the names expected in order.
struct CandidateCase {
    uint16_t architecture;
    unsigned versionCode;
    std::vector<std::string> names;
};

class CandidateTable : public testing::TestWithParam<CandidateCase> {};

TEST_P(CandidateTable, ListsTheVariantsNewestFirst)
{
    const CandidateCase& c = GetParam();
    std::vector<std::string> names;
    // The names are copied into strings so the whole list compares at once and a failure prints
    // all of it.
    for (const char* name : CandidateScriptNames(c.architecture, c.versionCode))
        names.push_back(name);
    EXPECT_EQ(names, c.names) << "architecture " << c.architecture << ", version " << c.versionCode;
}

// Full lists for codes that match no single variant. The x86 list begins at .W7 and has no .W95,
// .W98 or .WME names.
const std::vector<std::string> kX64Newest = {"SetupX64.W7", "SetupX64.WVT", "SetupX64.W23", "SetupX64.WXP",
                                             "SetupX64.INF"};
const std::vector<std::string> kI64Newest = {"SetupI64.W7", "SetupI64.WVT", "SetupI64.W23", "SetupI64.WXP",
                                             "SetupI64.INF"};
const std::vector<std::string> kX86Newest = {"SetupExt.W7",  "SetupExt.WVT", "SetupExt.2K3",
                                             "SetupExt.WXP", "SetupExt.W2K", "SetupExt.WNT"};
const std::vector<std::string> kNtOnly = {"SetupExt.WNT"};

// 501, 502 and 600 each start at their own variant and run down to .INF. 601 and above start at
// .W7, and so do the codes below 501 (0, 210 and 500).
INSTANTIATE_TEST_SUITE_P(
    X64, CandidateTable,
    testing::Values(CandidateCase{9, 501, {"SetupX64.WXP", "SetupX64.INF"}},
                    CandidateCase{9, 502, {"SetupX64.W23", "SetupX64.WXP", "SetupX64.INF"}},
                    CandidateCase{9, 600, {"SetupX64.WVT", "SetupX64.W23", "SetupX64.WXP", "SetupX64.INF"}},
                    CandidateCase{9, 601, kX64Newest}, CandidateCase{9, 602, kX64Newest},
                    CandidateCase{9, 1000, kX64Newest}, CandidateCase{9, 0, kX64Newest},
                    CandidateCase{9, 210, kX64Newest}, CandidateCase{9, 500, kX64Newest}));

// The same pattern with SetupI64 names; 0 and 400 also give the full list.
INSTANTIATE_TEST_SUITE_P(
    Itanium, CandidateTable,
    testing::Values(CandidateCase{6, 501, {"SetupI64.WXP", "SetupI64.INF"}},
                    CandidateCase{6, 502, {"SetupI64.W23", "SetupI64.WXP", "SetupI64.INF"}},
                    CandidateCase{6, 600, {"SetupI64.WVT", "SetupI64.W23", "SetupI64.WXP", "SetupI64.INF"}},
                    CandidateCase{6, 601, kI64Newest}, CandidateCase{6, 0, kI64Newest},
                    CandidateCase{6, 400, kI64Newest}));

// 200, 210 and 290 give their variant, the older ones, then .WNT. Any other code below 500 gives
// only .WNT. 500, 501, 502 and 600 start at their own variant and run down to .WNT. Other codes
// from 503 upward give the full list.
INSTANTIATE_TEST_SUITE_P(
    X86, CandidateTable,
    testing::Values(CandidateCase{0, 200, {"SetupExt.W95", "SetupExt.WNT"}},
                    CandidateCase{0, 210, {"SetupExt.W98", "SetupExt.W95", "SetupExt.WNT"}},
                    CandidateCase{0, 290, {"SetupExt.WME", "SetupExt.W98", "SetupExt.W95", "SetupExt.WNT"}},
                    CandidateCase{0, 201, kNtOnly}, CandidateCase{0, 250, kNtOnly}, CandidateCase{0, 299, kNtOnly},
                    CandidateCase{0, 0, kNtOnly}, CandidateCase{0, 199, kNtOnly}, CandidateCase{0, 300, kNtOnly},
                    CandidateCase{0, 400, kNtOnly}, CandidateCase{0, 499, kNtOnly},
                    CandidateCase{0, 500, {"SetupExt.W2K", "SetupExt.WNT"}},
                    CandidateCase{0, 501, {"SetupExt.WXP", "SetupExt.W2K", "SetupExt.WNT"}},
                    CandidateCase{0, 502, {"SetupExt.2K3", "SetupExt.WXP", "SetupExt.W2K", "SetupExt.WNT"}},
                    CandidateCase{0, 600,
                                  {"SetupExt.WVT", "SetupExt.2K3", "SetupExt.WXP", "SetupExt.W2K", "SetupExt.WNT"}},
                    CandidateCase{0, 503, kX86Newest}, CandidateCase{0, 599, kX86Newest},
                    CandidateCase{0, 601, kX86Newest}, CandidateCase{0, 602, kX86Newest},
                    CandidateCase{0, 1000, kX86Newest},
                    // Architectures other than the two 64-bit ones take the x86 names.
                    CandidateCase{5, 501, {"SetupExt.WXP", "SetupExt.W2K", "SetupExt.WNT"}},
                    CandidateCase{12, 601, kX86Newest}));

}  // namespace
