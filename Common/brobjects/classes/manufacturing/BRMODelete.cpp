// An MO's deletion with everything made for it: its steps with what hangs on
// them, their links and indivisible sets, its change recommendations, its
// alternative rows and, where the plant wants it, the process that only it
// used.
#include "BRMO.h"

#include "BRAltMOStep.h"
#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRMOChangeRcm.h"
#include "BRMOStep.h"
#include "BRProcess.h"
#include "IndvisMOStep.h"
#include "MCOREdebug.h"
#include "MOStepSuccPred.h"
#include "SQLSysParam.h"

#include <vector>

// A made-to-order MO goes with its customer-order line, a linked MO with the
// step it supplies.
void BRMO::ExternalDeleteValidation()
{
    MCTRACE("BRMO::ExternalDeleteValidation");
    const BRErrorHintScope theHint(*this);
    if (!Record().COLineItemID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DELETE_MADE_TO_ORDER);
    if (!Record().LinkedToMOStepID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DELETE_LINKED);
}

// Also the removal of the MO's structure when its process and item change.
// The alternative rows go for the ZQV client too: none may be left naming a
// deleted MO. Written here, not on the children's column rows: that removal
// runs it outside a delete, and the steps go holding this MO after the links.
void BRMO::BeforeDelete()
{
    MCTRACE("BRMO::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    DeleteChildren<MOStepSuccPred>(*this, "M_MOSTEPSUCCPRED.MOID", BRCascade::EXTERNAL);
    DeleteSteps();
    DeleteChildren<IndvisMOStep>(*this, "M_INDVISMOSTEP.MOID", BRCascade::EXTERNAL);
    BRMOChangeRcm::SettleForDeleted(*this);
    DeleteAlternatives();
    if (IsBeingDeleted(GetID(), TABLE_ID) && GetSysParamInt(SysParamNumber("MOD_DeleteLastProcess")) != 0)
        DeleteProcessIfLast();
}

// Each step with its own cascade, holding this MO rather than reading it.
void BRMO::DeleteSteps()
{
    const MCEnvelope<BRMO> theSelfE(this);
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(GetID());
    std::vector<MCEnvelope<BRMOStep>> theStepsV;
    while (theSteps.Next())
        theStepsV.push_back(*theSteps);
    for (const MCEnvelope<BRMOStep>& theStepE : theStepsV) {
        theStepE->SetMO(theSelfE);
        theStepE->InternalDelete(false);
    }
}

void BRMO::DeleteAlternatives()
{
    DeleteChildren<BRAltMOStep>(*this, "M_ALTMOSTEP.MOID", BRCascade::INTERNAL);
    std::vector<SQLNullableLong> theGroupIDs;
    BRIterator<BRAltMOStepGroup> theGroups(GetDBConnect());
    theGroups.itsCondition = DBCondition("M_ALTMOSTEPGROUP.MOID").EqualID(GetID());
    while (theGroups.Next())
        theGroupIDs.push_back((*theGroups)->GetID());
    if (theGroupIDs.empty())
        return;
    DeleteChildren<BRAltMOStepRoute>(GetDBConnect(), DBCondition("M_ALTMOSTEPROUTE.ALTMOSTEPGROUPID").InIDs(theGroupIDs),
                                     BRCascade::EXTERNAL);
    DeleteChildren<BRAltMOStepGroup>(GetDBConnect(), DBCondition("M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID").InIDs(theGroupIDs),
                                     BRCascade::EXTERNAL);
}

void BRMO::DeleteProcessIfLast()
{
    BRIterator<BRMO> theOthers(GetDBConnect());
    theOthers.itsCondition = DBCondition("M_MO.PROCESSID").EqualID(Record().ProcessID);
    theOthers.itsCondition.And(DBCondition("M_MO.MOID").NotEqualID(GetID()));
    if (theOthers.Next())
        return;
    Process().InternalDelete(false);
}
