// What every benchmark program shares: the median of its rounds, and a main
// that takes the data source from the command line and reports failures.
#ifndef BENCHMARKRUN_H
#define BENCHMARKRUN_H

#include <vector>

double Median(std::vector<double> prmValues);

// The data source from the first argument, else from the environment; the
// benchmark's result, or 1 when it raised. The machine's load is printed
// before and after the run.
int RunBenchmark(int prmArgc, char** prmArgv, int (*prmRunP)());

#endif
