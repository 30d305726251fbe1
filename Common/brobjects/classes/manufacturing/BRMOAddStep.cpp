#include "AltStepRoute.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BROprBlkOprList.h"
#include "MCOREdebug.h"
#include "MOStepSuccPred.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// A step made by hand lasts a minute unless its dates say otherwise.
constexpr std::time_t HAND_MADE_DURATION = 60;

// The first status of a new step by the MO's status, so that the MO's status
// derived from its steps stays as it is (except for a completed MO).
constexpr std::array<std::int32_t, MO_STATUS_COUNT> NEW_STEP_STATUS = {
    MOS_NOT_STARTED, MOS_NOT_STARTED, MOS_RELEASED,    MOS_SCHEDULED,   MOS_NOT_STARTED, MOS_NOT_STARTED,
    MOS_RELEASED,    MOS_NOT_STARTED, MOS_NOT_STARTED, MOS_NOT_STARTED, MOS_ON_HOLD};

void PlanHandMadeStep(BRMOStepStruct& prmStep, const BRMOStepStruct& prmSucc)
{
    if (prmStep.PlannedStartDate == 0 && prmStep.PlannedEndDate == 0) {
        if (prmSucc.PlannedStartDate != 0) {
            prmStep.PlannedEndDate = prmSucc.PlannedStartDate;
            prmStep.PlannedStartDate = prmSucc.PlannedStartDate - HAND_MADE_DURATION;
        }
    } else if (prmStep.PlannedEndDate == 0) {
        prmStep.PlannedEndDate = prmStep.PlannedStartDate + HAND_MADE_DURATION;
    } else if (prmStep.PlannedStartDate == 0) {
        prmStep.PlannedStartDate = prmStep.PlannedEndDate - HAND_MADE_DURATION;
    }
}

} // namespace

MCEnvelope<BRMOStep> BRMO::NewMOStep(BROperationBlock& prmBlock)
{
    MCTRACE("BRMO::NewMOStep");
    const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(GetDBConnect()));
    if (theStepE.IsNull())
        MCASSERTTEXT("!stepP.IsNull()");
    BRMOStepStruct& theStep = theStepE->Record();
    std::snprintf(theStep.MOCode, sizeof(theStep.MOCode), "%s", Record().Code);
    theStep.MOID = GetID();
    theStep.OperationBlockID = prmBlock.GetID();
    theStep.Multiplier = prmBlock.Record().Multiplier;
    theStep.MultiplierType = prmBlock.Record().MultiplierType;
    BROprBlkOprList theRows;
    theRows.ReadRows(prmBlock.GetID(), GetDBConnect());
    const MCEnvelope<BROprBlkOpr> theActiveE = theRows.GetActive(GetEffectiveDate(*theStepE.GetPtr()), false, true);
    theStep.OperationID = theActiveE.IsNull() ? SQLNullableLong() : theActiveE->GetOperationID();
    theStep.PlannedEndDate = Record().PlannedEndDate;
    theStep.StatusDate = Record().StatusDate;
    if (Record().MOStatus >= 0 && Record().MOStatus < MO_STATUS_COUNT)
        theStep.MOStepStatus = NEW_STEP_STATUS[static_cast<std::size_t>(Record().MOStatus)];
    else
        MCASSERTTEXT("Default assertion failed");
    return theStepE;
}

// The successor must be a step of this MO: anything else is refused before
// anything is written.
void BRMO::AddMOStep(const MCEnvelope<BRMOStep>& prmStepE, const SQLNullableLong& prmSuccId)
{
    MCTRACE("BRMO::AddMOStep");
    if (prmSuccId.IsNull())
        MCASSERTTEXT("prmSuccId!=INV_ID");
    const MCEnvelope<MOStepSuccPred> theLinkE(MOStepSuccPred::Create(GetDBConnect()));
    if (theLinkE.IsNull())
        MCASSERTTEXT("!stepSuccPredE.IsNull()");
    const MCEnvelope<BRMOStep> theSuccE = BRMOStep::GetByID(prmSuccId, GetDBConnect());
    if (theSuccE.IsNull() || !(theSuccE->Record().MOID == GetID()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    BRMOStepStruct& theStep = prmStepE->Record();
    PlanHandMadeStep(theStep, theSuccE->Record());
    theStep.Multiplier = 1.0;
    theStep.OperationBlockID = INV_ID;
    theStep.TotalQty = theStep.ToProcessQty;
    if (theStep.StatusDate == 0)
        theStep.StatusDate = GetCurrentDate().Value();
    std::snprintf(theStep.MOCode, sizeof(theStep.MOCode), "%s", Record().Code);
    if (prmStepE->IsStepNumberUsed(theStep.StepNumber))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STEP_NUMBER_USED);
    if (!prmStepE->Post(0))
        ThrowErr(*prmStepE->GetErrObj());
    theLinkE->SetLink(GetID(), prmStepE->GetID(), prmSuccId);
    if (!theLinkE->Post())
        ThrowErr(*theLinkE->GetErrObj());
    // A step added in front of a step of an alternative route fixes the
    // route chosen for that route's group.
    if (!theSuccE->Record().AltMOStepID.IsNull())
        FixRouteOfAltStep(theSuccE->Record().AltMOStepID, GetDBConnect());
}
