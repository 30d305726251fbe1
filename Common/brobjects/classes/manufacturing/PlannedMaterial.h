// What a BOM line plans for a step of an MO, as a planned transaction of an
// MO step or of an alternative MO step: its direction and its quantity.
#ifndef PLANNEDMATERIAL_H
#define PLANNEDMATERIAL_H

#include "BRBOMItem.h"
#include "BRMOStep.h"
#include "BRSharedRules.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <cstdint>

// ConsumptionType of a line: fixed per lot, per batch of the step's multiplier.
inline constexpr std::int32_t FIXED_PER_LOT = 1;
inline constexpr std::int32_t PER_BATCH = 2;

inline bool IsConsumedLine(const BRBOMItem& prmLine)
{
    return prmLine.GetBOMItemType() != BRBOMItem::PRODUCED;
}

// To consume what the line consumes, to produce what it makes; -1 after the
// failed assertion of another kind.
inline std::int32_t PlannedTransactionType(const BRBOMItem& prmLine)
{
    switch (prmLine.GetBOMItemType()) {
    case BRBOMItem::CONSUMED:
    case BRBOMItem::CONSUMED_AS_LINKED_SUBASSEMBLY:
        return BRTransaction::TRN_TO_CONSUME;
    case BRBOMItem::PRODUCED:
        return BRTransaction::TRN_TO_PRODUCE;
    default:
        MCDEFAULTASSERT();
        return -1;
    }
}

// The quantity the line asks of the step by its consumption type: a
// consumption covers the reject still expected too; a fixed quantity comes
// once a lot, in the step's share. prmCurrent stays for a type outside these.
inline double PlannedLineQty(const BRBOMItem& prmLine, const BRMOStepStruct& prmStep, double prmLotShare,
                             double prmCurrent)
{
    const MCDouble theReject = MCDouble(prmStep.ForecastedReject - prmStep.RejectedQty) > 0.0
                                   ? MCDouble(prmStep.ForecastedReject - prmStep.RejectedQty)
                                   : MCDouble(0.0);
    const MCDouble theBase = IsConsumedLine(prmLine) ? prmStep.ToProcessQty + theReject : MCDouble(prmStep.ToProcessQty);
    switch (prmLine.GetConsumptionType()) {
    case 0:
        return theBase * prmLine.GetQty();
    case FIXED_PER_LOT:
        return MCDouble(prmLine.GetQty()) * prmLotShare;
    case PER_BATCH:
        return MCDouble(prmLine.GetQty()) * RoundQty(theBase / prmStep.Multiplier);
    default:
        MCDEFAULTASSERT();
        return prmCurrent;
    }
}

#endif
