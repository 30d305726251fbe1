// The production of a process's item: whether a block stands on an
// alternative route, how many productions the routing has, and the production
// line added to a block or to each route of an alternative block group.
#include "BRProcess.h"

#include "BRClientContext.h"
#include "BRFieldEntry.h"
#include "BRProcessRoutingView.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <algorithm>
#include <map>

namespace {

// The cast is unchecked, so the caller must pass an element of a block's BOM_ITEM_LIST.
bool ProductionIsOf(const BRAPIObj& prmLine, const SQLNullableLong& prmItemID)
{
    const auto& theLine = static_cast<const BRBOMItem&>(prmLine);
    return theLine.GetBOMItemType() == BRBOMItem::PRODUCED && theLine.GetItemID() == prmItemID;
}

// The production lines among the block's lines, loaded when needed.
int ProductionCountLines(BROperationBlock& prmBlock, const SQLNullableLong& prmItemID)
{
    const std::vector<MCEnvelope<BRAPIObj>> theLines =
        BRProcessRoutingView::ElementsOf(prmBlock, BROperationBlock::BOM_ITEM_LIST);
    return static_cast<int>(std::count_if(theLines.begin(), theLines.end(), [&](const MCEnvelope<BRAPIObj>& prmLineE) {
        return ProductionIsOf(*prmLineE.GetPtr(), prmItemID);
    }));
}

// Whether a block of the route has a line of the item, whatever its type.
bool ProductionRouteHasLineOf(const std::vector<MCEnvelope<BROperationBlock>>& prmBlocks,
                              const SQLNullableLong& prmItemID)
{
    return std::any_of(prmBlocks.begin(), prmBlocks.end(), [&](const MCEnvelope<BROperationBlock>& prmBlockE) {
        const std::vector<MCEnvelope<BRAPIObj>> theLines =
            BRProcessRoutingView::ElementsOf(*prmBlockE.GetPtr(), BROperationBlock::BOM_ITEM_LIST);
        return std::any_of(theLines.begin(), theLines.end(), [&](const MCEnvelope<BRAPIObj>& prmLineE) {
            return static_cast<const BRBOMItem&>(*prmLineE.GetPtr()).GetItemID() == prmItemID;
        });
    });
}

// The value goes into the field as it stands: the line's own setter would
// count it as a change a client made.
template <class V> void ProductionSetLineField(BRAPIObj& prmLine, const char* prmNameP, const V& prmValue)
{
    // The cast below is unchecked: V has to be the very type the field is stored as, and it is
    // deduced from the argument. That is why the callers spell out double, std::int32_t and
    // std::time_t.
    BRFieldEntry* theEntryP = prmLine.FindField(prmNameP, false, false);
    MCASSERT(theEntryP != nullptr);
    *static_cast<V*>(theEntryP->GetLocalValueBufP()) = prmValue;
}

} // namespace

// Compares the objects rather than their IDs, so a block without an ID is found too, while a
// second object for the same stored block is not.
bool BRProcess::IsInRoute(const MCEnvelope<BROperationBlock>& prmBlockE)
{
    MCTRACE("BRProcess::IsInRoute");
    itsAltBlockGroupList.Load(this);
    for (const MCEnvelope<BRAPIObj>& theGroupE : itsAltBlockGroupList.Elements()) {
        for (const MCEnvelope<BRAltBlockRoute>& theRouteE :
             static_cast<BRAltBlockGroup&>(*theGroupE.GetPtr()).Routes()) {
            const std::vector<MCEnvelope<BROperationBlock>> theBlocks = theRouteE->Blocks();
            if (std::any_of(theBlocks.begin(), theBlocks.end(), [&](const MCEnvelope<BROperationBlock>& prmHeldE) {
                    return prmHeldE.GetPtr() == prmBlockE.GetPtr();
                }))
                return true;
        }
    }
    return false;
}

// The result is not the sum of the two output counts: it is the lines off the routes plus 0, 1 or
// 2 for each alternative group, since one line on each of its routes amounts to a single
// production. ValidateRoutingRules refuses a result above 1.
int BRProcess::GetNumberOfProduction(const BlockList& prmBlocks, int& prmOnRoute, int& prmOffRoute)
{
    MCTRACE("BRProcess::GetNumberOfProduction");
    prmOnRoute = 0;
    prmOffRoute = 0;
    // In a ZQV client the groups are not looked at: each line counts as off the routes and the map
    // stays empty.
    const bool theCountsRoutes = !BRClientContext::IsZQVClient();
    // Per group: its routes, and the production lines on them.
    std::map<const BRAPIObj*, std::pair<int, int>> theGroups;
    if (theCountsRoutes) {
        itsAltBlockGroupList.Load(this);
        for (const MCEnvelope<BRAPIObj>& theGroupE : itsAltBlockGroupList.Elements())
            theGroups[theGroupE.GetPtr()] = {
                static_cast<int>(static_cast<BRAltBlockGroup&>(*theGroupE.GetPtr()).Routes().size()), 0};
    }
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        const int theLines = ProductionCountLines(*theBlockE.GetPtr(), Record().ItemID);
        if (theCountsRoutes && IsInRoute(theBlockE)) {
            const auto theGroup = theGroups.find(GetGroupOfOperationBlock(theBlockE->GetID()).GetPtr());
            // A lookup without a match must not be dereferenced; its lines still count in
            // prmOnRoute but add nothing to the result.
            if (theGroup != theGroups.end())
                theGroup->second.second += theLines;
            prmOnRoute += theLines;
        } else {
            prmOffRoute += theLines;
        }
    }
    // For a group of three routes, two lines add 0, three add 1 and four add 2, which alone
    // exceeds the limit of one. The test on theRoutes keeps a group with no routes, where 0 equals
    // 0, from counting as a production.
    int theCount = prmOffRoute;
    for (const auto& [theGroupP, theCounts] : theGroups) {
        const auto& [theRoutes, theProductions] = theCounts;
        if (theProductions == theRoutes && theRoutes != 0)
            theCount += 1;
        else if (theProductions > theRoutes)
            theCount += 2;
    }
    return theCount;
}

// prmItemE must be set and be the item of this process: the unit comes from it but the item ID
// from the record. The line is filled completely before it is added to the block. A false result
// means that the adding failed, and the caller takes the error from the block.
bool BRProcess::CreateProduction(const MCEnvelope<BROperationBlock>& prmBlockE, const MCEnvelope<BRItem>& prmItemE)
{
    MCTRACE("BRProcess::CreateProduction");
    const MCEnvelope<BRAPIObj> theLineE = BRBOMItem::Create(GetDBConnect());
    BRAPIObj& theLine = *theLineE.GetPtr();
    ProductionSetLineField(theLine, "OperationBlockID", prmBlockE->GetID());
    ProductionSetLineField(theLine, "ItemID", Record().ItemID);
    ProductionSetLineField(theLine, "UOMID", prmItemE->Record().UOMID);
    ProductionSetLineField(theLine, "Qty", static_cast<double>(MCDouble(1.0)));
    ProductionSetLineField(theLine, "MulQtyUOM", static_cast<double>(MCDouble(1.0)));
    ProductionSetLineField(theLine, "PctRequired", std::int32_t{100});
    ProductionSetLineField(theLine, "BOMItemType", BRBOMItem::PRODUCED);
    ProductionSetLineField(theLine, "ConsumptionType", BRBOMItem::CONSUMPTION_OF_OWN_ITEM);
    ProductionSetLineField(theLine, "EffecStartDate", std::time_t{0});
    ProductionSetLineField(theLine, "EffecEndDate", std::time_t{0});
    return prmBlockE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, theLineE);
}

// A route's line goes to its first terminal block, else to its first block.
void BRProcess::CreateProductionForGroup(const MCEnvelope<BRAltBlockGroup>& prmGroupE)
{
    MCTRACE("BRProcess::CreateProductionForGroup");
    for (const MCEnvelope<BRAltBlockRoute>& theRouteE : prmGroupE->Routes()) {
        const std::vector<MCEnvelope<BROperationBlock>> theBlocks = theRouteE->Blocks();
        // An empty route has no block to take a line. A route that already has a line of the item,
        // even a consumption, is left alone, so a second call adds nothing to the routes the first
        // one served.
        if (theBlocks.empty() || ProductionRouteHasLineOf(theBlocks, Record().ItemID))
            continue;
        const auto theTerminal =
            std::find_if(theBlocks.begin(), theBlocks.end(),
                         [&](const MCEnvelope<BROperationBlock>& prmBlockE) { return IsTerminal(prmBlockE->GetID()); });
        const MCEnvelope<BROperationBlock>& theReceiverE =
            theTerminal != theBlocks.end() ? *theTerminal : theBlocks.front();
        // Read when the first route needs a line, then kept for the routes after it.
        if (itsItemE.IsNull())
            itsItemE = BRItem::GetByID(Record().ItemID, GetDBConnect());
        if (itsItemE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        // CreateProduction reports failure by its result, so the block's error has to be raised
        // here. Lines already added to earlier routes are not taken back by this method.
        if (!CreateProduction(theReceiverE, itsItemE))
            ThrowErr(*theReceiverE->GetErrObj());
    }
}
