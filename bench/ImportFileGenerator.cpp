// Writes the import benchmark's file: bench_import_file [-v] FILE [ITEMS [BATCHSIZE]],
// 10,000 items and quillon's default batch size unless given; with -v each
// item's statement binds a variable named as the item's code.
#include "BenchmarkItems.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

int main(int prmArgc, char** prmArgv)
{
    const bool theBindItems = prmArgc > 1 && std::strcmp(prmArgv[1], "-v") == 0;
    char** theArgsP = prmArgv + (theBindItems ? 2 : 1);
    const int theCount = prmArgc - (theBindItems ? 2 : 1);
    if (theCount < 1 || theCount > 3) {
        std::fprintf(stderr, "usage: %s [-v] FILE [ITEMS [BATCHSIZE]]\n", prmArgv[0]);
        return 2;
    }
    const std::int32_t theItems = theCount > 1 ? std::atoi(theArgsP[1]) : 10000;
    const std::int32_t theBatchSize = theCount > 2 ? std::atoi(theArgsP[2]) : 0;
    if (theItems <= 0 || theBatchSize < 0) {
        std::fprintf(stderr, "%s: ITEMS must be positive, BATCHSIZE not negative\n", prmArgv[0]);
        return 2;
    }
    std::ofstream theFile(theArgsP[0], std::ios::binary);
    theFile << BenchmarkImportText(theItems, theBatchSize, theBindItems);
    theFile.close();
    if (!theFile) {
        std::fprintf(stderr, "%s: cannot write %s\n", prmArgv[0], theArgsP[0]);
        return 1;
    }
    return 0;
}
