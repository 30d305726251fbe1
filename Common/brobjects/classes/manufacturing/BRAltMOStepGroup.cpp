/*
 * Maps step group rows to their columns and, when a stored group's route is fixed, clears the
 * remaining work of the routes not chosen. SetAltMOSType decides whether that is due;
 * ClearInactiveRoutes then reads the group's routes with ActiveRoute 0 and, by their IDs, the
 * alternative steps on them. The steps are posted here, while the new type stays in memory until
 * the caller posts the group.
 */
#include "BRAltMOStepGroup.h"

#include "BRAltMOStep.h"
#include "BRAltMOStepRoute.h"
#include "BRIterator.h"
#include "BRJoinIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <vector>

namespace {
const auto theBRAltMOStepGroupRegistrar = BRObjectTypeRegistrar::Of<BRAltMOStepGroup>();
} // namespace

const BRColumns<BRAltMOStepGroup> BRAltMOStepGroup::COLUMNS = {
    {"AltMOStepGroupID", &BRAltMOStepGroup::itsAltMOStepGroupID, IDENTITY},
    {"AltBlockGroupID", &BRAltMOStepGroup::itsAltBlockGroupID, References("AltBlockGroup")},
    {"MOID", &BRAltMOStepGroup::itsMOID, References("MO")},
    {"AltMOSType", &BRAltMOStepGroup::itsAltMOSType, VALUE_LIST},
};

void BRAltMOStepGroup::SetGroupOf(const SQLNullableLong& prmMOID, const SQLNullableLong& prmAltBlockGroupID)
{
    itsMOID = prmMOID;
    itsAltBlockGroupID = prmAltBlockGroupID;
}

void BRAltMOStepGroup::SetAltMOSType(std::int32_t prmType)
{
    MCTRACE("BRAltMOStepGroup::SetAltMOSType");
    itsAltMOSType = prmType;
    // A group without an ID has no stored routes to look up. Setting type 2 again repeats the
    // search.
    if (prmType == ROUTE_FIXED && !GetID().IsNull())
        ClearInactiveRoutes();
}

void BRAltMOStepGroup::ClearInactiveRoutes()
{
    BRJoinIterator theRoutes{BRObjectType(BRAltMOStepRoute::OBJECT_NAME)};
    theRoutes = DBCondition("M_ALTMOSTEPROUTE.ALTMOSTEPGROUPID").EqualID(GetID())
                    .And(DBCondition("M_ALTMOSTEPROUTE.ACTIVEROUTE").EqualLong(0));
    std::vector<MCEnvelope<BRAPIObj>> theInactive;
    theRoutes.GetResultSet(theInactive, GetDBConnect());
    // Leaves before the step query, so InIDs is not given an empty list.
    if (theInactive.empty())
        return;
    std::vector<SQLNullableLong> theRouteIDs;
    for (const MCEnvelope<BRAPIObj>& theRouteE : theInactive)
        theRouteIDs.push_back(theRouteE->GetID());
    BRIterator<BRAltMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_ALTMOSTEP.ALTMOSTEPROUTEID");
    theSteps.itsCondition.InIDs(theRouteIDs);
    while (theSteps.Next()) {
        MCEnvelope<BRAltMOStep> theStepE = *theSteps;
        // Steps already at 0.0 are not posted again: of two steps with 5.0 and 0.0, only the first
        // is written.
        if (theStepE->Record().ToProcessQty == 0.0)
            continue;
        theStepE->Record().ToProcessQty = MCDouble(0.0);
        theStepE->InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
    }
}
