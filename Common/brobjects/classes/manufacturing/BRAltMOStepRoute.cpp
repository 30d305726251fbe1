/*
 * Maps step route rows to their columns and checks a route's references and active flag.
 * ValidateRoute raises the first rule that fails; Validate turns that into the object's own error
 * and a false result, and goes on to the base class's checks only when no rule failed.
 */
#include "BRAltMOStepRoute.h"

#include "BRErrObj.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSharedRules.h"
#include "MCOREdebug.h"

namespace {
const auto theBRAltMOStepRouteRegistrar = BRObjectTypeRegistrar::Of<BRAltMOStepRoute>();
} // namespace

const BRColumns<BRAltMOStepRoute> BRAltMOStepRoute::COLUMNS = {
    {"AltMOStepRouteID", &BRAltMOStepRoute::itsAltMOStepRouteID, IDENTITY},
    {"AltMOStepGroupID", &BRAltMOStepRoute::itsAltMOStepGroupID,
     FieldNote("must exist") | References("AltMOStepGroup")},
    {"AltBlockRouteID", &BRAltMOStepRoute::itsAltBlockRouteID, References("AltBlockRoute")},
    {"ActiveRoute", &BRAltMOStepRoute::itsActiveRoute, BOOL | VALUE_LIST},
    {"OldAltMOStepRouteID", &BRAltMOStepRoute::itsOldAltMOStepRouteID, NO_COLUMN},
};

bool BRAltMOStepRoute::Validate()
{
    MCTRACE("BRAltMOStepRoute::Validate");
    // Only a BRErrObj becomes a refusal; any other exception passes through to the caller.
    try {
        ValidateRoute();
    } catch (const BRErrObj& prmError) {
        *GetErrObj() = prmError;
        return false;
    }
    return BRDBBaseObj::Validate();
}

// A new route has no row to look for; a missing ID names no row.
void BRAltMOStepRoute::ValidateRoute()
{
    if (!GetID().IsNull() && !IDExist(TABLE_NAME, "M_ALTMOSTEPROUTE.ALTMOSTEPROUTEID", GetID()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROUTE_GONE);
    // The checks run in order and the first failure ends them: a route with a missing group and
    // ActiveRoute 2 reports MSG_GROUP_MISSING.
    if (!IDExist("M_ALTMOSTEPGROUP", "M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID", itsAltMOStepGroupID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_GROUP_MISSING);
    if (!IDExist("M_ALTBLOCKROUTE", "M_ALTBLOCKROUTE.ALTBLOCKROUTEID", itsAltBlockRouteID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BLOCK_ROUTE_MISSING);
    // IsActiveRoute takes any non-zero value as active, so a 2 must be refused here.
    if (!IsFlag(itsActiveRoute))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ACTIVE_NOT_FLAG);
}
