#include "BenchmarkRun.h"

#include "SQLException.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

double Median(std::vector<double> prmValues)
{
    std::sort(prmValues.begin(), prmValues.end());
    return prmValues[prmValues.size() / 2];
}

int RunBenchmark(int prmArgc, char** prmArgv, int (*prmRunP)())
{
    if (prmArgc > 1)
        ::setenv("ORVANE_TEST_DSN", prmArgv[1], 1);
    ::setenv("MSGLIBINI", ORVANE_MSGLIBINI, 0);
    try {
        return prmRunP();
    } catch (const SQLException& prmError) {
        std::fprintf(stderr, "%s\n", prmError.what());
    } catch (const std::exception& prmError) {
        std::fprintf(stderr, "%s\n", prmError.what());
    }
    return 1;
}
