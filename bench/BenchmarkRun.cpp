/*
 * Runs a benchmark between two printouts of the machine's load and turns its exceptions into a
 * message and exit status 1.
 */
#include "BenchmarkRun.h"

#include "SQLException.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <unistd.h>

double Median(std::vector<double> prmValues)
{
    std::sort(prmValues.begin(), prmValues.end());
    // Takes the upper of the two middle values for an even count; the list must not be empty.
    return prmValues[prmValues.size() / 2];
}

namespace {

// Other work on the machine moves the figures: its load goes with them.
void PrintLoad(const char* prmWhenP)
{
    double theLoads[3] = {};
    if (::getloadavg(theLoads, 3) == 3)
        std::printf("load %s: %.2f %.2f %.2f on %ld cores\n", prmWhenP, theLoads[0], theLoads[1], theLoads[2],
                    ::sysconf(_SC_NPROCESSORS_ONLN));
    std::fflush(stdout);
}

int RunReported(int (*prmRunP)())
{
    try {
        return prmRunP();
    } catch (const SQLException& prmError) {
        std::fprintf(stderr, "%s\n", prmError.what());
    } catch (const std::exception& prmError) {
        std::fprintf(stderr, "%s\n", prmError.what());
    }
    return 1;
}

} // namespace

int RunBenchmark(int prmArgc, char** prmArgv, int (*prmRunP)())
{
    // Set before the benchmark runs; the argument replaces an existing value, whereas MSGLIBINI
    // keeps one.
    if (prmArgc > 1)
        ::setenv("ORVANE_TEST_DSN", prmArgv[1], 1);
    ::setenv("MSGLIBINI", ORVANE_MSGLIBINI, 0);
    PrintLoad("before");
    const int theResult = RunReported(prmRunP);
    PrintLoad("after");
    return theResult;
}
