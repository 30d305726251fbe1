/*
 * Holds a double that snaps to zero when it comes close to it, and compares doubles within one
 * tolerance shared by the whole process. Both assignments store first and then normalise, which
 * has an effect only after SetStarted(true). The comparisons apply the tolerance whether started
 * or not.
 */
#include "MCOREdouble.h"

#include "MCOREdebug.h"

#include <cmath>

namespace {

double theTolerance = 1e-06;
bool theStarted = false;

} // namespace

MCDouble& MCDouble::operator=(const MCDouble& prmOther)
{
    itsValue = prmOther.itsValue;
    Normalize();
    return *this;
}

MCDouble& MCDouble::operator=(double prmValue)
{
    itsValue = prmValue;
    Normalize();
    return *this;
}

void MCDouble::Normalize()
{
    if (theStarted && std::fabs(itsValue) < theTolerance)
        itsValue = 0.0;
}

double MCDouble::GetTolerance()
{
    return theTolerance;
}

void MCDouble::SetTolerance(double prmTolerance)
{
    theTolerance = prmTolerance;
}

bool MCDouble::IsStarted()
{
    return theStarted;
}

void MCDouble::SetStarted(bool prmStarted)
{
    theStarted = prmStarted;
}

bool MCDouble::IsLess(double prmA, double prmB)
{
    // Strict: at the default 1e-06, 1.0 is not less than 1.0000005, while IsEqual holds for that
    // pair.
    return prmB - prmA > theTolerance;
}

bool MCDouble::IsNegative(double prmValue)
{
    return IsLess(prmValue, 0.0);
}

bool MCDouble::IsGreater(double prmA, double prmB)
{
    return prmA - prmB > theTolerance;
}

bool MCDouble::IsGreaterOrEqual(double prmA, double prmB)
{
    return prmB - prmA < theTolerance;
}

bool MCDouble::IsEqual(double prmA, double prmB)
{
    return std::fabs(prmA - prmB) < theTolerance;
}

double MCDouble::Divide(double prmDividend, double prmDivisor)
{
    // The divisor is tested for exact zero, not against the tolerance, so 1e-09 still divides.
    if (prmDivisor == 0.0) {
        MCAssertFailed("prmDivisor != 0", __FILE__, __LINE__);
        return 0.0;
    }
    return prmDividend / prmDivisor;
}
