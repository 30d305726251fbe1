/*
 * Decides whether a conversion is due, from a mode and two flags that Given raises and that stay
 * up until ForgetGiven or Reset lowers them.
 */
#include "QtyUnitConversion.h"

#include "BRDBBaseObj.h"

#include <algorithm>

bool QtyUnitConversion::Holds(const void* prmMemberP) const
{
    return std::find(itsMembers.begin(), itsMembers.end(), prmMemberP) != itsMembers.end();
}

void QtyUnitConversion::Given(bool prmDiffers)
{
    itsGiven = true;
    if (prmDiffers)
        itsChanged = true;
}

bool QtyUnitConversion::IsDue(const BRDBBaseObj& prmObject) const
{
    if (itsConvertUOM == ALWAYS)
        return true;
    if (itsConvertUOM != WHEN_GIVEN)
        return false;
    // An object set by the API needs only a given value, even an unchanged one.
    if (prmObject.IsSetByAPI() && itsGiven)
        return true;
    return itsGiver == Giver::ANYONE_ON_STORED && prmObject.ExistsInDB() && itsChanged;
}

void QtyUnitConversion::Reset()
{
    itsConvertUOM = WHEN_GIVEN;
    ForgetGiven();
}

void QtyUnitConversion::ForgetGiven()
{
    itsGiven = false;
    itsChanged = false;
}
