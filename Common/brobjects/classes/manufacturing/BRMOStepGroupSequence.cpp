// The orders a step group states, checked against the routing of its
// members' blocks and the firm allocations between steps; the loop check of
// group links.
#include "BRMOStepGroup.h"

#include "BRBaseMemIterator.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistry.h"
#include "BROprBlkSuccPred.h"
#include "BRSharedRules.h"
#include "BRTransaction.h"
#include "HeldObject.h"
#include "MCOREdatetime.h"
#include "MCOREdebug.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"

#include <algorithm>

namespace {
constexpr char DATE_PATTERN[] = "%Y/%m/%d %H:%M:%S";
// These must match the column names in BRMOStepGroupSP::COLUMNS, since the links are read by field
// name.
constexpr char PRED_ID[] = "MOStepGroupPredID";
constexpr char SUCC_ID[] = "MOStepGroupSuccID";

// The group handles its links as plain BRAPIObj, without the link's record type, so an end is
// fetched by name into a local of the field's own type.
SQLNullableLong LinkEnd(BRAPIObj& prmLink, const char* prmFieldP)
{
    SQLNullableLong theID;
    prmLink.GetBRFieldValue(prmFieldP, &theID, sizeof theID);
    return theID;
}
} // namespace

// The caller puts the start block in prmVisited beforehand; otherwise a loop in the links would
// list the block as its own successor.
void BRMOStepGroup::FindSucc(const SQLNullableLong& prmBlockID, BlockList& prmBlocks, IDSet& prmVisited)
{
    FindLinked(prmBlockID, prmBlocks, prmVisited, true);
}

void BRMOStepGroup::FindPred(const SQLNullableLong& prmBlockID, BlockList& prmBlocks, IDSet& prmVisited)
{
    FindLinked(prmBlockID, prmBlocks, prmVisited, false);
}

// Depth first, a block before the blocks beyond it; each block once, so that a
// loop in stored links ends the walk.
void BRMOStepGroup::FindLinked(const SQLNullableLong& prmBlockID, BlockList& prmBlocks, IDSet& prmVisited,
                               bool prmDownstream)
{
    BRIterator<BROprBlkSuccPred> theLinks(GetDBConnect());
    theLinks.itsCondition =
        DBCondition(prmDownstream ? "M_OPRBLKSUCCPRED.OPRBLKPREDID" : "M_OPRBLKSUCCPRED.OPRBLKSUCCID")
            .EqualID(prmBlockID);
    // The neighbours are gathered first, so that this level has finished reading before a deeper
    // call starts a query of its own.
    BlockList theNext;
    while (theLinks.Next())
        theNext.push_back(prmDownstream ? (*theLinks)->GetSuccID() : (*theLinks)->GetPredID());
    for (const SQLNullableLong& theBlockID : theNext) {
        // The insert fails for a block already met. With links A-B, A-C, B-D and C-D read in that
        // order, the walk from A gives B, D, C, and D is not walked again through C.
        if (!prmVisited.insert(theBlockID.Value()).second)
            continue;
        prmBlocks.push_back(theBlockID);
        FindLinked(theBlockID, prmBlocks, prmVisited, prmDownstream);
    }
}

// An empty group keeps the map it had.
void BRMOStepGroup::BuildRoutingMap()
{
    MCTRACE("BRMOStepGroup::BuildRoutingMap");
    const StepList theMembers = Members();
    if (theMembers.empty())
        return;
    // Built afresh from the current members, so that blocks of steps that left do not linger.
    itsRoutingMap.clear();
    for (const MCEnvelope<BRMOStep>& theStepE : theMembers) {
        const SQLNullableLong theBlockID = theStepE->Record().OperationBlockID;
        const std::int32_t theBlock = theBlockID.Value();
        BlockList theSuccessors;
        BlockList thePredecessors;
        // Each direction has its own visited set, seeded with the member's block. That keeps the
        // block out of its own lists, so no block gets a relation to itself.
        IDSet theVisitedDown{theBlock};
        IDSet theVisitedUp{theBlock};
        FindSucc(theBlockID, theSuccessors, theVisitedDown);
        FindPred(theBlockID, thePredecessors, theVisitedUp);
        for (const SQLNullableLong& theSucc : theSuccessors) {
            // Both directions are stored, so a pair can be asked from either side. For a member on
            // block 10 with links 10-20 and 20-30, [10][30] becomes DOWNSTREAM and [30][10]
            // UPSTREAM, even if no member is on block 30.
            itsRoutingMap[theBlock][theSucc.Value()] = DOWNSTREAM;
            itsRoutingMap[theSucc.Value()][theBlock] = UPSTREAM;
        }
        // If stored links form a loop, a block can be in both lists; the entry written last
        // stands.
        for (const SQLNullableLong& thePred : thePredecessors) {
            itsRoutingMap[theBlock][thePred.Value()] = UPSTREAM;
            itsRoutingMap[thePred.Value()][theBlock] = DOWNSTREAM;
        }
    }
}

// Tells where the second block lies as seen from the first, and needs BuildRoutingMap to have run.
// The result is 0 for unrelated blocks, for blocks not in the map and for two steps on the same
// block. Lookups use find, because operator[] would add empty entries.
int BRMOStepGroup::Relation(const SQLNullableLong& prmFromBlockID, const SQLNullableLong& prmToBlockID)
{
    const auto theFrom = itsRoutingMap.find(prmFromBlockID.Value());
    if (theFrom == itsRoutingMap.end())
        return 0;
    const auto theTo = theFrom->second.find(prmToBlockID.Value());
    return theTo == theFrom->second.end() ? 0 : theTo->second;
}

// A later member may not lie upstream of an earlier one.
void BRMOStepGroup::ValidateSequence()
{
    RefuseOrderedMembers(MSG_SEQUENCE_AGAINST_ROUTING, false);
}

// The first pair of members, the earlier one first, of which the later lies
// upstream of the earlier (or downstream too, with prmEitherWay).
void BRMOStepGroup::RefuseOrderedMembers(int prmMessage, bool prmEitherWay)
{
    const StepList theMembers = Members();
    for (auto theFirst = theMembers.begin(); theFirst != theMembers.end(); ++theFirst) {
        // All pairs are compared, not just neighbours. With members on blocks 30, 5 and 10, where
        // 10 leads to 30 and 5 is unrelated, both neighbouring pairs pass and only the pair 30 and
        // 10 shows the wrong order.
        for (auto theSecond = std::next(theFirst); theSecond != theMembers.end(); ++theSecond) {
            const BRMOStepStruct& theI = (*theFirst)->Record();
            const BRMOStepStruct& theJ = (*theSecond)->Record();
            const int theRelation = Relation(theI.OperationBlockID, theJ.OperationBlockID);
            if (theRelation == UPSTREAM || (prmEitherWay && theRelation == DOWNSTREAM))
                ThrowErr(BRErrObj::RULE_VIOLATION, prmMessage, theI.MOCode, theI.StepNumber, theJ.MOCode,
                         theJ.StepNumber);
        }
    }
}

// Each member is checked against the one just before it: three members give the pairs 1-2 and 2-3,
// while an empty list or a single member gives none.
void BRMOStepGroup::ValidateWithFirmAllocations()
{
    const StepList theMembers = Members();
    for (std::size_t theIndex = 1; theIndex < theMembers.size(); ++theIndex)
        ValidateWithFirmAllocations2(theMembers[theIndex - 1]->GetID(), theMembers[theIndex]->GetID());
}

// The second step may not make what the first consumes under a firm allocation.
void BRMOStepGroup::ValidateWithFirmAllocations2(const SQLNullableLong& prmFirstStepID,
                                                 const SQLNullableLong& prmSecondStepID)
{
    MCTRACE("BRMOStepGroup::ValidateWithFirmAllocations2");
    // Values are bound by address, so the const parameter is copied into a local that lives until
    // the statement has run.
    SQLNullableLong theFirstID = prmFirstStepID;
    SQLNullableLong theConsumptionID;
    SQLSelectStatement theConsumptions(GetDBConnect());
    theConsumptions.BindNullableLong("M_TRANSACTION.TRANSACTIONID", &theConsumptionID);
    theConsumptions.AddTable("M_TRANSACTION");
    theConsumptions.AddTable("M_FIRMALLOCATION");
    SQLWhereText& theWhere = theConsumptions.GetWhereText();
    SQLAppendText(theWhere, "M_TRANSACTION.MOSTEPID = ");
    SQLAppendBoundNullableLong(theWhere, &theFirstID);
    SQLAppendText(theWhere, " AND M_FIRMALLOCATION.CONSUMPTIONID = M_TRANSACTION.TRANSACTIONID");
    theConsumptions.Execute();
    // Each fetch overwrites theConsumptionID, so the IDs are copied out before the second query
    // uses them. A consumption with two firm allocations appears twice, which only repeats its
    // check.
    BlockList theConsumptionIDs;
    while (theConsumptions.Fetch())
        theConsumptionIDs.push_back(theConsumptionID);

    // Taken by value, since the address of this copy is bound in the query below.
    for (SQLNullableLong theConsumedID : theConsumptionIDs) {
        SQLNullableLong theSecondID = prmSecondStepID;
        SQLNullableLong theProductionID;
        SQLNullableLong theAllocationID;
        SQLSelectStatement theProductions(GetDBConnect());
        theProductions.BindNullableLong("M_TRANSACTION.TRANSACTIONID", &theProductionID);
        theProductions.BindNullableLong("M_FIRMALLOCATION.FIRMALLOCID", &theAllocationID);
        theProductions.AddTable("M_TRANSACTION");
        theProductions.AddTable("M_FIRMALLOCATION");
        SQLWhereText& theCondition = theProductions.GetWhereText();
        SQLAppendText(theCondition, "M_TRANSACTION.MOSTEPID = ");
        SQLAppendBoundNullableLong(theCondition, &theSecondID);
        SQLAppendText(theCondition, " AND M_FIRMALLOCATION.PRODUCTIONID = M_TRANSACTION.TRANSACTIONID"
                                    " AND M_FIRMALLOCATION.CONSUMPTIONID = ");
        SQLAppendBoundNullableLong(theCondition, &theConsumedID);
        theProductions.Execute();
        // No row means that the second step produces nothing allocated to this consumption, so the
        // order of the two steps is free as far as it goes.
        if (!theProductions.Fetch())
            continue;
        // A conflict is certain from here on; the transactions and items are loaded only to
        // describe both sides in the message, the consumption first.
        MCEnvelope<BRTransaction> theConsumptionE;
        const BRTransaction& theConsumption = HeldObject(*this, theConsumptionE, theConsumedID);
        MCEnvelope<BRTransaction> theProductionE;
        const BRTransaction& theProduction = HeldObject(*this, theProductionE, theProductionID);
        MCEnvelope<BRItem> theConsumedItemE;
        const BRItem& theConsumedItem = HeldObject(*this, theConsumedItemE, theConsumption.GetItemID());
        MCEnvelope<BRItem> theProducedItemE;
        const BRItem& theProducedItem = HeldObject(*this, theProducedItemE, theProduction.GetItemID());
        const MCString theConsumedType =
            GetTypeDescription("M_TRANSACTIONTYPE", theConsumption.GetTransactionType());
        const MCString theConsumedDate = MCDateTime(static_cast<std::int32_t>(theConsumption.GetTransactionDate()))
                                             .Format(DATE_PATTERN);
        const MCString theProducedType = GetTypeDescription("M_TRANSACTIONTYPE", theProduction.GetTransactionType());
        const MCString theProducedDate = MCDateTime(static_cast<std::int32_t>(theProduction.GetTransactionDate()))
                                             .Format(DATE_PATTERN);
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SEQUENCE_AGAINST_ALLOCATION, theConsumedType.CStr(),
                 theConsumedDate.CStr(), theConsumedItem.Record().Code, theProducedType.CStr(),
                 theProducedDate.CStr(), theProducedItem.Record().Code);
    }
}

// This group's own members come as the session holds them.
void BRMOStepGroup::GetMOStepsFromGroup(const SQLNullableLong& prmGroupID, StepList& prmSteps)
{
    prmSteps.clear();
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    if (prmGroupID.Value() == GetID().Value())
        theSteps.SetFetchMode(BRIteratorAccess::FETCH_JOINED);
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOSTEPGROUPID").EqualID(prmGroupID);
    while (theSteps.Next())
        prmSteps.push_back(*theSteps);
    // Steps with equal numbers keep the order in which they were read.
    std::stable_sort(prmSteps.begin(), prmSteps.end(), [](const auto& prmLeftE, const auto& prmRightE) {
        return prmLeftE->Record().GroupSeqNumber < prmRightE->Record().GroupSeqNumber;
    });
}

// Every step of a successor group comes after every member, every step of a
// predecessor group before; only links in which this group is the
// predecessor name a successor group, so a group is never held against itself.
void BRMOStepGroup::ValidateGroupSequence()
{
    MCTRACE("BRMOStepGroup::ValidateGroupSequence");
    for (const MCEnvelope<BRAPIObj>& theLinkE : Links()) {
        // The list holds links of both directions. For group 7 with links 7-9 and 5-7, this loop
        // checks group 9 and passes over 5-7, whose predecessor group is found by the query below.
        if (LinkEnd(*theLinkE.GetPtr(), PRED_ID).Value() == GetID().Value())
            ValidateSuccessorGroup(LinkEnd(*theLinkE.GetPtr(), SUCC_ID));
    }
    BRBaseMemIterator theIncoming(GetObjectTypeIDByName(LINK_TYPE), GetDBConnect());
    theIncoming.itsCondition = DBCondition("M_MOSTEPGROUPSP.MOSTEPGROUPSUCCID").EqualID(GetID());
    // Collected before any check, because the checks run queries of their own.
    std::vector<MCEnvelope<BRAPIObj>> theLinks;
    while (theIncoming.Next())
        theLinks.push_back(*theIncoming);
    for (const MCEnvelope<BRAPIObj>& theLinkE : theLinks)
        ValidatePredecessorGroup(LinkEnd(*theLinkE.GetPtr(), PRED_ID));
}

void BRMOStepGroup::ValidateSuccessorGroup(const SQLNullableLong& prmGroupID)
{
    StepList theOthers;
    GetMOStepsFromGroup(prmGroupID, theOthers);
    for (const MCEnvelope<BRMOStep>& theMemberE : Members()) {
        for (const MCEnvelope<BRMOStep>& theOtherE : theOthers) {
            // Asked from the member's side, because the map is built outward from the members'
            // blocks: a block of the other group is in it whenever the routing connects the two.
            if (Relation(theMemberE->Record().OperationBlockID, theOtherE->Record().OperationBlockID) == UPSTREAM)
                RefuseAgainstLinkedGroup(*theMemberE.GetPtr(), *theOtherE.GetPtr(), prmGroupID);
            // The member is passed as the first step, so this refuses a successor group's step
            // that produces what the member consumes.
            ValidateWithFirmAllocations2(theMemberE->GetID(), theOtherE->GetID());
        }
    }
}

void BRMOStepGroup::ValidatePredecessorGroup(const SQLNullableLong& prmGroupID)
{
    StepList theOthers;
    GetMOStepsFromGroup(prmGroupID, theOthers);
    for (const MCEnvelope<BRMOStep>& theMemberE : Members()) {
        for (const MCEnvelope<BRMOStep>& theOtherE : theOthers) {
            // The mirror of the successor case: a step that should come before the member may not
            // lie downstream of it.
            if (Relation(theMemberE->Record().OperationBlockID, theOtherE->Record().OperationBlockID) == DOWNSTREAM)
                RefuseAgainstLinkedGroup(*theMemberE.GetPtr(), *theOtherE.GetPtr(), prmGroupID);
        }
    }
}

void BRMOStepGroup::RefuseAgainstLinkedGroup(const BRMOStep& prmMember, const BRMOStep& prmOther,
                                             const SQLNullableLong& prmOtherGroupID)
{
    // Loaded only for its code, which the message shows beside this group's own.
    MCEnvelope<BRMOStepGroup> theOtherGroupE;
    const BRMOStepGroup& theOtherGroup = HeldObject(*this, theOtherGroupE, prmOtherGroupID);
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINKED_GROUP_AGAINST_ROUTING, prmMember.Record().MOCode,
             prmMember.Record().StepNumber, Record().Code, prmOther.Record().MOCode, prmOther.Record().StepNumber,
             theOtherGroup.Record().Code);
}

// Only the links new or changed in this group's list start a walk; a link
// naming a group that does not exist is refused as any missing object.
void BRMOStepGroup::ValidateNoLoop()
{
    MCTRACE("BRMOStepGroup::ValidateNoLoop");
    // This group is on the path from the start, so a walk that comes back to it is a loop.
    IDSet thePath{GetID().Value()};
    // Shared by the walks of all links, so a group cleared once is not walked again. The
    // directions are kept apart, because a group cleared along its successors may still lead to a
    // loop along its predecessors.
    IDSet theSuccDone;
    IDSet thePredDone;
    const int theCount = static_cast<int>(Links().size());
    // Goes by index, because the status of a link is asked by its position in the list.
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        if (itsMOStepGroupSPList.GetElementStatus(theIndex) == BRVectorMgrBase::UNCHANGED)
            continue;
        MCEnvelope<BRAPIObj> theLinkE;
        itsMOStepGroupSPList.GetElement(theLinkE, theIndex);
        // The walk starts at the far end and leads away from this group: for group 7, a new link
        // 7-9 is followed from 9 through successors, a new link 5-7 from 5 through predecessors.
        const bool theFromPred = LinkEnd(*theLinkE.GetPtr(), PRED_ID).Value() == GetID().Value();
        const SQLNullableLong theStartID = LinkEnd(*theLinkE.GetPtr(), theFromPred ? SUCC_ID : PRED_ID);
        MCEnvelope<BRMOStepGroup> theStartE;
        BRMOStepGroup& theStart = HeldObject(*this, theStartE, theStartID);
        if (theStart.DetectLoop(thePath, theSuccDone, thePredDone, !theFromPred))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LOOP);
    }
}

// Walks depth first from group to group, each call running on the group it has reached and reading
// that group's links. prmPath holds the groups on the current chain. With 7-9 new and 9-4 and 4-7
// stored, the path grows from 7 to 9 to 4, and the return to 7 gives true.
bool BRMOStepGroup::DetectLoop(IDSet& prmPath, IDSet& prmSuccDone, IDSet& prmPredDone, bool prmPredecessor)
{
    const std::int32_t theID = GetID().Value();
    if (prmPath.contains(theID))
        return true;
    prmPath.insert(theID);
    IDSet& theDone = prmPredecessor ? prmPredDone : prmSuccDone;
    for (const MCEnvelope<BRAPIObj>& theLinkE : Links()) {
        const SQLNullableLong theNextID = LinkEnd(*theLinkE.GetPtr(), prmPredecessor ? PRED_ID : SUCC_ID);
        // A group's list also holds links of the other direction, in which the end read here is
        // the group itself. Without the first test such a link would pass for a loop.
        if (theNextID.Value() == theID || theDone.contains(theNextID.Value()))
            continue;
        MCEnvelope<BRMOStepGroup> theNextE;
        if (HeldObject(*this, theNextE, theNextID).DetectLoop(prmPath, prmSuccDone, prmPredDone, prmPredecessor))
            return true;
    }
    // Off the path but marked done: reaching a group by two ways is no loop. With 9-4, 9-6, 4-8
    // and 6-8, group 8 is cleared by way of 4 and skipped by way of 6.
    prmPath.erase(theID);
    theDone.insert(theID);
    return false;
}
