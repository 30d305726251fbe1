// The test build of the shared library counts how often the selects of the
// planned end date are built, and names the count in the environment
// (ORVANE_TEST_PLANNED_END_BUILDS), where a test of the same process reads
// it: the count shows that many lines are answered by the same selects.
#include "BRPlannedEndDate.h"

#include <cstdlib>
#include <string>

namespace {
int thePlannedEndBuilds = 0;

void CountPlannedEndBuild()
{
    ++thePlannedEndBuilds;
    setenv("ORVANE_TEST_PLANNED_END_BUILDS", std::to_string(thePlannedEndBuilds).c_str(), 1);
}

const bool thePlannedEndCounterInstalled = (BRPlannedEndDate::SetBuildObserver(&CountPlannedEndBuild), true);
} // namespace
