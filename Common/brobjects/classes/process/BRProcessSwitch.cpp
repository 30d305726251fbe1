// The MOs of a changed process: which of them the change reaches, and the
// move of the others onto the saved copy of the previous version.
#include "BRProcess.h"

#include "BRAltBlockRoute.h"
#include "BRAltMOStep.h"
#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BRStoredRows.h"
#include "DBCondition.h"
#include "MCOREdebug.h"

#include <cstring>

namespace {

// A not-started MO when ApplyToDo is set (and its planned end lies after
// DateToDo, when one is given); an MO in process when ApplyInProcess is set.
bool SwitchChangeApplies(const BRMO& prmMO, bool prmApplyToDo, std::time_t prmDateToDo, bool prmApplyInProcess)
{
    if (prmMO.IsNotStarted() && prmApplyToDo && (prmDateToDo == 0 || prmMO.Record().PlannedEndDate > prmDateToDo))
        return true;
    return prmMO.IsInProcess() && prmApplyInProcess;
}

// The block as its row stands: a block the change altered or removed is
// still found as the previous version had it.
MCEnvelope<BROperationBlock> SwitchStoredBlock(const SQLNullableLong& prmBlockID, DatabaseConnection* prmSessionP)
{
    const std::vector<MCEnvelope<BROperationBlock>> theRows =
        ReadStoredRows<BROperationBlock>(prmSessionP, "M_OPERATIONBLOCK.OPERATIONBLOCKID", prmBlockID);
    if (theRows.empty()) {
        MCASSERTTEXT("!oldOBE.IsNull()");
        return MCEnvelope<BROperationBlock>();
    }
    return theRows.front();
}

// The first block of the copy with the stored block's code whose active
// operation the stored block offers; empty when none.
MCEnvelope<BROperationBlock> SwitchMatchingBlock(const std::vector<MCEnvelope<BROperationBlock>>& prmCopyBlocks,
                                                 const SQLNullableLong& prmBlockID, DatabaseConnection* prmSessionP)
{
    const MCEnvelope<BROperationBlock> theStoredE = SwitchStoredBlock(prmBlockID, prmSessionP);
    if (theStoredE.IsNull())
        return theStoredE;
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmCopyBlocks) {
        if (std::strcmp(theBlockE->Record().Code, theStoredE->Record().Code) == 0
            && theBlockE->OperationUsed(prmBlockID))
            return theBlockE;
    }
    return MCEnvelope<BROperationBlock>();
}

template <class T>
std::vector<MCEnvelope<T>> SwitchObjects(DatabaseConnection* prmSessionP, const char* prmColumnP,
                                         const SQLNullableLong& prmID)
{
    BRIterator<T> theObjects(prmSessionP);
    theObjects.itsCondition = DBCondition(prmColumnP).EqualID(prmID);
    std::vector<MCEnvelope<T>> theFound;
    while (theObjects.Next())
        theFound.push_back(*theObjects);
    return theFound;
}

template <class T>
MCEnvelope<T> SwitchOne(DatabaseConnection* prmSessionP, const char* prmColumnP, const SQLNullableLong& prmID)
{
    const std::vector<MCEnvelope<T>> theFound = SwitchObjects<T>(prmSessionP, prmColumnP, prmID);
    if (theFound.empty())
        MCASSERTTEXT("found");
    return theFound.front();
}

// The MO's post leaves its steps alone while the flag is up.
class SwitchFlagScope {
public:
    explicit SwitchFlagScope(BRMO& prmMO) : itsMO(prmMO) { itsMO.SetProcessSwitched(true); }
    ~SwitchFlagScope() { itsMO.SetProcessSwitched(false); }
    SwitchFlagScope(const SwitchFlagScope&) = delete;
    SwitchFlagScope& operator=(const SwitchFlagScope&) = delete;

private:
    BRMO& itsMO;
};

} // namespace

void BRProcess::GetMOState(std::vector<SQLNullableLong>& prmApply, std::vector<SQLNullableLong>& prmKeep)
{
    MCTRACE("BRProcess::GetMOState");
    for (const MCEnvelope<BRMO>& theMOE : SwitchObjects<BRMO>(GetDBConnect(), "M_MO.PROCESSID", GetID())) {
        if (theMOE->GetID().IsNull())
            MCASSERTTEXT("moE->GetID() != INV_ID");
        const bool theApplies =
            SwitchChangeApplies(*theMOE.GetPtr(), itsApplyToDo != 0, itsDateToDo, itsApplyInProcess != 0);
        (theApplies ? prmApply : prmKeep).push_back(theMOE->GetID());
    }
}

void BRProcess::PerformSwitchOldProcess(const SQLNullableLong& prmMOID, BRVectorMgr<BROperationBlock>& prmCopyBlocks)
{
    MCTRACE("BRProcess::PerformSwitchOldProcess");
    DatabaseConnection* const theSessionP = GetDBConnect();
    const MCEnvelope<BRMO> theMOE = BRMO::GetByID(prmMOID, theSessionP);
    if (theMOE.IsNull()) {
        MCASSERTTEXT("!moE.IsNull()");
        return;
    }
    // Up for the whole move: a step's post may post its MO, which must not
    // take the new process for a change of process either.
    const SwitchFlagScope theSwitch(*theMOE.GetPtr());
    theMOE->Record().ProcessID = GetID();
    std::vector<MCEnvelope<BROperationBlock>> theCopyBlocks;
    for (const MCEnvelope<BRAPIObj>& theBlockE : prmCopyBlocks.Elements())
        theCopyBlocks.emplace_back(theBlockE);

    int theCounted = 0;
    int theMatched = 0;
    for (const MCEnvelope<BRMOStep>& theStepE : SwitchObjects<BRMOStep>(theSessionP, "M_MOSTEP.MOID", prmMOID)) {
        if (theStepE->Record().OperationBlockID.IsNull())
            continue;
        ++theCounted;
        const MCEnvelope<BROperationBlock> theMatchE =
            SwitchMatchingBlock(theCopyBlocks, theStepE->Record().OperationBlockID, theSessionP);
        if (theMatchE.IsNull())
            continue;
        ++theMatched;
        theStepE->Record().OperationBlockID = theMatchE->GetID();
        theStepE->InternalPost(false, SKIP_INTERNAL_VALIDATION);
    }
    if (theMatched != theCounted)
        MCASSERTTEXT("nbMOSMatched == nbMOS");

    theCounted = 0;
    theMatched = 0;
    for (const MCEnvelope<BRAltMOStep>& theAltE :
         SwitchObjects<BRAltMOStep>(theSessionP, "M_ALTMOSTEP.MOID", prmMOID)) {
        ++theCounted;
        const MCEnvelope<BROperationBlock> theMatchE =
            SwitchMatchingBlock(theCopyBlocks, theAltE->Record().OperationBlockID, theSessionP);
        if (theMatchE.IsNull())
            continue;
        ++theMatched;
        SwitchAltStep(*theAltE.GetPtr(), *theMatchE.GetPtr());
    }
    if (theMatched != theCounted)
        MCASSERTTEXT("nbAltMOSMatched == nbAltMOS");

    theMOE->InternalPost(false, SKIP_INTERNAL_VALIDATION);
}

// The step's route now follows the copy's route of the block, and the
// route's group the copy's block group.
void BRProcess::SwitchAltStep(BRAltMOStep& prmAltStep, BROperationBlock& prmCopyBlock)
{
    DatabaseConnection* const theSessionP = GetDBConnect();
    const MCEnvelope<BRAltMOStepRoute> theRouteE = SwitchOne<BRAltMOStepRoute>(
        theSessionP, "M_ALTMOSTEPROUTE.ALTMOSTEPROUTEID", prmAltStep.Record().AltMOStepRouteID);
    const MCEnvelope<BRAltMOStepGroup> theGroupE = SwitchOne<BRAltMOStepGroup>(
        theSessionP, "M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID", theRouteE->GetAltMOStepGroupID());
    const MCEnvelope<BRAltBlockRoute> theBlockRouteE = SwitchOne<BRAltBlockRoute>(
        theSessionP, "M_ALTBLOCKROUTE.ALTBLOCKROUTEID", prmCopyBlock.Record().AltBlockRouteID);
    if (theBlockRouteE->GetID().IsNull() || theBlockRouteE->GetGroupID().IsNull())
        MCASSERTTEXT("abrE->GetID() != INV_ID && abrE->AltBlockGroupID != INV_ID");

    theRouteE->SetAltBlockRouteID(theBlockRouteE->GetID());
    theRouteE->PostUpdate(DBCondition("M_ALTMOSTEPROUTE.ALTMOSTEPROUTEID").EqualID(theRouteE->GetID()));
    theGroupE->SetGroupOf(theGroupE->GetMOID(), theBlockRouteE->GetGroupID());
    theGroupE->PostUpdate(DBCondition("M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID").EqualID(theGroupE->GetID()));

    prmAltStep.Record().OperationBlockID = prmCopyBlock.GetID();
    if (prmAltStep.Record().OperationBlockID.IsNull() || prmAltStep.Record().AltMOStepRouteID.IsNull())
        MCASSERTTEXT("altMOS->OperationBlockID != INV_ID && altMOS->AltMOStepRouteID != INV_ID");
    prmAltStep.InternalPost(false, SKIP_INTERNAL_VALIDATION);
}
