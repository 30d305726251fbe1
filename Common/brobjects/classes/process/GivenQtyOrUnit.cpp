/*
 * Keeps two flags from which a ConvertUOM of -1 is decided.
 */
#include "GivenQtyOrUnit.h"

#include "BRDBBaseObj.h"

void GivenQtyOrUnit::Remember(bool prmDiffers)
{
    itsGiven = 1;
    if (prmDiffers)
        itsChanged = 1;
}

bool GivenQtyOrUnit::IsToConvert(std::int32_t prmConvertUOM, const BRDBBaseObj& prmObject) const
{
    if (prmConvertUOM == 1)
        return true;
    if (prmConvertUOM != CONVERT_WHEN_GIVEN)
        return false;
    // Setting the same value again raises only itsGiven, which counts only on an object set by the
    // API.
    return (prmObject.IsSetByAPI() && itsGiven != 0) || (prmObject.ExistsInDB() && itsChanged != 0);
}

void GivenQtyOrUnit::Forget()
{
    itsGiven = 0;
    itsChanged = 0;
}
