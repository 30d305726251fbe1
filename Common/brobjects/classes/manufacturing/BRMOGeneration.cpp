// The structure of an MO made from its process in one pass inside the MO's
// post: its steps with their quantities and numbers, lot splits, indivisible
// sets, alternative routes, planned material and step links.
#include "BRMO.h"

#include "BRAltMOSSuccPred.h"
#include "BRAltMOStep.h"
#include "BRBOMItem.h"
#include "BRClientContext.h"
#include "BRErrObj.h"
#include "BRIndvisOprBlk.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRProcess.h"
#include "BRVectorMgr.h"
#include "IndvisMOStep.h"
#include "LinkedStepPairs.h"
#include "MCOREdebug.h"
#include "MOStepSuccPred.h"
#include "SQLSysParam.h"

#include <ctime>

// Steps come from theBlocks, all operation blocks of the process, while theRouting serves the
// aggregation and the choice of blocks to split. The order matters: quantities, lots, numbers,
// sets, alternatives, material, links. prmNewMO only reaches GenerateTransaction.
void BRMO::GenerateMOStep(bool prmNewMO)
{
    MCTRACE("BRMO::GenerateMOStep");
    BRProcess& theProcess = Process();
    BlockList theRouting;
    LinkList theLinks;
    GroupList theGroups;
    ReadRouting(theProcess, theRouting, theLinks, theGroups);
    BlockList theBlocks;
    theProcess.GetAllOperationBlocks(theBlocks);
    BOMLineList theLines;
    theProcess.GetAllBomItems(theLines, theBlocks, GetGenerationDate());

    // For this client the block list to split and theAltLinks both stay empty, so the splitting
    // loop further down does nothing and no alternative rows are generated.
    const bool theInterface = BRClientContext::IsZQVClient();
    BlockList theBlocksToSplit;
    if (!theInterface) {
        AggregationRoutingModification(theBlocks, theRouting, theLinks);
        // The step list is empty because no step exists yet; ChangeProcess passes its surviving
        // steps here instead.
        GetOperationBlockToSplit(theRouting, theBlocksToSplit, false, StepList());
    }
    StepList theSteps;
    for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks)
        theSteps.push_back(NewMOStep(*theBlockE.GetPtr()));
    AssignQuantity(theSteps, theBlocks, theLinks);
    for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocksToSplit)
        PerformLotSplitting(theBlockE, theSteps, false);
    // Numbering follows the splitting so that it sees the step list as the splitting leaves it.
    AssignStepNumber(theSteps, theLinks);
    if (NumbersStepsFromBlockCodes() && !ValidateStepNumber(theSteps))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STEP_NUMBERS_NOT_UNIQUE);
    // Before any step is dropped, so that the steps of inactive routes hand
    // their set on to their alternative steps.
    GenerateIndivis(theSteps, theGroups);
    // Filled by GenerateAltPredSucc and kept until GenerateTransaction has run, when
    // PerformMOStepIDFetch takes it up.
    BRVectorMgr<BRAltMOSSuccPred> theAltLinks;
    if (!theInterface) {
        GenerateAltMOStep(theSteps, theBlocks, theLinks);
        GenerateAltPredSucc(theSteps, theLinks, theAltLinks, false);
        GenerateAltTransaction(theSteps, theBlocks, theLines);
        // CleanAllMOStepV gets an empty list in place of theLines, which GenerateTransaction still
        // needs afterwards.
        BOMLineList theNoLines;
        CleanAllMOStepV(theSteps, theBlocks, theLinks, theGroups, theNoLines);
    }
    GenerateTransaction(theSteps, theBlocks, theLines, prmNewMO);
    BRAltMOSSuccPred::PerformMOStepIDFetch(theAltLinks);
    // Last, because each link stores the IDs of its two steps.
    GeneratePredSucc(theSteps, theLinks);
}

// With neither date every line counts.
std::time_t BRMO::GetGenerationDate() const
{
    const BRMOStruct& theRecord = Record();
    // A date of 0 counts as not set: with PlannedEndDate 0 and StatusDate 5000 the result is 5000,
    // with both 0 it is 0.
    return theRecord.PlannedEndDate != 0 ? theRecord.PlannedEndDate : theRecord.StatusDate;
}

// The process fills untyped vector managers' worth of rows; the caller's three lists are replaced
// by typed copies, not appended to.
void BRMO::ReadRouting(BRProcess& prmProcess, std::vector<MCEnvelope<BROperationBlock>>& prmRouting,
                       std::vector<MCEnvelope<BROprBlkSuccPred>>& prmLinks,
                       std::vector<MCEnvelope<BRIndvisOprBlk>>& prmGroups)
{
    BRVectorMgr<BROperationBlock> theRoutingV;
    BRVectorMgr<BROprBlkSuccPred> theLinksV;
    BRVectorMgr<BRIndvisOprBlk> theGroupsV;
    prmProcess.GetRouting(theRoutingV, theLinksV, theGroupsV, false);
    prmRouting = TypedElements<BROperationBlock>(theRoutingV);
    prmLinks = TypedElements<BROprBlkSuccPred>(theLinksV);
    prmGroups = TypedElements<BRIndvisOprBlk>(theGroupsV);
}

// Only adds links, so a caller rebuilding an MO must delete the old ones first, as ChangeProcess
// does.
void BRMO::GeneratePredSucc(const StepList& prmSteps, const LinkList& prmLinks)
{
    MCTRACE("BRMO::GeneratePredSucc");
    ForEachLinkedStepPair(prmSteps, prmLinks, [this](const MCEnvelope<BRMOStep>& prmPredE,
                                                     const MCEnvelope<BRMOStep>& prmSuccE) {
        const MCEnvelope<MOStepSuccPred> theStepLinkE(MOStepSuccPred::Create(GetDBConnect()));
        if (theStepLinkE.IsNull())
            MCASSERTTEXT("!stepSuccPredE.IsNull()");
        theStepLinkE->SetLink(GetID(), prmPredE->GetID(), prmSuccE->GetID());
        theStepLinkE->Post();
    });
}

// Stores one set per group and writes its ID into the steps' records in memory; the steps
// themselves are not posted here, so this must run before they are.
void BRMO::GenerateIndivis(const StepList& prmSteps, const GroupList& prmGroups)
{
    MCTRACE("BRMO::GenerateIndivis");
    for (const MCEnvelope<BRIndvisOprBlk>& theGroupE : prmGroups) {
        const MCEnvelope<IndvisMOStep> theSetE(IndvisMOStep::Create(GetDBConnect()));
        if (theSetE.IsNull())
            MCASSERTTEXT("!indMOSE.IsNull()");
        theSetE->SetMOID(GetID());
        // Posted before the members are visited, since they take the set's ID.
        theSetE->Post();
        for (const MCEnvelope<BROperationBlock>& theMemberE : theGroupE->Members()) {
            StepList theFound;
            FindMOStep(prmSteps, theFound, theMemberE->GetID(), true);
            // Each member block must yield exactly one step from this search; none or several
            // trips the assertion.
            if (theFound.size() != 1)
                MCASSERTTEXT("mosToProcess.size() == 1");
            BRMOStepStruct& theStep = theFound.front()->Record();
            theStep.IndvisMOStepID = theSetE->GetID();
            // A step that names an alternative step passes the same set on to it, and that row is
            // posted at once, without validations.
            if (theStep.AltMOStepID.IsNull())
                continue;
            const MCEnvelope<BRAltMOStep> theAltE = BRAltMOStep::GetByID(theStep.AltMOStepID, GetDBConnect());
            if (theAltE.IsNull())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
            theAltE->Record().IndvisMOStepID = theSetE->GetID();
            theAltE->InternalPost(false, SKIP_VALIDATIONS);
        }
    }
}
