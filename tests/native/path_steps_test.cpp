/*
 * PathSteps turns a rooted path into each folder from just below its root down to the path itself.
 * HasRelativeParts reports whether any whole component is "." or "..". Both are checked through
 * parameterised tables, one row per path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/path_steps.h"

using namespace quorvex;

namespace {

// One path and the steps PathSteps is expected to yield for it, in order from the root down; an
// empty list means nothing is yielded.
struct StepsCase {
    const char* path;
    std::vector<std::string> steps;
};

class PathStepsTable : public testing::TestWithParam<StepsCase> {};

TEST_P(PathStepsTable, EveryFolderBelowTheRootThenThePath)
{
    const StepsCase& c = GetParam();
    std::vector<std::string> steps;
    // Each step comes back as a Text and is turned into a std::string with str() so the whole
    // sequence can be compared with the expected vector.
    for (const Text& step : PathSteps(c.path))
        steps.push_back(step.str());
    EXPECT_EQ(steps, c.steps) << c.path;
}

// In these rows a trailing separator adds no step, and a doubled separator stays inside the step
// ("C:\\a\\\\b"). The root of a share path is "\\\\server\\share", so its first step already holds
// the share name. A path that is only a root, has no drive or server, is drive-relative, or has an
// empty server name yields no steps.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathStepsTable,
    testing::Values(
        StepsCase{"C:\\Tablet\\Help\\help.txt", {"C:\\Tablet", "C:\\Tablet\\Help", "C:\\Tablet\\Help\\help.txt"}},
        StepsCase{"c:\\a", {"c:\\a"}},
        StepsCase{"C:\\", {}},
        StepsCase{"C:\\a\\\\b\\", {"C:\\a", "C:\\a\\\\b"}},
        StepsCase{"\\\\server\\share\\a\\b", {"\\\\server\\share\\a", "\\\\server\\share\\a\\b"}},
        StepsCase{"\\\\server\\share", {}},
        // Without a root nothing can be looked at from the root down.
        StepsCase{"Tablet\\Help", {}}, StepsCase{"\\Tablet", {}}, StepsCase{"C:Tablet", {}},
        StepsCase{"\\\\\\share\\a", {}}, StepsCase{"", {}}));

struct RelativeCase {
    const char* path;
    bool relative;
};

class RelativePartsTable : public testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePartsTable, DotAndDotDotPartsAreFound)
{
    EXPECT_EQ(HasRelativeParts(GetParam().path), GetParam().relative) << GetParam().path;
}

// Only a whole component counts: "..name", "a." and "..." do not, while "." alone and a trailing
// ".." do.
INSTANTIATE_TEST_SUITE_P(Paths, RelativePartsTable,
                         testing::Values(RelativeCase{"C:\\Tablet\\..\\Windows\\system32\\x.dll", true},
                                         RelativeCase{"C:\\Tablet\\.\\Quorvex.EXE", true},
                                         RelativeCase{"..\\Quorvex.EXE", true}, RelativeCase{"C:\\Tablet\\..", true},
                                         RelativeCase{".", true},
                                         RelativeCase{"C:\\Tablet\\Quorvex.EXE", false},
                                         RelativeCase{"C:\\Tablet\\..name\\a.", false},
                                         RelativeCase{"C:\\Tablet\\...\\a", false}, RelativeCase{"", false}));

}  // namespace
