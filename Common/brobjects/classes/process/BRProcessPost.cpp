// The validation of a process before its save: identity, item, code,
// quantity range, a routing without loops and, when the routing is to be
// validated, its operations, micro-routings, productions, terminal blocks and
// alternative routes; then its indivisible groups and alternative block
// groups.
#include "BRProcess.h"

#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRProcessRoutingView.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

bool PostIDIn(const std::vector<SQLNullableLong>& prmIDs, const SQLNullableLong& prmID)
{
    return !prmID.IsNull() && std::find(prmIDs.begin(), prmIDs.end(), prmID) != prmIDs.end();
}

// The production lines of a route, as (item, quantity).
using PostProductions = std::vector<std::pair<SQLNullableLong, double>>;

// The quantities are doubles, so they match when they differ by less than the tolerance; an exact
// comparison would part two that differ by rounding alone.
bool PostMatchesProduction(const PostProductions& prmReference, const BRBOMItem& prmLine)
{
    return std::any_of(prmReference.begin(), prmReference.end(), [&](const auto& prmPair) {
        return prmPair.first == prmLine.GetItemID()
               && std::fabs(prmPair.second - prmLine.GetQty()) < MCDouble::GetTolerance();
    });
}

} // namespace

std::vector<SQLNullableLong> BRProcess::RemovedIDs(const BRVectorMgrBase& prmList)
{
    std::vector<SQLNullableLong> theIDs;
    for (const MCEnvelope<BRAPIObj>& theElementE : prmList.GetDeletedElements()) {
        if (!theElementE->GetID().IsNull())
            theIDs.push_back(theElementE->GetID());
    }
    return theIDs;
}

void BRProcess::ExternalPostValidation()
{
    MCTRACE("BRProcess::ExternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRProcessStruct* theSavedP = Saved();
    if (theSavedP == nullptr)
        return;
    if (Record().OprCount != theSavedP->OprCount)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OPR_COUNT_CHANGED);
    if (Record().Validated != theSavedP->Validated)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_VALIDATED_CHANGED);
}

// The order matters: ValidateItemRules may clear itsValidateRouting, so it has to run before the
// steps that read that flag, ValidateDefaultProcessRouting and the test guarding
// ValidateRoutingRules. ValidateStoredChanges dereferences Saved() without a test and so needs the
// condition in front of it.
void BRProcess::InternalPostValidation()
{
    MCTRACE("BRProcess::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    if (Saved() != nullptr)
        ValidateStoredChanges();
    ValidateItemRules();
    ValidateOwnCode();
    ValidateQtyRange(Record().MinimumQty, Record().MaximumQty);
    ValidateQtyOverlap();
    BlockList theBlocks;
    GetAllOperationBlocks(theBlocks);
    ValidateNoLoop();
    ValidateDefaultProcessRouting();
    if (itsValidateRouting != 0)
        ValidateRoutingRules(theBlocks);
    ValidateIndivisibleGroups();
    // The tidying comes after the routing rules, so when these run, an empty route beside a
    // producing first route is refused there rather than dropped here.
    if (!BRClientContext::IsZQVClient())
        TidyAltBlockGroups();
}

void BRProcess::ValidateStoredChanges()
{
    RefuseChangedID();
    const BRProcessStruct& theSaved = *Saved();
    // The lookup of M_MO rows stands last, so it runs just when the item really differs. The item
    // may change as long as no MO refers to the process.
    if (!BRClientContext::IsZQVClient() && !(Record().ItemID == theSaved.ItemID)
        && FkIDExist("M_MO", "M_MO.PROCESSID", GetID()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ITEM_CHANGE_WITH_MO);
    if (std::strcmp(Record().UserInfo, theSaved.UserInfo) != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_USER_INFO_CHANGED);
}

// A new process may wait for the item its post makes; without the item rules
// a process without item cannot have its routing validated.
void BRProcess::ValidateItemRules()
{
    const bool theCreatesItem = GetSysParamInt(SysParamNumber("MOD_CreateProcessItem")) != 0;
    // Through the interface a missing item is no error here: at most the routing goes unvalidated,
    // and the bought-item rule is not applied.
    if (BRClientContext::IsZQVInterface()) {
        if (Record().ItemID.IsNull() && !theCreatesItem)
            itsValidateRouting = 0;
        return;
    }
    // This return has to precede the null test, because the item of a new process may not exist
    // yet. Once stored, a process without an item is refused.
    if (Saved() == nullptr && theCreatesItem)
        return;
    if (Record().ItemID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_ITEM);
    if (ReadItem(MSG_ITEM_NOT_FOUND).Record().ItemType == BRItem::ITEM_TYPE_BOUGHT)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BOUGHT_ITEM);
}

// The default process of an item has its routing validated.
void BRProcess::ValidateDefaultProcessRouting()
{
    if (Record().ItemID.IsNull())
        return;
    const BRItem& theItem = ReadItem(MSG_OBJECT_NOT_FOUND);
    // The process's own ID must be set, so that a process without an ID is not taken for the
    // default of an item that has none.
    if (theItem.Record().ProcessID == GetID() && !GetID().IsNull() && itsValidateRouting == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DEFAULT_NOT_VALIDATED);
}

// An item read for another ItemID than the current one is read again.
BRItem& BRProcess::ReadItem(int prmMissingMessage)
{
    if (itsItemE.IsNull() || !(itsItemE->GetID() == Record().ItemID))
        itsItemE = BRItem::GetByID(Record().ItemID, GetDBConnect());
    // ThrowErr must not return here, since the last line dereferences the envelope. The caller
    // picks the message.
    if (itsItemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, prmMissingMessage);
    return *itsItemE.GetPtr();
}

// In a ZQV client the one rule applied is that each block has an operation. Elsewhere the
// aggregation switch runs first, so the checks after it see the lines as it leaves them.
void BRProcess::ValidateRoutingRules(const BlockList& prmBlocks)
{
    const bool theChecksStructure = !BRClientContext::IsZQVClient();
    if (theChecksStructure)
        PerformSwitchBOMItemForAggregation(prmBlocks);
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        if (BRProcessRoutingView::ElementsOf(*theBlockE.GetPtr(), BROperationBlock::OB_OPERATION_LIST).empty())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BLOCK_WITHOUT_OPERATION, theBlockE->Record().Code);
        if (theChecksStructure && IsParentOB(theBlockE->GetID()))
            ValidateMicroRouting(theBlockE->GetID());
    }
    if (!theChecksStructure)
        return;
    int theOnRoute = 0;
    int theOffRoute = 0;
    // No production at all passes. One line off the routes plus a group of two routes with one
    // line each counts 1 + 1 = 2 and is refused.
    if (GetNumberOfProduction(prmBlocks, theOnRoute, theOffRoute) > 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MORE_THAN_ONE_PRODUCTION);
    ValidateTerminalOperation(prmBlocks);
    ValidateRoutesProduceAlike();
}

// Every route of a group produces what its first route produces, item by
// item and quantity by quantity.
void BRProcess::ValidateRoutesProduceAlike()
{
    itsAltBlockGroupList.Load(this);
    for (const MCEnvelope<BRAPIObj>& theGroupE : itsAltBlockGroupList.Elements()) {
        const std::vector<MCEnvelope<BRAltBlockRoute>> theRoutes =
            static_cast<BRAltBlockGroup&>(*theGroupE.GetPtr()).Routes();
        // Starts empty for each group. If the first route produces nothing, a production on a
        // later route is refused.
        PostProductions theReference;
        for (std::size_t theRoute = 0; theRoute < theRoutes.size(); ++theRoute) {
            const std::vector<MCEnvelope<BROperationBlock>> theBlocks = theRoutes[theRoute]->Blocks();
            std::size_t theMatched = 0;
            for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks) {
                for (const MCEnvelope<BRAPIObj>& theLineE :
                     BRProcessRoutingView::ElementsOf(*theBlockE.GetPtr(), BROperationBlock::BOM_ITEM_LIST)) {
                    const auto& theLine = static_cast<const BRBOMItem&>(*theLineE.GetPtr());
                    if (theLine.GetBOMItemType() != BRBOMItem::PRODUCED)
                        continue;
                    // With a first route making 5 of one item and 2 of another, a later route
                    // making 4 of the first item fails at once in the last branch. One making just
                    // the 5 ends with theMatched at 1 against 2 and fails after its blocks are
                    // walked: the count is what catches a missing line.
                    if (theRoute == 0) {
                        theReference.emplace_back(theLine.GetItemID(), theLine.GetQty());
                    } else if (PostMatchesProduction(theReference, theLine)) {
                        ++theMatched;
                    } else {
                        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROUTES_PRODUCE_DIFFERENTLY,
                                 theBlockE->GetDisplayCode().CStr());
                    }
                }
            }
            // A route without blocks is named by its group's code.
            if (theRoute != 0 && theMatched != theReference.size()) {
                char theGroupCode[251] = {};
                theGroupE->GetFieldValueAsString("Code", theGroupCode, sizeof theGroupCode);
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROUTES_PRODUCE_DIFFERENTLY,
                         theBlocks.empty() ? theGroupCode : theBlocks.front()->GetDisplayCode().CStr());
            }
        }
    }
}

// Groups removed from the list are not checked; a new one is never among them.
void BRProcess::ValidateIndivisibleGroups()
{
    itsIndivisibleList.Load(this);
    const std::vector<SQLNullableLong> theRemoved = RemovedIDs(itsIndivisibleList);
    for (const MCEnvelope<BRAPIObj>& theElementE : itsIndivisibleList.Elements()) {
        if (PostIDIn(theRemoved, theElementE->GetID()))
            continue;
        auto& theGroup = static_cast<BRIndvisOprBlk&>(*theElementE.GetPtr());
        // The group is tied to this process and its ID before BeforePost runs, so its own checks
        // can rely on both.
        theGroup.SetProcess(this);
        theGroup.SetProcessID(GetID());
        theGroup.BeforePost();
    }
}

// Empty routes leave their groups, groups of fewer than two routes leave the
// process; the others validate themselves.
void BRProcess::TidyAltBlockGroups()
{
    itsAltBlockGroupList.Load(this);
    for (const MCEnvelope<BRAPIObj>& theElementE : itsAltBlockGroupList.Elements()) {
        auto& theGroup = static_cast<BRAltBlockGroup&>(*theElementE.GetPtr());
        const std::vector<MCEnvelope<BRAltBlockRoute>> theRoutes = theGroup.Routes();
        // Runs from the last route down, since a deletion shifts the routes behind it: theRoutes
        // is a copy from before the deletions, and the lower indexes still agree with the list.
        // The cast to int lets an empty list start at -1 and end the loop at once.
        for (int theRoute = static_cast<int>(theRoutes.size()) - 1; theRoute >= 0; --theRoute) {
            if (theRoutes[static_cast<std::size_t>(theRoute)]->Blocks().empty())
                theGroup.BRVectorDeleteElement(BRAltBlockGroup::ROUTE_LIST, theRoute);
        }
    }
    // Needs the pass above to be finished: a group of three routes, two of them empty, now has one
    // left and is dropped here.
    for (int theIndex = static_cast<int>(itsAltBlockGroupList.Elements().size()) - 1; theIndex >= 0; --theIndex) {
        if (itsAltBlockGroupList.GetAt(theIndex)->Routes().size() < 2)
            BRVectorDeleteElement(ALT_BLOCK_GROUP_LIST, theIndex);
    }
    for (const MCEnvelope<BRAPIObj>& theElementE : itsAltBlockGroupList.Elements()) {
        auto& theGroup = static_cast<BRAltBlockGroup&>(*theElementE.GetPtr());
        theGroup.SetProcess(this);
        // Validate reports failure by its result and leaves the error on the group, so it is
        // raised here for the process.
        if (!theGroup.Validate())
            ThrowErr(*theGroup.GetErrObj());
    }
}
