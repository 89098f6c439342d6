// The language rules of the installer's resources: which language its
// thread takes from the system, and the order in which a resource is
// looked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/resource_language.h"

using namespace quorvex;

namespace {

TEST(ThreadLanguage, PrimaryLanguageWithTheDefaultSublanguage)
{
    struct Case {
        uint16_t system;
        uint16_t thread;
    };
    const Case cases[] = {
        {0x0409, 0x0409}, {0x0809, 0x0409}, {0x0407, 0x0407}, {0x0C07, 0x0407},
        // Spanish (modern sort) takes the string table of Spanish (Spain).
        {0x0C0A, 0x040A}, {0x080A, 0x040A}, {0x0416, 0x0416}, {0x0816, 0x0416},
        {0x0C01, 0x0401}, {0x041A, 0x041A}, {0x081A, 0x041A}, {0x040E, 0x040E},
        // Chinese: Taiwan, Hong Kong and Macao read traditional characters,
        // the PRC and Singapore simplified ones.
        {0x0404, 0x0404}, {0x0C04, 0x0404}, {0x1404, 0x0404}, {0x0804, 0x0804},
        {0x1004, 0x0804}, {0x0004, 0x0404}, {0x7C04, 0x0404},
        {0x0000, 0x0400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThreadLanguageFor(c.system), c.thread) << std::hex << c.system;
}

// The order of the languages tried, from the most specific to the last
// resort. The default form comes second for the Windows 95 family, whose
// thread keeps the system's own sublanguage: Swiss and Austrian German,
// Belgian French and Latin-American Spanish then find their language's
// resources, which the installer holds in the default sublanguage only.
TEST(ResourceLanguages, ExactThenDefaultFormThenNeutralFormThenNeutralThenEnglish)
{
    struct Case {
        uint16_t wanted;
        std::vector<uint16_t> order;
    };
    const Case cases[] = {
        {0x0407, {0x0407, 0x0007, 0x0000, 0x0409}},
        {0x040A, {0x040A, 0x000A, 0x0000, 0x0409}},
        {0x040C, {0x040C, 0x000C, 0x0000, 0x0409}},
        // German of Switzerland, Austria, Liechtenstein: German (Germany).
        {0x0807, {0x0807, 0x0407, 0x0007, 0x0000, 0x0409}},
        {0x0C07, {0x0C07, 0x0407, 0x0007, 0x0000, 0x0409}},
        {0x1407, {0x1407, 0x0407, 0x0007, 0x0000, 0x0409}},
        // French of Belgium, Canada, Switzerland: French (France).
        {0x080C, {0x080C, 0x040C, 0x000C, 0x0000, 0x0409}},
        {0x0C0C, {0x0C0C, 0x040C, 0x000C, 0x0000, 0x0409}},
        {0x100C, {0x100C, 0x040C, 0x000C, 0x0000, 0x0409}},
        // Spanish of Mexico, Argentina, Colombia and the modern sort:
        // Spanish (Spain), before the neutral Spanish of the dialogs.
        {0x080A, {0x080A, 0x040A, 0x000A, 0x0000, 0x0409}},
        {0x2C0A, {0x2C0A, 0x040A, 0x000A, 0x0000, 0x0409}},
        {0x240A, {0x240A, 0x040A, 0x000A, 0x0000, 0x0409}},
        {0x0C0A, {0x0C0A, 0x040A, 0x000A, 0x0000, 0x0409}},
        // Portuguese of Portugal: the Portuguese the installer has, Brazil's.
        {0x0816, {0x0816, 0x0416, 0x0016, 0x0000, 0x0409}},
        // Chinese by its characters: Singapore simplified, Hong Kong and
        // Macao traditional.
        {0x0804, {0x0804, 0x0004, 0x0000, 0x0409}},
        {0x1004, {0x1004, 0x0804, 0x0004, 0x0000, 0x0409}},
        {0x0C04, {0x0C04, 0x0404, 0x0004, 0x0000, 0x0409}},
        {0x1404, {0x1404, 0x0404, 0x0004, 0x0000, 0x0409}},
        // Each language once.
        {0x0409, {0x0409, 0x0009, 0x0000}},
        {0x0809, {0x0809, 0x0409, 0x0009, 0x0000}},
        {0x000A, {0x000A, 0x040A, 0x0000, 0x0409}},
        {0x0000, {0x0000, 0x0409}},
        // The neutral language has no default form of its own: 0x0400 is
        // the platform's "user default", never a resource's language.
        {0x0400, {0x0400, 0x0000, 0x0409}},
        {0x0800, {0x0800, 0x0000, 0x0409}},
    };
    for (const Case& c : cases) {
        ResourceLanguageOrder order = ResourceLanguagesFor(c.wanted);
        EXPECT_EQ(std::vector<uint16_t>(order.begin(), order.end()), c.order) << std::hex << c.wanted;
    }
}

}  // namespace
