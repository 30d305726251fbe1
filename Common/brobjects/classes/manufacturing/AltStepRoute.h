// The alternative route on which an alternative MO step lies.
#ifndef ALTSTEPROUTE_H
#define ALTSTEPROUTE_H

#include "BRAltMOStep.h"
#include "BRAltMOStepRoute.h"

// Empty when the alternative step or its route cannot be loaded.
inline MCEnvelope<BRAltMOStepRoute> RouteOfAltStep(const SQLNullableLong& prmAltMOStepID,
                                                   DatabaseConnection* prmSessionP)
{
    const MCEnvelope<BRAltMOStep> theAltE = BRAltMOStep::GetByID(prmAltMOStepID, prmSessionP);
    if (theAltE.IsNull())
        return MCEnvelope<BRAltMOStepRoute>();
    return BRAltMOStepRoute::GetByID(theAltE->Record().AltMOStepRouteID, prmSessionP);
}

#endif
