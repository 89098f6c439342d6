// The checker's own small rules, as data: name patterns as the Windows file
// search matches them, the closest known name of a misspelt one, and the
// JSON strings of 8-bit script text.

#include <gtest/gtest.h>

#include "checker/findings.h"
#include "checker/medium_files.h"
#include "checker/name_suggestion.h"

namespace {

TEST(QvcheckRules, PatternsMatchAsTheFileSearchDoes)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "README", true},          {"*", "a.b.c", true},          {"*.tx_", "Manual.TX_", true},
        {"*.tx_", "Manual.txt", false},   {"Kv?ab*.sys", "KvTab7.sys", true}, {"Kv?ab*.sys", "KvTb7.sys", false},
        {"*.sys", "KvTab7.sys.bak", false}, {"Read*", "readme.txt", true},   {"?", "ab", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qvcheck::MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(QvcheckRules, ClosestNameOnlyForLikelyMisspellings)
{
    std::vector<std::string_view> keys = {"DefInstall", "ConInsll", "SpaceNeeded", "RebootSystem"};
    EXPECT_EQ(qvcheck::ClosestName("ConInstall", keys), "ConInsll");
    EXPECT_EQ(qvcheck::ClosestName("spaceneed", keys), "SpaceNeeded");
    EXPECT_EQ(qvcheck::ClosestName("definstal", keys), "DefInstall");
    EXPECT_EQ(qvcheck::ClosestName("Colour", keys), "");
}

TEST(QvcheckRules, CompressedNameReplacesTheLastCharacter)
{
    EXPECT_EQ(qvcheck::CompressedName("Manual.txt"), "Manual.tx_");
    EXPECT_EQ(qvcheck::CompressedName("A"), "_");
}

TEST(QvcheckRules, JsonStringsEscapeQuotesControlsAndHighBytes)
{
    EXPECT_EQ(qvcheck::JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(qvcheck::JsonString("\t\x01"), "\"\\t\\u0001\"");
    EXPECT_EQ(qvcheck::JsonString("\xe9"), "\"\\u00e9\"");
}

TEST(QvcheckRules, ExpansionRefusesDataCutShort)
{
    // Header of the compression tool: magic, mode "A", missing letter, length 5.
    std::string header("SZDD\x88\xf0\x27\x33" "A_\x05\0\0\0", 14);
    std::string expanded;
    // One control byte of literals, then "Hello".
    EXPECT_TRUE(qvcheck::ExpandLz(header + "\xff" "Hello", expanded));
    EXPECT_EQ(expanded, "Hello");
    EXPECT_FALSE(qvcheck::ExpandLz(header + "\xff" "Hel", expanded));
    EXPECT_FALSE(qvcheck::IsLzCompressed("SZDD"));
}

}  // namespace
