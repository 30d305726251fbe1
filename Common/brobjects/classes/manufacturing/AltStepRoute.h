// The alternative route on which an alternative MO step lies.
#ifndef ALTSTEPROUTE_H
#define ALTSTEPROUTE_H

#include "BRAltMOStep.h"
#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "DBCondition.h"
#include "MCOREdebug.h"

// Empty when the alternative step or its route cannot be loaded.
inline MCEnvelope<BRAltMOStepRoute> RouteOfAltStep(const SQLNullableLong& prmAltMOStepID,
                                                   DatabaseConnection* prmSessionP)
{
    const MCEnvelope<BRAltMOStep> theAltE = BRAltMOStep::GetByID(prmAltMOStepID, prmSessionP);
    if (theAltE.IsNull())
        return MCEnvelope<BRAltMOStepRoute>();
    return BRAltMOStepRoute::GetByID(theAltE->Record().AltMOStepRouteID, prmSessionP);
}

// The group of the alternative step's route keeps that route from now on
// (AltMOSType 2), written at once unless it has it already. A group that
// cannot be found is a failed assertion.
inline void FixRouteOfAltStep(const SQLNullableLong& prmAltMOStepID, DatabaseConnection* prmSessionP)
{
    const MCEnvelope<BRAltMOStepRoute> theRouteE = RouteOfAltStep(prmAltMOStepID, prmSessionP);
    const MCEnvelope<BRAltMOStepGroup> theGroupE =
        theRouteE.IsNull() ? MCEnvelope<BRAltMOStepGroup>()
                           : BRAltMOStepGroup::GetByID(theRouteE->GetAltMOStepGroupID(), prmSessionP);
    if (theGroupE.IsNull()) {
        MCASSERTTEXT("Default assertion failed");
        return;
    }
    if (theGroupE->GetAltMOSType() == BRAltMOStepGroup::ROUTE_FIXED)
        return;
    theGroupE->SetAltMOSType(BRAltMOStepGroup::ROUTE_FIXED);
    theGroupE->PostUpdate(DBCondition("M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID").EqualID(theGroupE->GetID()));
}

#endif
