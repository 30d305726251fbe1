/*
 * Holds a parameter's type, length and pointer to the caller's data, plus an SQLDateTime of its
 * own for times. Refreshing converts the caller's time_t anew.
 */
#include "SQLBoundValues.h"

#include "SQLNullIndicator.h"

// The data is not copied: RefreshTime reads through the pointer later, so the caller's variable
// must still exist then.
SQLBindVariable::SQLBindVariable(SQLBoundType prmType, void* prmDataP, std::int32_t prmLength)
    : itsDataP(prmDataP), itsType(prmType), itsLength(prmLength)
{
    if (itsType == SQLBOUND_TIME)
        itsTimeP = std::make_unique<SQLDateTime>();
}

// Each copy owns a date of its own.
SQLBindVariable::SQLBindVariable(const SQLBindVariable& prmOther)
    : itsDataP(prmOther.itsDataP), itsPosition(prmOther.itsPosition), itsType(prmOther.itsType),
      itsLength(prmOther.itsLength),
      itsTimeP(prmOther.itsTimeP ? std::make_unique<SQLDateTime>(*prmOther.itsTimeP) : nullptr)
{
}

SQLBindVariable& SQLBindVariable::operator=(const SQLBindVariable& prmOther)
{
    // Copies into a temporary and moves that in, so the date is duplicated in one place only.
    if (this != &prmOther)
        *this = SQLBindVariable(prmOther);
    return *this;
}

void SQLBindVariable::RefreshTime()
{
    if (itsType != SQLBOUND_TIME || !itsTimeP)
        return;
    itsTimeP->SetTime(*static_cast<const std::time_t*>(itsDataP));
    if (!itsTimeP->IsNull())
        SQLSetNotNullIndicator(*itsTimeP->IndicatorP());
}

void SQLRefreshTimeParameters(std::vector<SQLBindVariable>& prmParameters)
{
    for (SQLBindVariable& theParameter : prmParameters)
        theParameter.RefreshTime();
}
