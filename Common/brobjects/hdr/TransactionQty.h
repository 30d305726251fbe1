// Quantities of transactions and allocations compared through the core
// library's tolerance: zero below it, changed by it or more.
#ifndef TRANSACTIONQTY_H
#define TRANSACTIONQTY_H

#include "MCOREdouble.h"

#include <cmath>

inline double QtyTolerance()
{
    return MCDouble::GetTolerance();
}

inline bool IsZeroQty(double prmQty)
{
    return std::fabs(prmQty) < QtyTolerance();
}

inline bool IsChangedQty(double prmNew, double prmOld)
{
    return std::fabs(prmNew - prmOld) >= QtyTolerance();
}

// As many decimals as the tolerance resolves: 6 for 1e-06.
inline int QtyDecimals()
{
    const double theTolerance = QtyTolerance();
    if (theTolerance <= 0.0 || theTolerance >= 1.0)
        return 0;
    return static_cast<int>(std::lround(-std::log10(theTolerance)));
}

#endif
