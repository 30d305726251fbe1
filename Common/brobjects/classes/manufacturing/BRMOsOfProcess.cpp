// The MOs of a changed process, as the process reaches them: which of them
// the change reaches, their remaking from the changed routing, the move of
// the others onto the saved copy of the previous version, and the share of a
// changed BOM line on their planned consumptions.
#include "BRAltBlockRoute.h"
#include "BRAltMOStep.h"
#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "BRBOMItem.h"
#include "BRIterator.h"
#include "BRJoinIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BRProcessMOs.h"
#include "BRStoredRows.h"
#include "BRTransaction.h"
#include "DBCondition.h"
#include "MCOREdebug.h"

#include <cstring>

namespace {

// A not-started MO when ApplyToDo is set (and its planned end lies after
// DateToDo, when one is given); an MO in process when ApplyInProcess is set.
bool SwitchChangeApplies(const BRMO& prmMO, const BRProcessMOs::Reach& prmReach)
{
    // The date is compared strictly: an MO planned to end exactly at DateToDo is not reached. A
    // date of 0 means no limit.
    if (prmMO.IsNotStarted() && prmReach.itsToDo
        && (prmReach.itsDateToDo == 0 || prmMO.Record().PlannedEndDate > prmReach.itsDateToDo))
        return true;
    // An MO that is neither not started nor in process gets false whatever the flags say, and so
    // ends up among those kept on the previous version.
    return prmMO.IsInProcess() && prmReach.itsInProcess;
}

// The block as its row stands: a block the change altered or removed is
// still found as the previous version had it.
MCEnvelope<BROperationBlock> SwitchStoredBlock(const SQLNullableLong& prmBlockID, DatabaseConnection* prmSessionP)
{
    const std::vector<MCEnvelope<BROperationBlock>> theRows =
        ReadStoredRows<BROperationBlock>(prmSessionP, "M_OPERATIONBLOCK.OPERATIONBLOCKID", prmBlockID);
    // The empty envelope travels up through SwitchMatchingBlock as "no match", so the step
    // concerned is counted as unmatched.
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
    // The code alone is not enough: the block must also pass OperationUsed for the stored block's
    // ID. The order of the copy's blocks matters when several qualify, as the first one wins.
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmCopyBlocks) {
        if (std::strcmp(theBlockE->Record().Code, theStoredE->Record().Code) == 0
            && theBlockE->OperationUsed(prmBlockID))
            return theBlockE;
    }
    return MCEnvelope<BROperationBlock>();
}

// Gathers every object before returning, so the callers change and post them after the iterator is
// gone, not in the middle of its reading.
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

// For lookups by an ID whose row must exist. Callers use the result without testing it.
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
    // Tied to a scope so that the flag comes down on every way out, an exception from a post
    // included.
    explicit SwitchFlagScope(BRMO& prmMO) : itsMO(prmMO) { itsMO.SetProcessSwitched(true); }
    ~SwitchFlagScope() { itsMO.SetProcessSwitched(false); }
    // A copy's destructor would lower the flag while the first scope still needs it.
    SwitchFlagScope(const SwitchFlagScope&) = delete;
    SwitchFlagScope& operator=(const SwitchFlagScope&) = delete;

private:
    // Not owned: the MO must outlive the scope, so its envelope is declared before the scope in
    // MoveOnto.
    BRMO& itsMO;
};

// The step's route now follows the copy's route of the block, and the
// route's group the copy's block group.
void SwitchAltStep(DatabaseConnection* prmSessionP, BRAltMOStep& prmAltStep, BROperationBlock& prmCopyBlock)
{
    // Two chains are read before anything is written: from the step to its route and on to the
    // route's group, and from the copy's block to its block route, which also gives the block
    // group.
    const MCEnvelope<BRAltMOStepRoute> theRouteE = SwitchOne<BRAltMOStepRoute>(
        prmSessionP, "M_ALTMOSTEPROUTE.ALTMOSTEPROUTEID", prmAltStep.Record().AltMOStepRouteID);
    const MCEnvelope<BRAltMOStepGroup> theGroupE = SwitchOne<BRAltMOStepGroup>(
        prmSessionP, "M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID", theRouteE->GetAltMOStepGroupID());
    const MCEnvelope<BRAltBlockRoute> theBlockRouteE = SwitchOne<BRAltBlockRoute>(
        prmSessionP, "M_ALTBLOCKROUTE.ALTBLOCKROUTEID", prmCopyBlock.Record().AltBlockRouteID);
    if (theBlockRouteE->GetID().IsNull() || theBlockRouteE->GetGroupID().IsNull())
        MCASSERTTEXT("abrE->GetID() != INV_ID && abrE->AltBlockGroupID != INV_ID");

    // The MO's own route and group rows stay and keep their IDs; only what they point to in the
    // process changes. That is why the step's AltMOStepRouteID needs no change below.
    theRouteE->SetAltBlockRouteID(theBlockRouteE->GetID());
    theRouteE->PostUpdate(DBCondition("M_ALTMOSTEPROUTE.ALTMOSTEPROUTEID").EqualID(theRouteE->GetID()));
    // The group is passed its present MO again, so only its block group is replaced.
    theGroupE->SetGroupOf(theGroupE->GetMOID(), theBlockRouteE->GetGroupID());
    theGroupE->PostUpdate(DBCondition("M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID").EqualID(theGroupE->GetID()));

    // The step comes last, when the route and group it hangs on already point to the copy.
    prmAltStep.Record().OperationBlockID = prmCopyBlock.GetID();
    if (prmAltStep.Record().OperationBlockID.IsNull() || prmAltStep.Record().AltMOStepRouteID.IsNull())
        MCASSERTTEXT("altMOS->OperationBlockID != INV_ID && altMOS->AltMOStepRouteID != INV_ID");
    prmAltStep.InternalPost(false, BRBaseObj::SKIP_INTERNAL_VALIDATION);
}

// The MO side of a process change, reached through the BRProcessMOs interface. Sort splits the MOs
// in two; Remake then suits those the change applies to, and MoveOnto those that keep the previous
// version. The class holds no data, so each call stands on the session and IDs it is given.
class BRMOsOfProcess : public BRProcessMOs {
public:
    // Passes on a reference to the object itself, so the instance has to stay alive as long as it
    // may be called; the one at the end of the file is static for that reason.
    BRMOsOfProcess() { Register(*this); }

    void Sort(DatabaseConnection* prmSessionP, const SQLNullableLong& prmProcessID, const Reach& prmReach,
              IDList& prmApply, IDList& prmKeep) const override
    {
        // Each MO goes into exactly one of the lists. They are appended to, not cleared, so what
        // the caller had in them stays.
        for (const MCEnvelope<BRMO>& theMOE : SwitchObjects<BRMO>(prmSessionP, "M_MO.PROCESSID", prmProcessID)) {
            if (theMOE->GetID().IsNull())
                MCASSERTTEXT("moE->GetID() != INV_ID");
            (SwitchChangeApplies(*theMOE.GetPtr(), prmReach) ? prmApply : prmKeep).push_back(theMOE->GetID());
        }
    }

    // Keeps the order of the IDs: two MOs coded A and B give "A, B", and an empty list gives an
    // empty string.
    std::string CodesOf(DatabaseConnection* prmSessionP, const IDList& prmMOIDs) const override
    {
        std::string theCodes;
        for (const SQLNullableLong& theMOID : prmMOIDs) {
            const MCEnvelope<BRMO> theMOE = BRMO::GetByID(theMOID, prmSessionP);
            if (!theCodes.empty())
                theCodes += ", ";
            if (!theMOE.IsNull())
                theCodes += theMOE->Record().Code;
        }
        return theCodes;
    }

    // False tells the caller that the MO could not be loaded and nothing was done.
    bool Remake(DatabaseConnection* prmSessionP, const SQLNullableLong& prmMOID, const Routing& prmRouting,
                const LinesAt& prmLinesAt) const override
    {
        const MCEnvelope<BRMO> theMOE = BRMO::GetByID(prmMOID, prmSessionP);
        if (theMOE.IsNull())
            return false;
        // The lines are asked for at this MO's own generation date, so two MOs of one process may
        // be remade from different BOM lines.
        BOMLineList theLines = prmLinesAt(theMOE->GetGenerationDate());
        // The old routing goes along with the new one, while the lines are handed over by move and
        // must not be used here afterwards.
        theMOE->ChangeProcess(prmRouting.itsProcessID, prmRouting.itsOldBlocks, prmRouting.itsOldLinks,
                              prmRouting.itsNewBlocks, prmRouting.itsNewLinks, prmRouting.itsNewGroups,
                              std::move(theLines));
        return true;
    }

    void MoveOnto(DatabaseConnection* prmSessionP, const SQLNullableLong& prmMOID, const SQLNullableLong& prmCopyID,
                  const BlockList& prmCopyBlocks) const override
    {
        const MCEnvelope<BRMO> theMOE = BRMO::GetByID(prmMOID, prmSessionP);
        if (theMOE.IsNull()) {
            MCASSERTTEXT("!moE.IsNull()");
            return;
        }
        // Up for the whole move: a step's post may post its MO, which must not
        // take the new process for a change of process either.
        const SwitchFlagScope theSwitch(*theMOE.GetPtr());
        // Changed before the steps are posted, under the flag, so that the MO already names the
        // copy while its steps move to the copy's blocks.
        theMOE->Record().ProcessID = prmCopyID;
        MoveSteps(prmSessionP, prmMOID, prmCopyBlocks);
        MoveAltSteps(prmSessionP, prmMOID, prmCopyBlocks);
        // The scope's destructor runs only after this post, so the flag is still up here and the
        // post does not touch the steps just moved.
        theMOE->InternalPost(false, BRBaseObj::SKIP_INTERNAL_VALIDATION);
    }

    void CarryPctRequired(DatabaseConnection* prmSessionP, const SQLNullableLong& prmBlockID,
                          const SQLNullableLong& prmItemID, std::int32_t prmPctRequired) const override
    {
        BRJoinIterator theSteps{BRObjectType(BRMOStep::OBJECT_NAME)};
        // The steps are found by block alone, so the new share reaches the planned consumptions of
        // every MO that has a step on this block.
        theSteps = DBCondition("M_MOSTEP.OPERATIONBLOCKID").EqualID(prmBlockID);
        BRJoinIterator theTransactions{BRObjectType(BRTransaction::OBJECT_NAME)};
        // Reported consumptions have another type and keep the share they were posted with.
        theTransactions =
            DBCondition("M_TRANSACTION.ITEMID")
                .EqualID(prmItemID)
                .And(DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(BRTransaction::TRN_TO_CONSUME));
        theTransactions.SetJoinField(&theSteps, "MOStepID", "M_TRANSACTION.MOSTEPID");
        std::vector<MCEnvelope<BRBaseObj>> theFound;
        theTransactions.GetResultSet(theFound, prmSessionP);
        for (const MCEnvelope<BRBaseObj>& theTransactionE : theFound) {
            // The cast holds because the iterator was built for the BRTransaction object type;
            // changing that type means changing the cast.
            static_cast<BRTransaction&>(*theTransactionE.GetPtr()).Record().PctRequired = prmPctRequired;
            theTransactionE->InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
        }
    }

private:
    static void MoveSteps(DatabaseConnection* prmSessionP, const SQLNullableLong& prmMOID,
                          const BlockList& prmCopyBlocks)
    {
        int theCounted = 0;
        int theMatched = 0;
        for (const MCEnvelope<BRMOStep>& theStepE : SwitchObjects<BRMOStep>(prmSessionP, "M_MOSTEP.MOID", prmMOID)) {
            // A step without a block has nothing to match, so it is left out of the count too and
            // cannot upset the comparison at the end.
            if (theStepE->Record().OperationBlockID.IsNull())
                continue;
            ++theCounted;
            const MCEnvelope<BROperationBlock> theMatchE =
                SwitchMatchingBlock(prmCopyBlocks, theStepE->Record().OperationBlockID, prmSessionP);
            // An unmatched step keeps its old block and the loop goes on, so the others still
            // move.
            if (theMatchE.IsNull())
                continue;
            ++theMatched;
            theStepE->Record().OperationBlockID = theMatchE->GetID();
            theStepE->InternalPost(false, BRBaseObj::SKIP_INTERNAL_VALIDATION);
        }
        // Judged after the loop, over all steps: of five steps, one without a block, four are
        // counted, and three matches raise the assertion.
        if (theMatched != theCounted)
            MCASSERTTEXT("nbMOSMatched == nbMOS");
    }

    static void MoveAltSteps(DatabaseConnection* prmSessionP, const SQLNullableLong& prmMOID,
                             const BlockList& prmCopyBlocks)
    {
        int theCounted = 0;
        int theMatched = 0;
        for (const MCEnvelope<BRAltMOStep>& theAltE :
             SwitchObjects<BRAltMOStep>(prmSessionP, "M_ALTMOSTEP.MOID", prmMOID)) {
            // Unlike in MoveSteps, no alternative step is passed over: one without a block counts
            // as well and would show up as unmatched.
            ++theCounted;
            const MCEnvelope<BROperationBlock> theMatchE =
                SwitchMatchingBlock(prmCopyBlocks, theAltE->Record().OperationBlockID, prmSessionP);
            if (theMatchE.IsNull())
                continue;
            ++theMatched;
            // Posts the step itself along with its route and group, so no post follows here.
            SwitchAltStep(prmSessionP, *theAltE.GetPtr(), *theMatchE.GetPtr());
        }
        if (theMatched != theCounted)
            MCASSERTTEXT("nbAltMOSMatched == nbAltMOS");
    }
};

// Creating this object is what registers the class; nothing else in the file refers to it.
const BRMOsOfProcess theBRMOsOfProcess;

} // namespace
