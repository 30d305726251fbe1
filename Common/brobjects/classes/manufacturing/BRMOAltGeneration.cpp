// The MO's copy of its process's alternative routes: a group row per block
// group, a route row per block route with the wanted routes active, an
// alternative step for every step of a block on a route, the links that touch
// alternative steps and their planned material.
#include "BRMO.h"

#include "AltStepCopy.h"
#include "AltTransaction.h"
#include "BRAltBlockGroup.h"
#include "BRAltBlockRoute.h"
#include "BRAltMOSSuccPred.h"
#include "BRAltMOStep.h"
#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "BRBOMItem.h"
#include "BRDBIterator.h"
#include "BRDeleteIterator.h"
#include "BRErrObj.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRJoinIterator.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRSharedRules.h"
#include "BRTransaction.h"
#include "LinkedStepPairs.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "PlannedMaterial.h"
#include "SQLBindingBuilders.h"

#include <algorithm>
#include <string>

namespace {

using RouteList = std::vector<MCEnvelope<BRAltMOStepRoute>>;

// The route objects that stand for the default routes only say which routes
// are wanted: they leave the MO's list when the generation ends, however it
// ends, so that no later post of the MO takes them for a client's request.
class WantedRoutes {
public:
    // The size of the list at construction is the only thing that later separates a client's
    // requests from the defaults, so the object has to exist before the first default is added.
    explicit WantedRoutes(BRVectorMgrBase& prmList)
        : itsList(prmList), itsRequested(prmList.Elements().size())
    {
    }
    // A copy would refer to the same list, and the end of its life would take the default routes
    // out while the original is still being asked about them.
    WantedRoutes(const WantedRoutes&) = delete;
    WantedRoutes& operator=(const WantedRoutes&) = delete;
    ~WantedRoutes()
    {
        // Counting down from the end means that taking one element out cannot shift those still to
        // go. With no requests and three defaults it takes out 2, 1 and 0; with two requests and
        // no defaults the first test, 2 > 2, already fails and the requests stay.
        for (std::size_t theIndex = itsList.Elements().size(); theIndex-- > itsRequested;)
            itsList.TakeOutElement(static_cast<int>(theIndex));
    }

    bool IsWanted(const SQLNullableLong& prmBlockRouteID) const
    {
        return std::any_of(itsList.Elements().begin(), itsList.Elements().end(), [&](const auto& prmRouteE) {
            return static_cast<const BRAltMOStepRoute&>(*prmRouteE.GetPtr()).GetAltBlockRouteID() == prmBlockRouteID;
        });
    }

private:
    // Held by reference, so the list must outlive this object.
    BRVectorMgrBase& itsList;
    // Elements from this index on are defaults; those before it were on the list already and are
    // left alone.
    std::size_t itsRequested;
};

std::string IDText(const SQLNullableLong& prmID)
{
    return std::to_string(prmID.Value());
}

bool IsPermanent(BRAltBlockGroup& prmGroup)
{
    // Starting from 0 makes a group count as not permanent if the read leaves the variable
    // untouched.
    std::int32_t thePermanent = 0;
    prmGroup.GetBRFieldValue("IsPermanent", &thePermanent, sizeof thePermanent);
    return thePermanent != 0;
}

// Joins the block groups of the MO's process to their routes marked as default and puts one
// unposted route object per match on the list. Nothing is written here: GenerateAltMOStep makes
// the real rows and uses these objects only to decide which of them are active.
void AddDefaultRoutes(BRMO& prmMO, BRVectorMgrBase& prmWanted)
{
    BRJoinIterator theGroups{BRObjectType(BRAltBlockGroup::OBJECT_NAME)};
    theGroups = DBCondition("M_ALTBLOCKGROUP.PROCESSID").EqualID(prmMO.Record().ProcessID);
    BRJoinIterator theDefaults{BRObjectType(BRAltBlockRoute::OBJECT_NAME)};
    theDefaults = DBCondition("M_ALTBLOCKROUTE.DEFAULTROUTE").EqualLong(1);
    theDefaults.SetJoinField(&theGroups, "AltBlockGroupID", "M_ALTBLOCKROUTE.ALTBLOCKGROUPID");
    std::vector<MCEnvelope<BRAPIObj>> theFound;
    theDefaults.GetResultSet(theFound, prmMO.GetDBConnect());
    for (const MCEnvelope<BRAPIObj>& theBlockRouteE : theFound) {
        const MCEnvelope<BRAltMOStepRoute> theRouteE(BRAltMOStepRoute::Create(prmMO.GetDBConnect()));
        if (theRouteE.IsNull())
            MCASSERTTEXT("!rteE.IsNull()");
        // No group row exists for the MO at this point, so the object cannot name one; IsWanted
        // looks only at the block route.
        theRouteE->SetAltMOStepGroupID(INV_ID);
        theRouteE->SetAltBlockRouteID(theBlockRouteE->GetID());
        theRouteE->SetActiveRoute(1);
        prmWanted.AddElement(MCEnvelope<BRAPIObj>(theRouteE));
    }
}

// A group that the MO had before keeps its type; a new one is fixed only
// when its block group is permanent.
MCEnvelope<BRAltMOStepGroup> NewAltStepGroup(BRMO& prmMO, BRAltBlockGroup& prmBlockGroup)
{
    const MCEnvelope<BRAltMOStepGroup> theGroupE(BRAltMOStepGroup::Create(prmMO.GetDBConnect()));
    if (theGroupE.IsNull())
        MCASSERTTEXT("!grpE.IsNull()");
    theGroupE->SetGroupOf(prmMO.GetID(), prmBlockGroup.GetID());
    // The search comes before the new group is posted. The new row has the same MO and block
    // group, so after the post it could be found as its own former group and the type would be
    // lost.
    BRDBIterator<BRAltMOStepGroup> theFormer(prmMO.GetDBConnect());
    theFormer.SetIgnoreRAM(true);
    const std::string theWhere = "M_ALTMOSTEPGROUP.MOID=" + IDText(prmMO.GetID())
                                 + " AND M_ALTMOSTEPGROUP.ALTBLOCKGROUPID=" + IDText(prmBlockGroup.GetID());
    SQLAppendText(theFormer.GetQuery().GetWhereText(), theWhere.c_str());
    if (theFormer.Next())
        theGroupE->SetAltMOSType((*theFormer)->GetAltMOSType());
    else
        theGroupE->SetAltMOSType(IsPermanent(prmBlockGroup) ? 1 : 0);
    // Posted before it is returned, because the caller stores this group's ID in each of its route
    // rows.
    theGroupE->Post();
    return theGroupE;
}

// Turns the plain step of a block into a pair: the plain step stays in prmSteps and an alternative
// step with its data is written beside it. The route must have been posted already, as the
// alternative step refers to it by ID.
void NewAltMOStep(BRMO& prmMO, BRMO::StepList& prmSteps, const SQLNullableLong& prmBlockID,
                  const MCEnvelope<BRAltMOStepRoute>& prmRouteE)
{
    BRMO::StepList theFound;
    // The block must have exactly one step: none, or several from a split, fails the assertion
    // below, since the alternative step could not tell which one to copy.
    BRMO::FindMOStep(prmSteps, theFound, prmBlockID, true);
    if (theFound.size() != 1)
        MCASSERTTEXT("len == 1");
    BRMOStep& theStep = *theFound.front().GetPtr();
    const BRMOStepStruct& theFrom = theStep.Record();
    const MCEnvelope<BRAltMOStep> theAltE(BRAltMOStep::Create(prmMO.GetDBConnect()));
    if (theAltE.IsNull())
        MCASSERTTEXT("!altMosE.IsNull()");
    BRAltMOStepStruct& theAlt = theAltE->Record();
    theAlt.AltMOStepID = INV_ID;
    theAlt.AltMOStepRouteID = prmRouteE->GetID();
    theAlt.MOID = theFrom.MOID;
    theAlt.OperationBlockID = theFrom.OperationBlockID;
    theAlt.OperationID = theFrom.OperationID;
    theAlt.IndvisMOStepID = theFrom.IndvisMOStepID;
    theAlt.StepNumber = theFrom.StepNumber;
    CopyStepIntoAltStep(theFrom, theAlt);
    theAltE->InternalPost(false, BRBaseObj::SKIP_EXTERNAL_VALIDATION);
    // The ID is read only after the post, because the record was filled with INV_ID. From here on
    // this field marks the step as lying on a route: NewAltLink and GenerateAltTransaction both
    // decide by it. The plain step is changed in memory only and is not posted here.
    theStep.Record().AltMOStepID = theAltE->GetID();
    if (prmRouteE->IsActiveRoute())
        theStep.SetOnActiveRoute(true);
}

// Each side named by its alternative step, else held as the plain step; empty
// between two plain steps, which an MO step link joins.
MCEnvelope<BRAltMOSSuccPred> NewAltLink(BRMO& prmMO, const MCEnvelope<BRMOStep>& prmPredE,
                                        const MCEnvelope<BRMOStep>& prmSuccE)
{
    const MCEnvelope<BRAltMOSSuccPred> theLinkE(BRAltMOSSuccPred::Create(prmMO.GetDBConnect()));
    if (theLinkE.IsNull())
        MCASSERTTEXT("!altSuccPredE.IsNull()");
    // A null alternative ID means a plain step. If the predecessor is plain and the successor has
    // alternative step 12, the link holds the predecessor as a step object and the successor as ID
    // 12.
    const SQLNullableLong& thePredAltID = prmPredE->Record().AltMOStepID;
    const SQLNullableLong& theSuccAltID = prmSuccE->Record().AltMOStepID;
    if (thePredAltID.IsNull())
        theLinkE->SetPredMOStep(prmPredE);
    else
        theLinkE->SetAltMOSPredID(thePredAltID);
    if (theSuccAltID.IsNull())
        theLinkE->SetSuccMOStep(prmSuccE);
    else
        theLinkE->SetAltMOSSuccID(theSuccAltID);
    theLinkE->SetMOID(prmMO.GetID());
    // The link filled above was never posted, so dropping it leaves no row. The empty envelope
    // tells GenerateAltPredSucc to pass over the pair.
    if (thePredAltID.IsNull() && theSuccAltID.IsNull())
        return MCEnvelope<BRAltMOSSuccPred>();
    return theLinkE;
}

// A stored row of the same alternative step, item and direction is reused
// and taken out of prmExisting; otherwise a new row is made.
void WriteAltTransaction(BRMO& prmMO, const BRBOMItem& prmLine, const BRMOStep& prmStep,
                         std::vector<MCEnvelope<AltTransaction>>& prmExisting)
{
    const SQLNullableLong& theAltStepID = prmStep.Record().AltMOStepID;
    const std::int32_t theType = PlannedTransactionType(prmLine);
    // With a type of -1 the direction is not compared, and a stored row of the same step and item
    // matches whichever way it goes.
    const auto theFound = std::find_if(prmExisting.begin(), prmExisting.end(), [&](const auto& prmRowE) {
        return prmRowE->GetAltMOStepID() == theAltStepID && prmRowE->GetItemID() == prmLine.GetItemID()
               && (theType == -1 || prmRowE->GetTransactionType() == theType);
    });
    // Kept in a variable because the erase below invalidates theFound, and the answer is needed
    // again after it.
    const bool theReused = theFound != prmExisting.end();
    MCEnvelope<AltTransaction> theRowE;
    if (theReused) {
        theRowE = *theFound;
        // Once taken out, the row can serve no second line and escapes the deletion at the end of
        // GenerateAltTransaction. If two lines want the same item at one step and one row is
        // stored, the first line reuses it and the second gets a new row.
        prmExisting.erase(theFound);
    } else {
        theRowE = MCEnvelope<AltTransaction>(AltTransaction::Create(prmMO.GetDBConnect()));
        if (theRowE.IsNull())
            MCASSERTTEXT("!trnE.IsNull()");
    }
    // A reused row needs nothing from the item, but a line whose item cannot be found is refused
    // here before its row is written.
    const MCEnvelope<BRItem> theItemE = BRItem::GetByID(prmLine.GetItemID(), prmMO.GetDBConnect());
    if (theItemE.IsNull())
        prmMO.ThrowErr(BRErrObj::RULE_VIOLATION, BRMO::MSG_OBJECT_NOT_FOUND);
    theRowE->SetConsumptionType(prmLine.GetConsumptionType());
    if (theType == BRTransaction::TRN_TO_CONSUME)
        theRowE->SetPctRequired(prmLine.GetPctRequired());
    // A fixed quantity is the line's own: an alternative step is never split.
    theRowE->SetQty(PlannedLineQty(prmLine, prmStep.Record(), 1.0, theRowE->GetQty()));
    // A reused row takes over only the consumption type, the required percentage of a consumption
    // and the quantity. Its step, item, unit, date and direction stay as stored.
    if (theReused) {
        theRowE->PostUpdate(DBCondition("M_ALTTRANSACTION.ALTTRANSACTIONID").EqualID(theRowE->GetID()));
        return;
    }
    theRowE->SetStep(prmMO.GetID(), theAltStepID);
    theRowE->SetItem(prmLine.GetItemID(), theItemE->Record().UOMID);
    theRowE->SetMulQtyUOM(1.0);
    theRowE->SetTransactionDate(prmMO.GetEffectiveDate(prmStep));
    theRowE->SetTransactionType(theType);
    theRowE->Post();
}

} // namespace

// Runs before GenerateAltPredSucc and GenerateAltTransaction, which depend on the alternative step
// IDs it leaves in prmSteps. It first writes the groups and all their routes, then walks the
// blocks and gives each step on a route its alternative step.
void BRMO::GenerateAltMOStep(StepList& prmSteps, const BlockList& prmBlocks, const LinkList& /*prmLinks*/)
{
    MCTRACE("BRMO::GenerateAltMOStep");
    // Has to stand before the defaults are added, and lives until the method is left, so the early
    // return and an exception clear the list as well.
    WantedRoutes theWanted(itsAltMOStepRouteList);
    // One request is enough to keep all defaults out. A group that no request names then gets its
    // routes, but none of them active.
    if (itsAltMOStepRouteList.Elements().empty())
        AddDefaultRoutes(*this, itsAltMOStepRouteList);
    // Still empty means that the process has no default route either. No group, route or
    // alternative step is then made, even if the process has alternative groups.
    if (itsAltMOStepRouteList.Elements().empty())
        return;
    RouteList theRoutes;
    BRIterator<BRAltBlockGroup> theGroups(GetDBConnect());
    theGroups.itsCondition = DBCondition("M_ALTBLOCKGROUP.PROCESSID").EqualID(Record().ProcessID);
    while (theGroups.Next()) {
        const MCEnvelope<BRAltBlockGroup> theGroupE = *theGroups;
        const MCEnvelope<BRAltMOStepGroup> theStepGroupE = NewAltStepGroup(*this, *theGroupE.GetPtr());
        BRIterator<BRAltBlockRoute> theBlockRoutes(GetDBConnect());
        theBlockRoutes.itsCondition = DBCondition("M_ALTBLOCKROUTE.ALTBLOCKGROUPID").EqualID(theGroupE->GetID());
        while (theBlockRoutes.Next()) {
            const MCEnvelope<BRAltMOStepRoute> theRouteE(BRAltMOStepRoute::Create(GetDBConnect()));
            if (theRouteE.IsNull())
                MCASSERTTEXT("!rteE.IsNull()");
            const SQLNullableLong theBlockRouteID = (*theBlockRoutes)->GetID();
            // Every route of the group gets a row, wanted or not; only the active flag differs.
            // PassRouteRequests can later switch the MO from one of these rows to another.
            theRouteE->SetActiveRoute(theWanted.IsWanted(theBlockRouteID) ? 1 : 0);
            theRouteE->SetAltBlockRouteID(theBlockRouteID);
            theRouteE->SetAltMOStepGroupID(theStepGroupE->GetID());
            theRouteE->Post();
            theRoutes.push_back(theRouteE);
        }
    }
    // Goes from the last block to the first. The test compares before it decrements, so three
    // blocks give 2, 1, 0 and an empty list ends at once without the unsigned index wrapping into
    // the loop.
    for (std::size_t theIndex = prmBlocks.size(); theIndex-- > 0;) {
        const BROperationBlock& theBlock = *prmBlocks[theIndex].GetPtr();
        if (theBlock.Record().AltBlockRouteID.IsNull())
            continue;
        const auto theRoute = std::find_if(theRoutes.begin(), theRoutes.end(), [&](const auto& prmRouteE) {
            return prmRouteE->GetAltBlockRouteID() == theBlock.Record().AltBlockRouteID;
        });
        // A block of a route that no group of the process holds stays a
        // plain step.
        if (theRoute != theRoutes.end())
            NewAltMOStep(*this, prmSteps, theBlock.GetID(), *theRoute);
    }
}

// Visits the step pairs that the block links join and makes a link where at least one side has an
// alternative step. With prmPostNow the links are written at once and prmDeferred stays untouched;
// otherwise they are only collected there, and posting them is left to the caller.
void BRMO::GenerateAltPredSucc(const StepList& prmSteps, const LinkList& prmLinks,
                               BRVectorMgr<BRAltMOSSuccPred>& prmDeferred, bool prmPostNow)
{
    MCTRACE("BRMO::GenerateAltPredSucc");
    ForEachLinkedStepPair(prmSteps, prmLinks, [&](const MCEnvelope<BRMOStep>& prmPredE,
                                                  const MCEnvelope<BRMOStep>& prmSuccE) {
        const MCEnvelope<BRAltMOSSuccPred> theAltLinkE = NewAltLink(*this, prmPredE, prmSuccE);
        if (theAltLinkE.IsNull())
            return;
        if (prmPostNow)
            theAltLinkE->Post();
        else
            prmDeferred.AppendLoadedElement(MCEnvelope<BRAPIObj>(theAltLinkE));
    });
}

// Brings the planned material of the alternative steps in line with the BOM lines: stored rows
// that fit are updated, missing ones are made, and those that no line claimed are deleted.
void BRMO::GenerateAltTransaction(const StepList& prmSteps, const BlockList& prmBlocks,
                                  const std::vector<MCEnvelope<BRBOMItem>>& prmLines)
{
    MCTRACE("BRMO::GenerateAltTransaction");
    std::vector<MCEnvelope<AltTransaction>> theExisting;
    // A new MO has no row yet, and no material to reuse.
    if (ExistsInDB()) {
        BRIterator<AltTransaction> theStored(GetDBConnect());
        theStored.itsCondition = DBCondition("M_ALTTRANSACTION.MOID").EqualID(GetID());
        // Rows of other transaction types are not loaded, so they are neither reused nor deleted
        // below.
        theStored.itsCondition.And(DBCondition("M_ALTTRANSACTION.TRANSACTIONTYPE")
                                       .InList({BRTransaction::TRN_TO_PRODUCE, BRTransaction::TRN_TO_CONSUME}));
        while (theStored.Next())
            theExisting.push_back(*theStored);
    }
    for (const MCEnvelope<BRBOMItem>& theLineE : prmLines) {
        // A line whose block is not among prmBlocks is passed over. A row stored for it earlier
        // stays in theExisting and is deleted at the end.
        if (FindOperationBlock(prmBlocks, theLineE->GetOperationBlockID()).IsNull())
            continue;
        StepList theSteps;
        FindMOStep(prmSteps, theSteps, theLineE->GetOperationBlockID(), true);
        const BRMOStep& theStep = *theSteps.front().GetPtr();
        // Material of a plain step is not handled here.
        if (!theStep.Record().AltMOStepID.IsNull())
            WriteAltTransaction(*this, *theLineE.GetPtr(), theStep, theExisting);
    }
    // Only unclaimed rows are left by now: of five stored rows, three reused ones are gone from
    // the list and two are deleted, each by its own ID. This must follow the loop over all lines,
    // or rows that a later line would reuse would be lost.
    for (const MCEnvelope<AltTransaction>& theLeftE : theExisting) {
        BRDeleteIterator<AltTransaction> theDelete(GetDBConnect());
        theDelete.itsCondition = DBCondition("M_ALTTRANSACTION.ALTTRANSACTIONID").EqualID(theLeftE->GetID());
        theDelete.DeleteAll();
    }
}

