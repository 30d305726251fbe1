#include "BRDecimalPrecision.h"

#include "BRAPIErrorText.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"

#include <cmath>

namespace {
constexpr int MSG_NOT_A_PRECISION = 100149;
constexpr int PRECISION_PARAMETER = SysParamNumber("MOD_DecimalPrecision");
} // namespace

bool BRDecimalPrecision::Accepts(int prmNumber, int prmType, const char* prmValueP)
{
    if (prmNumber != PRECISION_PARAMETER || prmType != SQLPARAM_SYSTEM
        || IsPrecision(ParameterNumberValue(MCString(prmValueP))))
        return true;
    BRAPIErrorText::SetFormatted(MSG_NOT_A_PRECISION, prmValueP, MOST_DECIMALS);
    return false;
}

void BRDecimalPrecision::ApplyStored()
{
    const std::int64_t theDecimals = GetSysParamInt(PRECISION_PARAMETER);
    if (IsPrecision(theDecimals))
        MCDouble::SetTolerance(std::pow(10.0, static_cast<double>(-theDecimals)));
}

bool BRDecimalPrecision::IsPrecision(std::int64_t prmDecimals)
{
    return prmDecimals >= 0 && prmDecimals <= MOST_DECIMALS;
}
