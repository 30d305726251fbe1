// A step group's members: the member list as the client edited it becomes the
// steps' MOStepGroupID and GroupSeqNumber; the machine and batch checks.
#include "BRMOStepGroup.h"

#include "BROperation.h"
#include "BRResource.h"
#include "HeldObject.h"
#include "MCOREdebug.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"

#include <algorithm>

bool BRMOStepGroup::Find(const StepList& prmList, const MCEnvelope<BRMOStep>& prmStepE)
{
    return std::any_of(prmList.begin(), prmList.end(), [&prmStepE](const MCEnvelope<BRMOStep>& prmMemberE) {
        return prmMemberE->GetID().Value() == prmStepE->GetID().Value();
    });
}

void BRMOStepGroup::UpdateOldMOStepV()
{
    itsOldMOStepV = Members();
}

// Released at once: a step that left is written before the group.
void BRMOStepGroup::ProcessRemovedMOSteps()
{
    MCTRACE("BRMOStepGroup::ProcessRemovedMOSteps");
    const StepList theMembers = Members();
    for (const MCEnvelope<BRMOStep>& theStepE : itsOldMOStepV) {
        if (Find(theMembers, theStepE))
            continue;
        theStepE->Record().MOStepGroupID = INV_ID;
        theStepE->Record().GroupSeqNumber = 0;
        theStepE->InternalPost(false, 0);
    }
}

// A step joins when its row does not name the group yet; it takes the group's
// ID here, or after the first write for a new group.
void BRMOStepGroup::ProcessInsertedMOSteps()
{
    MCTRACE("BRMOStepGroup::ProcessInsertedMOSteps");
    const StepList theMembers = Members();
    for (auto theIt = theMembers.begin(); theIt != theMembers.end(); ++theIt) {
        BRMOStep& theStep = *theIt->GetPtr();
        if (IsStoredMember(theStep))
            continue;
        if (std::any_of(std::next(theIt), theMembers.end(), [&theStep](const MCEnvelope<BRMOStep>& prmLaterE) {
                return prmLaterE->GetID().Value() == theStep.GetID().Value();
            }))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LISTED_TWICE, theStep.Record().MOCode,
                     theStep.Record().StepNumber);
        if (theStep.Record().MOStepStatus == MOS_COMPLETED)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_COMPLETED_MEMBER);
        theStep.Record().MOStepGroupID = GetID();
    }
}

// INV_ID, of a step or of a new group, matches no row.
bool BRMOStepGroup::IsStoredMember(const BRMOStep& prmStep)
{
    SQLNullableLong theStepID = prmStep.GetID();
    SQLNullableLong theGroupID = GetID();
    SQLNullableLong theFound;
    SQLSelectStatement theSelect(GetDBConnect());
    theSelect.BindNullableLong("M_MOSTEP.MOSTEPGROUPID", &theFound);
    theSelect.AddTable("M_MOSTEP");
    SQLWhereText& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "M_MOSTEP.MOSTEPID = ");
    SQLAppendBoundNullableLong(theWhere, &theStepID);
    SQLAppendText(theWhere, " AND M_MOSTEP.MOSTEPGROUPID = ");
    SQLAppendBoundNullableLong(theWhere, &theGroupID);
    theSelect.Execute();
    return theSelect.Fetch();
}

// An empty list keeps the members last saved.
void BRMOStepGroup::ProcessModifiedMOStepSequence()
{
    const StepList theMembers = Members();
    if (theMembers.empty())
        return;
    std::int32_t theNumber = 0;
    for (const MCEnvelope<BRMOStep>& theStepE : theMembers)
        theStepE->Record().GroupSeqNumber = ++theNumber;
    UpdateOldMOStepV();
}

bool BRMOStepGroup::CheckIfShouldBeRemoved()
{
    MCTRACE("BRMOStepGroup::CheckIfShouldBeRemoved");
    if (!Members().empty())
        return false;
    Delete();
    return true;
}

void BRMOStepGroup::ValidateMOStepGroupMachine(const SQLNullableLong& prmResourceID)
{
    for (const MCEnvelope<BRMOStep>& theStepE : Members())
        ValidateMOStepMachine(prmResourceID, theStepE->GetID());
}

// The machine must be a member of a qualified team of the step's operation.
void BRMOStepGroup::ValidateMOStepMachine(const SQLNullableLong& prmResourceID, const SQLNullableLong& prmStepID)
{
    MCTRACE("BRMOStepGroup::ValidateMOStepMachine");
    SQLNullableLong theStepID = prmStepID;
    SQLNullableLong theResourceID = prmResourceID;
    SQLNullableLong theFound;
    SQLSelectStatement theSelect(GetDBConnect());
    theSelect.SetDistinct();
    theSelect.BindNullableLong("M_RESOURCE.RESOURCEID", &theFound);
    for (const char* theTableP :
         {"M_MOSTEP", "M_OPERATION", "M_QUALIFIEDTEAM", "M_QUALTEAMLIST", "M_RSCMODELLIST", "M_RESOURCE"})
        theSelect.AddTable(theTableP);
    SQLWhereText& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "M_MOSTEP.MOSTEPID = ");
    SQLAppendBoundNullableLong(theWhere, &theStepID);
    SQLAppendText(theWhere, " AND M_MOSTEP.OPERATIONID = M_OPERATION.OPERATIONID"
                            " AND M_OPERATION.OPERATIONID = M_QUALTEAMLIST.OPERATIONID"
                            " AND M_QUALTEAMLIST.QUALIFIEDTEAMID = M_QUALIFIEDTEAM.QUALIFIEDTEAMID"
                            " AND M_QUALIFIEDTEAM.QUALIFIEDTEAMID = M_RSCMODELLIST.QUALIFIEDTEAMID"
                            " AND M_RSCMODELLIST.RESOURCEID = M_RESOURCE.RESOURCEID"
                            " AND M_RESOURCE.RESOURCEID = ");
    SQLAppendBoundNullableLong(theWhere, &theResourceID);
    theSelect.Execute();
    if (theSelect.Fetch())
        return;
    MCEnvelope<BRMOStep> theStepE;
    const BRMOStep& theStep = HeldObject(*this, theStepE, prmStepID);
    MCEnvelope<BROperation> theOperationE;
    const BROperation& theOperation = HeldObject(*this, theOperationE, theStep.Record().OperationID);
    MCEnvelope<BRResource> theResourceE;
    const BRResource& theResource = HeldObject(*this, theResourceE, prmResourceID);
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MACHINE_NOT_QUALIFIED, theResource.Record().Code,
             theOperation.Record().Code);
}

// Steps of one batch run side by side: none may follow another in the routing.
void BRMOStepGroup::ValidateBatchMOSteps()
{
    RefuseOrderedMembers(MSG_BATCH_ORDERED, true);
}
