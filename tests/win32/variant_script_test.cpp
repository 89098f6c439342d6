// Choosing the script variant under each Windows version Wine can report.
// Runs in the 64-bit test prefix and, from the test script, in a 32-bit one:
// the expected choices follow the prefix's processor architecture.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/startup.h"
#include "win32/support/copy_engine_support.h"
#include "win32/support/engine_probe_support.h"
#include "win32/support/support.h"

using namespace quorvex;

namespace {

const char* const kAllNames[] = {"SetupExt.W95", "SetupExt.W98", "SetupExt.WME", "SetupExt.W2K", "SetupExt.WXP",
                                 "SetupExt.2K3", "SetupExt.WVT", "SetupExt.W7",  "SetupExt.WNT", "SetupX64.WXP",
                                 "SetupX64.W23", "SetupX64.WVT", "SetupX64.W7",  "SetupX64.INF", "SetupI64.WXP",
                                 "SetupI64.W23", "SetupI64.WVT", "SetupI64.W7",  "SetupI64.INF"};

// A medium holding some of the candidates. Each file holds its own name,
// except the compressed ones, which expand to the text fixture.
struct Medium {
    const char* title;
    std::set<std::string> names;
    std::set<std::string> compressed;
    std::set<std::string> empty;
};

std::set<std::string> All()
{
    return std::set<std::string>(std::begin(kAllNames), std::end(kAllNames));
}

std::set<std::string> X86Only()
{
    std::set<std::string> names;
    for (const std::string& name : All()) {
        if (name.rfind("SetupExt.", 0) == 0)
            names.insert(name);
    }
    return names;
}

struct VersionRow {
    const char* wineVersion;
    // The file chosen per medium, "" for none (false), for x86 and for x64.
    std::vector<const char*> x86;
    std::vector<const char*> x64;
};

const Medium kMedia[] = {
    {"every candidate", All(), {}, {}},
    {"a few, W2K compressed",
     {"SetupExt.W95", "SetupExt.WNT", "SetupExt.W2K", "SetupExt.WVT", "SetupX64.WXP", "SetupX64.INF"},
     {"SetupExt.W2K"},
     {}},
    {"x86 only, W7 empty", X86Only(), {}, {"SetupExt.W7"}},
    {"x64 last resort and 2003", {"SetupX64.INF", "SetupX64.W23", "SetupExt.WNT"}, {}, {}},
};

// Wine's version names, the codes they give (95 200, 98 210, Me 290, NT 4.0
// 400, 2000 500, XP 501, 2003 502, Vista 600, 7 601, 10 602 for a program
// without a manifest) and the expected choice on each medium above.
const VersionRow kRows[] = {
    {"win95", {"SetupExt.W95", "SetupExt.W95", "SetupExt.W95", "SetupExt.WNT"},
     {"SetupX64.W7", "SetupX64.WXP", "", "SetupX64.W23"}},
    {"win98", {"SetupExt.W98", "SetupExt.W95", "SetupExt.W98", "SetupExt.WNT"},
     {"SetupX64.W7", "SetupX64.WXP", "", "SetupX64.W23"}},
    {"winme", {"SetupExt.WME", "SetupExt.W95", "SetupExt.WME", "SetupExt.WNT"},
     {"SetupX64.W7", "SetupX64.WXP", "", "SetupX64.W23"}},
    {"nt40", {"SetupExt.WNT", "SetupExt.WNT", "SetupExt.WNT", "SetupExt.WNT"},
     {"SetupX64.W7", "SetupX64.WXP", "", "SetupX64.W23"}},
    {"win2k", {"SetupExt.W2K", "SetupExt.W2K", "SetupExt.W2K", "SetupExt.WNT"},
     {"SetupX64.W7", "SetupX64.WXP", "", "SetupX64.W23"}},
    {"winxp", {"SetupExt.WXP", "SetupExt.W2K", "SetupExt.WXP", "SetupExt.WNT"},
     {"SetupX64.WXP", "SetupX64.WXP", "", "SetupX64.INF"}},
    {"win2003", {"SetupExt.2K3", "SetupExt.W2K", "SetupExt.2K3", "SetupExt.WNT"},
     {"SetupX64.W23", "SetupX64.WXP", "", "SetupX64.W23"}},
    {"vista", {"SetupExt.WVT", "SetupExt.WVT", "SetupExt.WVT", "SetupExt.WNT"},
     {"SetupX64.WVT", "SetupX64.WXP", "", "SetupX64.W23"}},
    {"win7", {"SetupExt.W7", "SetupExt.WVT", "", "SetupExt.WNT"},
     {"SetupX64.W7", "SetupX64.WXP", "", "SetupX64.W23"}},
    {"win10", {"SetupExt.W7", "SetupExt.WVT", "", "SetupExt.WNT"},
     {"SetupX64.W7", "SetupX64.WXP", "", "SetupX64.W23"}},
};

class VariantScript : public testing::TestWithParam<VersionRow> {};

TEST_P(VariantScript, ChoosesTheNewestCandidateOnEachMedium)
{
    const VersionRow& row = GetParam();
    WORD architecture = FindNativeArchitecture();
    ASSERT_TRUE(architecture == 0 || architecture == 9) << architecture;
    const std::vector<const char*>& expected = architecture == 9 ? row.x64 : row.x86;
    for (size_t m = 0; m < std::size(kMedia); ++m) {
        const Medium& medium = kMedia[m];
        test::ScratchFolder source("media");
        for (const std::string& name : medium.names) {
            if (medium.compressed.count(name))
                test::CopyInto(test::FixturePath("packed.txt_"), source / name);
            else
                test::WriteFileBytes(source / name, medium.empty.count(name) ? "" : name);
        }
        test::ScratchFolder target("variant");
        std::string destination = target / "ST~1.tmp";
        test::WriteFileBytes(destination, "left as the caller made it");
        // With a trailing backslash on every other medium: the same paths.
        // (A backslash before the closing quote is doubled, or it would
        // escape the quote.)
        std::string folder = source.Path() + (m % 2 ? "\\\\" : "");
        int code = test::RunEngineProbe(row.wineVersion, "variant \"" + destination + "\" \"" + folder + "\"");
        std::string chosen = expected[m];
        SCOPED_TRACE(std::string(row.wineVersion) + " on the medium with " + medium.title);
        if (chosen.empty()) {
            EXPECT_EQ(code, 1);
            continue;
        }
        EXPECT_EQ(code, 0);
        std::string content = test::ReadFileBytes(destination);
        if (medium.compressed.count(chosen))
            EXPECT_EQ(content, test::ReadFixture("packed.txt")) << "expected " << chosen << " expanded";
        else
            EXPECT_EQ(content, chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowsVersions, VariantScript, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<VersionRow>& info) {
                             return std::string(info.param.wineVersion);
                         });

}  // namespace
