// What an alternative MO step takes over from the MO step that runs it: its
// description, multiplier, quantities, planned dates and MO code.
#ifndef ALTSTEPCOPY_H
#define ALTSTEPCOPY_H

#include "BRAltMOStep.h"
#include "BRMOStep.h"

#include <algorithm>
#include <iterator>

inline void CopyStepIntoAltStep(const BRMOStepStruct& prmStep, BRAltMOStepStruct& prmAlt)
{
    std::copy(std::begin(prmStep.Description), std::end(prmStep.Description), std::begin(prmAlt.Description));
    prmAlt.Multiplier = prmStep.Multiplier;
    prmAlt.MultiplierType = prmStep.MultiplierType;
    prmAlt.TotalQty = prmStep.TotalQty;
    prmAlt.ToProcessQty = prmStep.ToProcessQty;
    prmAlt.PlannedStartDate = prmStep.PlannedStartDate;
    prmAlt.PlannedEndDate = prmStep.PlannedEndDate;
    std::copy(std::begin(prmStep.MOCode), std::end(prmStep.MOCode), std::begin(prmAlt.MOCode));
}

#endif
