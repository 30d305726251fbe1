// The test build of the shared library watches the selects of the planned
// end date. It counts how often they are built and names the count in the
// environment (ORVANE_TEST_PLANNED_END_BUILDS), where a test of the same
// process reads it. And before a run it raises the database error whose
// native code a test put first in ORVANE_TEST_PLANNED_END_FAILURES (codes
// separated by commas, each used once): the databases of the test runs never
// give the code on which the selects are built again.
#include "BRPlannedEndDate.h"
#include "SQLException.h"

#include <cstdlib>
#include <string>

namespace {
constexpr const char* PLANNED_END_BUILDS_VARIABLE = "ORVANE_TEST_PLANNED_END_BUILDS";
constexpr const char* PLANNED_END_FAILURES_VARIABLE = "ORVANE_TEST_PLANNED_END_FAILURES";

int thePlannedEndBuilds = 0;

void CountPlannedEndBuild()
{
    ++thePlannedEndBuilds;
    setenv(PLANNED_END_BUILDS_VARIABLE, std::to_string(thePlannedEndBuilds).c_str(), 1);
}

void RaiseAskedPlannedEndFailure()
{
    const char* theFailuresP = std::getenv(PLANNED_END_FAILURES_VARIABLE);
    if (theFailuresP == nullptr || *theFailuresP == '\0')
        return;
    const std::string theFailures(theFailuresP);
    const std::size_t theComma = theFailures.find(',');
    const int theCode = std::stoi(theFailures.substr(0, theComma));
    setenv(PLANNED_END_FAILURES_VARIABLE, theComma == std::string::npos ? "" : theFailures.c_str() + theComma + 1, 1);
    throw SQLException("The test build refuses the planned end date's selects.", theCode, MCString());
}

const bool thePlannedEndHooksInstalled = (BRPlannedEndDate::SetBuildObserver(&CountPlannedEndBuild),
                                          BRPlannedEndDate::SetRunObserver(&RaiseAskedPlannedEndFailure), true);
} // namespace
