// The console's progress line of the data run: a header once per process,
// then the percentage rewritten in place after a carriage return.
#include "ImportTransactions.h"

#include <algorithm>
#include <iomanip>
#include <iostream>

void ShowProgress(long long prmTotal, long long prmDone)
{
    static bool theHeaderShown = false;
    if (!theHeaderShown) {
        std::cout << "\n   % completed";
        theHeaderShown = true;
    }
    std::cout << '\r' << std::setw(3) << ProgressPercent(prmTotal, prmDone) << std::flush;
}

long long ProgressPercent(long long prmTotal, long long prmDone)
{
    // Nothing to read is all done; a position past the end counts as the end.
    const long long done = std::clamp(prmDone, 0LL, std::max(prmTotal, 0LL));
    return prmTotal > 0 ? static_cast<long long>(static_cast<__int128>(done) * 100 / prmTotal) : 100;
}
