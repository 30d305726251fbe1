/*
 * Guards the precision parameter when a value is offered for it and turns its stored text into the
 * quantity tolerance, with the one test IsPrecision behind both.
 */
#include "BRDecimalPrecision.h"

#include "BRAPIErrorText.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr int MSG_NOT_A_PRECISION = 100149;
constexpr int PRECISION_PARAMETER = SysParamNumber("MOD_DecimalPrecision");
} // namespace

bool BRDecimalPrecision::Accepts(int prmNumber, int prmType, const char* prmValueP)
{
    if (prmNumber != PRECISION_PARAMETER || prmType != SQLPARAM_SYSTEM || IsPrecision(prmValueP))
        return true;
    BRAPIErrorText::SetFormatted(MSG_NOT_A_PRECISION, prmValueP, MOST_DECIMALS);
    return false;
}

void BRDecimalPrecision::ApplyStored()
{
    const MCString theText = GetSysParamString(PRECISION_PARAMETER);
    // A stored "3" gives 10 to the power -3, a tolerance of 0.001.
    if (IsPrecision(theText))
        MCDouble::SetTolerance(std::pow(10.0, static_cast<double>(-ParameterNumberValue(theText))));
}

// A parameter's number is read from the text's leading number; a text without
// one would read as 0.
bool BRDecimalPrecision::IsPrecision(const char* prmTextP)
{
    char* theEndP = nullptr;
    const long long theDecimals = std::strtoll(prmTextP, &theEndP, 10);
    // The end pointer stays at the start when no number was read, which tells "abc" from "0". Text
    // behind the number is ignored, so "3x" passes.
    return theEndP != prmTextP && theDecimals >= 0 && theDecimals <= MOST_DECIMALS;
}
