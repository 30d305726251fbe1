// The period of effectivity that BOM lines, their alternates and the
// operation rows of a block carry: a first and a last date, where 0 leaves
// that end open.
#ifndef EFFECTIVITYPERIOD_H
#define EFFECTIVITYPERIOD_H

#include <ctime>

namespace EffectivityPeriod {

// Message of a period whose start is not before its end.
inline constexpr int MSG_START_NOT_BEFORE_END = 207019;

// Both ends given and the start not before the end; an open end never conflicts.
inline bool IsInverted(std::time_t prmStart, std::time_t prmEnd)
{
    return prmStart != 0 && prmEnd != 0 && prmStart >= prmEnd;
}

// The date lies in the period, both ends included.
inline bool Holds(std::time_t prmStart, std::time_t prmEnd, std::time_t prmDate)
{
    return (prmStart == 0 || prmStart <= prmDate) && (prmEnd == 0 || prmDate <= prmEnd);
}

} // namespace EffectivityPeriod

#endif
