// Writes the import benchmark's file: bench_import_file FILE [ITEMS [BATCHSIZE]],
// 10,000 items and quillon's default batch size unless given.
#include "BenchmarkItems.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int prmArgc, char** prmArgv)
{
    if (prmArgc < 2 || prmArgc > 4) {
        std::fprintf(stderr, "usage: %s FILE [ITEMS [BATCHSIZE]]\n", prmArgv[0]);
        return 2;
    }
    const std::int32_t theItems = prmArgc > 2 ? std::atoi(prmArgv[2]) : 10000;
    const std::int32_t theBatchSize = prmArgc > 3 ? std::atoi(prmArgv[3]) : 0;
    if (theItems <= 0 || theBatchSize < 0) {
        std::fprintf(stderr, "%s: ITEMS must be positive, BATCHSIZE not negative\n", prmArgv[0]);
        return 2;
    }
    std::ofstream theFile(prmArgv[1], std::ios::binary);
    theFile << BenchmarkImportText(theItems, theBatchSize);
    theFile.close();
    if (!theFile) {
        std::fprintf(stderr, "%s: cannot write %s\n", prmArgv[0], prmArgv[1]);
        return 1;
    }
    return 0;
}
