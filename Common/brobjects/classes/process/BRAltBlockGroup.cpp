/*
 * Manages a group of alternative routes through a process: it loads them, numbers them, checks
 * that they can stand in for one another and writes them with the group. Each route points back to
 * its group, and the group points to a process that was either handed to it or read by ID.
 * Validate should run before a post, because it sets missing route numbers and the default mark in
 * the route objects, which WriteRoutes then saves. Routes taken off the list are deleted from the
 * database at that same point.
 */
#include "BRAltBlockGroup.h"

#include "BRDeclaredDeletes.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRProcess.h"
#include "BRProcessRoutingView.h"
#include "BROprBlkSuccPred.h"
#include "DBCondition.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
const auto theBRAltBlockGroupRegistrar = BRObjectTypeRegistrar::Of<BRAltBlockGroup>();
} // namespace

// IsDefault and the route list have no column in the group's table; the routes are rows of their
// own that name the group.
const BRColumns<BRAltBlockGroup> BRAltBlockGroup::COLUMNS = {
    {"AltBlockGroupID", &BRAltBlockGroup::itsAltBlockGroupID, IDENTITY},
    {"ProcessID", &BRAltBlockGroup::itsProcessID, References("Process")},
    {"Code", &BRAltBlockGroup::itsCode},
    {"IsPermanent", &BRAltBlockGroup::itsIsPermanent, BOOL | VALUE_LIST},
    {"IsDefault", &BRAltBlockGroup::itsIsDefault, NO_COLUMN, BOOL | VALUE_LIST},
    {BRAltBlockGroup::ROUTE_LIST, &BRAltBlockGroup::itsAltBlockRouteList, NO_COLUMN},
};

BRAltBlockGroup::BRAltBlockGroup() = default;

// A route can outlive the group in someone else's envelope, so its plain pointer back is cleared
// here. Removed routes are covered too, and a route that has since moved to another group keeps
// its new link.
BRAltBlockGroup::~BRAltBlockGroup()
{
    for (const auto* theListP : {&itsAltBlockRouteList.Elements(), &itsAltBlockRouteList.GetDeletedElements()}) {
        for (const MCEnvelope<BRAPIObj>& theElementE : *theListP) {
            const MCEnvelope<BRAltBlockRoute> theRouteE(theElementE);
            if (!theRouteE.IsNull() && theRouteE->GetGroup() == this)
                theRouteE->SetGroup(nullptr);
        }
    }
}

void BRAltBlockGroup::SetProcess(BRProcess* prmProcessP)
{
    // Drops a process read earlier by ID, so that its envelope isn't held beside the one now
    // given. The given process is not owned: LetProcessGo must be called before it goes away.
    ForgetProcess();
    itsProcessP = prmProcessP;
}

void BRAltBlockGroup::LetProcessGo(const BRProcess* prmProcessP)
{
    // The comparison keeps the group's link when some other process is let go.
    if (itsProcessP == prmProcessP)
        ForgetProcess();
}

void BRAltBlockGroup::ForgetProcess()
{
    // Pointer and envelope are cleared together, since the pointer may refer to the very object
    // the envelope holds.
    itsProcessP = nullptr;
    itsReadProcessE = MCEnvelope<BRProcess>();
}

BRProcess* BRAltBlockGroup::Process()
{
    // A process that was handed over wins over the ID. Otherwise it is read once and kept; if the
    // read finds none, the pointer stays null and the next call tries again.
    if (itsProcessP == nullptr && !itsProcessID.IsNull()) {
        itsReadProcessE = BRProcess::GetByID(itsProcessID, GetDBConnect());
        itsProcessP = itsReadProcessE.GetPtr();
    }
    return itsProcessP;
}

std::vector<MCEnvelope<BRAltBlockRoute>> BRAltBlockGroup::Routes()
{
    // The caller gets its own vector, so later changes to the list don't disturb a loop over it,
    // but the route objects are shared: a number or mark set through it reaches the list's routes.
    std::vector<MCEnvelope<BRAltBlockRoute>> theRoutes;
    itsAltBlockRouteList.Load(this);
    for (int theIndex = 0; theIndex < itsAltBlockRouteList.GetElementCount(); ++theIndex)
        theRoutes.push_back(itsAltBlockRouteList.GetAt(theIndex));
    return theRoutes;
}

// The group has one vector: any name reads its routes.
void BRAltBlockGroup::OnReadVector(const char* /*prmVectorNameP*/)
{
    MCTRACE("BRAltBlockGroup::OnReadVector");
    // A group without an ID has no stored routes to read.
    if (GetID().IsNull())
        return;
    BRIterator<BRAltBlockRoute> theRoutes(GetDBConnect());
    theRoutes.itsCondition = DBCondition("M_ALTBLOCKROUTE.ALTBLOCKGROUPID");
    theRoutes.itsCondition.EqualID(GetID());
    std::vector<MCEnvelope<BRAltBlockRoute>> theLoaded;
    while (theRoutes.Next())
        theLoaded.push_back(*theRoutes);
    // The database returns rows in no set order: the list follows the routes' numbers.
    std::stable_sort(theLoaded.begin(), theLoaded.end(),
                     [](const MCEnvelope<BRAltBlockRoute>& prmFirstE, const MCEnvelope<BRAltBlockRoute>& prmSecondE) {
                         return prmFirstE->GetRouteNumber() < prmSecondE->GetRouteNumber();
                     });
    for (const MCEnvelope<BRAltBlockRoute>& theRouteE : theLoaded) {
        if (theRouteE->GetGroup() != this)
            theRouteE->SetGroup(this);
        // Loaded routes are appended directly and don't go through AddRoute, which would validate
        // each one.
        itsAltBlockRouteList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theRouteE));
    }
}

bool BRAltBlockGroup::BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    MCTRACE("BRAltBlockGroup::BRVectorAddElement");
    // An error raised by AddRoute is kept in this object and the route stays off the list. Vector
    // names are compared without regard to case.
    if (MCStrICmp(prmVectorNameP, ROUTE_LIST) == 0
        && !KeepsErrorOf([&] { AddRoute(MCEnvelope<BRAltBlockRoute>(prmElementE)); }))
        return false;
    return BRTypedObject::BRVectorAddElement(prmVectorNameP, prmElementE);
}

void BRAltBlockGroup::AddRoute(const MCEnvelope<BRAltBlockRoute>& prmRouteE)
{
    if (prmRouteE.IsNull() || std::strcmp(prmRouteE->GetObjectName().CStr(), BRAltBlockRoute::OBJECT_NAME) != 0)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BRAltBlockRoute::GetObjectNameS()");
    // The group is set first, so that the route is validated as a member of it; the route's own
    // error is then raised as the group's.
    prmRouteE->SetGroup(this);
    if (!prmRouteE->Validate())
        ThrowErr(*prmRouteE->GetErrObj());
}

bool BRAltBlockGroup::BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex)
{
    MCTRACE("BRAltBlockGroup::BRVectorDeleteElement");
    if (MCStrICmp(prmVectorNameP, ROUTE_LIST) == 0) {
        const MCEnvelope<BRAltBlockRoute> theRouteE = itsAltBlockRouteList.GetAt(prmIndex);
        if (theRouteE.IsNull())
            MCASSERTTEXT("!theRouteE.IsNull()");
        const bool theEmptied = KeepsErrorOf([&] {
            for (const char* theListP : {BRAltBlockRoute::BLOCK_LIST, BRAltBlockRoute::GROUP_LIST}) {
                int theCount = 0;
                theRouteE->BRVectorGetElementCount(theListP, theCount);
                // Runs from the last index down, because each removal shifts the later elements:
                // with three, 2, 1, 0 reaches them all, while counting up would skip some.
                for (int theIndex = theCount - 1; theIndex >= 0; --theIndex)
                    theRouteE->BRVectorDeleteElement(theListP, theIndex);
            }
        });
        // A route that could not be emptied stays on the list.
        if (!theEmptied)
            return false;
    }
    return BRTypedObject::BRVectorDeleteElement(prmVectorNameP, prmIndex);
}

bool BRAltBlockGroup::Delete()
{
    MCTRACE("BRAltBlockGroup::Delete");
    // Routes() loads the list first, so stored routes are counted even if nobody has asked for
    // them yet.
    for (int theRoute = static_cast<int>(Routes().size()) - 1; theRoute >= 0; --theRoute)
        BRVectorDeleteElement(ROUTE_LIST, theRoute);
    // A group that was never stored has no row to delete.
    if (!GetID().IsNull())
        DeleteRowsWithTheirChildren(*this, BRTypeHandleOf<BRAltBlockGroup>(),
                                    DBCondition("M_ALTBLOCKGROUP.ALTBLOCKGROUPID").EqualID(GetID()));
    return true;
}

namespace {

// The link ends on one side of the links whose other side is the block,
// ascending, so that two routes compare whatever the order of their links.
std::vector<std::int32_t> LinkedIDs(const std::vector<MCEnvelope<BROprBlkSuccPred>>& prmLinks,
                                    const SQLNullableLong& prmBlockID, bool prmPredecessors)
{
    // With links 3 to 5, 1 to 5 and 5 to 8, block 5 has the predecessors 1, 3 and the successor 8.
    // A block without links gives an empty list.
    std::vector<std::int32_t> theIDs;
    for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : prmLinks) {
        const SQLNullableLong& theMatch = prmPredecessors ? theLinkE->GetSuccID() : theLinkE->GetPredID();
        if (theMatch == prmBlockID)
            theIDs.push_back(prmPredecessors ? theLinkE->GetPredID() : theLinkE->GetSuccID());
    }
    std::sort(theIDs.begin(), theIDs.end());
    return theIDs;
}

} // namespace

bool BRAltBlockGroup::Validate()
{
    MCTRACE("BRAltBlockGroup::Validate");
    BRProcess* const theProcessP = Process();
    // The group's own rules come first, since they refuse an empty route list and fill in the
    // numbers and the default mark that the later steps work with.
    const bool thePassed = KeepsErrorOf([&] {
        ValidateOwnRules();
        if (theProcessP != nullptr)
            ValidateInProcess(*theProcessP, Routes());
    });
    if (!thePassed)
        return false;
    // Without a process, passing its own rules is enough; the base validation is run only for a
    // group that has one.
    return theProcessP == nullptr || BRDBBaseObj::Validate();
}

void BRAltBlockGroup::ValidateOwnRules()
{
    const std::vector<MCEnvelope<BRAltBlockRoute>> theRoutes = Routes();
    if (theRoutes.empty())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_ROUTE);
    if (itsIsPermanent != 0 && itsIsPermanent != 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PERMANENT_NOT_BOOLEAN);
    ValidateCode("M_ALTBLOCKGROUP.CODE", itsCode, false, true);
    // Left until last, because it changes the routes: a group refused by the checks above keeps
    // its routes as they were.
    NumberRoutes(theRoutes);
}

// Set in the route objects only: a route's post or update saves them.
void BRAltBlockGroup::NumberRoutes(const std::vector<MCEnvelope<BRAltBlockRoute>>& prmRoutes)
{
    bool theHasDefault = false;
    for (std::size_t theIndex = 0; theIndex < prmRoutes.size(); ++theIndex) {
        BRAltBlockRoute& theRoute = *prmRoutes[theIndex].GetPtr();
        // Only a missing number is filled in, from the route's position: 0, 5, 0 becomes 1, 5, 3.
        if (theRoute.GetRouteNumber() == 0)
            theRoute.SetRouteNumber(static_cast<std::int32_t>(theIndex + 1));
        if (theRoute.IsDefaultRoute() && theHasDefault)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TWO_DEFAULT_ROUTES, itsCode);
        theHasDefault = theHasDefault || theRoute.IsDefaultRoute();
    }
    // Needs at least one route, which ValidateOwnRules has made sure of.
    if (!theHasDefault)
        prmRoutes.front()->SetDefaultRoute(true);
}

void BRAltBlockGroup::ValidateInProcess(BRProcess& prmProcess, const std::vector<MCEnvelope<BRAltBlockRoute>>& prmRoutes)
{
    // A single route is accepted as long as the process is not marked validated.
    if (prmRoutes.size() < 2 && prmProcess.Record().Validated != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOO_FEW_ROUTES);
    // Once a post: the other groups of the process stay silent.
    if (prmRoutes.size() > 3 && !prmProcess.IsAltGroupWarned()) {
        // Four routes or more only bring a warning; the group still passes.
        prmProcess.LogWarning(MSG_MANY_ROUTES, itsCode);
        prmProcess.SetAltGroupWarned(true);
    }
    if (!itsProcessID.IsNull() && !IDExist("M_PROCESS", "M_PROCESS.PROCESSID", itsProcessID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PROCESS_NOT_FOUND);
    ValidateInterchangeable(prmProcess, prmRoutes);
    for (const MCEnvelope<BRAltBlockRoute>& theRouteE : prmRoutes) {
        if (theRouteE->GetGroup() != this)
            theRouteE->SetGroup(this);
        if (!theRouteE->Validate())
            ThrowErr(*theRouteE->GetErrObj());
    }
}

// Every route starts below the same parent, its entry block has the same
// predecessors and its exit block the same successors as the others'.
void BRAltBlockGroup::ValidateInterchangeable(BRProcess& prmProcess,
                                              const std::vector<MCEnvelope<BRAltBlockRoute>>& prmRoutes)
{
    // The predecessor and successor lists get one entry per route, in route order; the parents
    // only get one for a route with a block in memory.
    std::vector<SQLNullableLong> theParents;
    std::vector<std::vector<std::int32_t>> thePreds;
    std::vector<std::vector<std::int32_t>> theSuccs;
    for (const MCEnvelope<BRAltBlockRoute>& theRouteE : prmRoutes) {
        // Only a route whose blocks are in memory already tells its level.
        const MCEnvelope<BROperationBlock> theHeldE = theRouteE->FirstHeldBlock();
        if (!theHeldE.IsNull())
            theParents.push_back(theHeldE->Record().ParentOprBlockID);
        const std::vector<MCEnvelope<BROperationBlock>> theFirst = theRouteE->Blocks();
        if (theFirst.empty())
            ThrowErr(BRErrObj::RULE_VIOLATION, BRAltBlockRoute::MSG_NO_BLOCK);
        const std::vector<MCEnvelope<BROperationBlock>> theBlocks = theRouteE->AllBlocks();
        BRProcess::BlockList theCandidates;
        prmProcess.GetPotentialGroupMembers(theCandidates, theFirst.front()->GetID());
        std::vector<std::int32_t> theRoutePreds;
        std::vector<std::int32_t> theRouteSuccs;
        const auto theOnRoute = [&](const MCEnvelope<BROperationBlock>& prmCandidateE) {
            return !prmCandidateE.IsNull() && BRAltBlockRoute::HoldsBlock(theBlocks, prmCandidateE->GetID());
        };
        const auto theEntry = std::find_if(theCandidates.begin(), theCandidates.end(), theOnRoute);
        if (theEntry != theCandidates.end()) {
            // Entry and exit are the first and last candidates on the route, so the result depends
            // on the order of the candidates. With candidates 10, 11, 12, 13 and a route holding
            // 11 and 12, the entry is 11 and the exit 12; a route of one block has the same block
            // for both.
            const auto theExit = std::find_if(theCandidates.rbegin(), theCandidates.rend(), theOnRoute);
            const std::vector<MCEnvelope<BROprBlkSuccPred>> theLinks = BRProcessRoutingView(prmProcess).Links();
            theRoutePreds = LinkedIDs(theLinks, (*theEntry)->GetID(), true);
            theRouteSuccs = LinkedIDs(theLinks, (*theExit)->GetID(), false);
        }
        // When no candidate is on the route both lists are empty, and they match only other routes
        // whose lists are empty too.
        thePreds.push_back(std::move(theRoutePreds));
        theSuccs.push_back(std::move(theRouteSuccs));
    }
    // Comparing neighbours is enough: if no two neighbours differ, all are equal. For predecessors
    // {1,3}, {1,3}, {1,4} the second pair differs and the group is refused.
    if (std::adjacent_find(theParents.begin(), theParents.end(), std::not_equal_to<>()) != theParents.end())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROUTES_ON_OTHER_LEVELS);
    for (const auto* theEndsP : {&thePreds, &theSuccs}) {
        if (std::adjacent_find(theEndsP->begin(), theEndsP->end(), std::not_equal_to<>()) != theEndsP->end())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROUTES_NOT_INTERCHANGEABLE);
    }
}

bool BRAltBlockGroup::Post()
{
    MCTRACE("BRAltBlockGroup::Post");
    const bool thePosted = BRDBBaseObj::Post();
    // The group goes first because WriteRoutes copies its ID into the routes.
    WriteRoutes();
    // The link to the process ends with the post; the next call of Process() reads it again by ID.
    // PostUpdate keeps the link.
    ForgetProcess();
    return thePosted;
}

bool BRAltBlockGroup::PostUpdate(const DBCondition& prmCondition)
{
    MCTRACE("BRAltBlockGroup::PostUpdate");
    const bool theUpdated = BRDBBaseObj::PostUpdate(prmCondition);
    WriteRoutes();
    return theUpdated;
}

// A removed default route hands its mark to the first route left, when the
// group still offers a choice.
void BRAltBlockGroup::WriteRoutes()
{
    for (int theIndex = 0; theIndex < itsAltBlockRouteList.GetElementCount(); ++theIndex) {
        const MCEnvelope<BRAltBlockRoute> theRouteE = itsAltBlockRouteList.GetAt(theIndex);
        // Every listed route gets the ID in memory, but only added and modified ones are written.
        theRouteE->SetGroupID(GetID());
        const int theStatus = itsAltBlockRouteList.GetElementStatus(theIndex);
        if (theStatus == BRVectorMgrBase::ADDED)
            theRouteE->Post();
        else if (theStatus == BRVectorMgrBase::MODIFIED)
            theRouteE->PostUpdate(DBCondition("M_ALTBLOCKROUTE.ALTBLOCKROUTEID").EqualID(theRouteE->GetID()));
    }
    bool theDefaultRemoved = false;
    for (const MCEnvelope<BRAPIObj>& theElementE : itsAltBlockRouteList.GetDeletedElements()) {
        const MCEnvelope<BRAltBlockRoute> theRouteE(theElementE);
        theDefaultRemoved = theDefaultRemoved || theRouteE->IsDefaultRoute();
        theRouteE->Delete();
    }
    // With three routes and the default removed, the first of the two left takes the mark; with
    // only one left nothing is changed here. The loop above has already run, so the mark needs an
    // update of its own.
    if (theDefaultRemoved && itsAltBlockRouteList.GetElementCount() > 1) {
        const MCEnvelope<BRAltBlockRoute> theFirstE = itsAltBlockRouteList.GetAt(0);
        theFirstE->SetDefaultRoute(true);
        theFirstE->PostUpdate(DBCondition("M_ALTBLOCKROUTE.ALTBLOCKROUTEID").EqualID(theFirstE->GetID()));
    }
}

std::function<void()> BRAltBlockGroup::OwnerLinksRestorer()
{
    // The three are handed over together because the pointer may refer to what the envelope holds;
    // restoring one without the other could leave it dangling.
    return RestorerOf(itsProcessP, itsReadProcessE, itsProcessID);
}
