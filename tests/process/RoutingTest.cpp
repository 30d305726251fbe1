// The routing of a process as MO generation reads it, and the productions of
// its item: on the stored routing ROUTING, A branches to B and C, which join
// at D; D and E form an indivisible group; P is the parent of the
// micro-routing K.
#include "BRAltBlockGroup.h"
#include "BRBOMItem.h"
#include "BRIndvisOprBlk.h"
#include "BRProcess.h"
#include "BRVectorMgr.h"
#include "ClientContextScope.h"
#include "RoutingFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

class RoutingReadTest : public StoredRoutingTest {
protected:
    // The base set-up has to run first, since the group is stored by updating block rows that must
    // already be there. The tests read the process themselves afterwards, once these rows exist.
    void SetUp() override
    {
        StoredRoutingTest::SetUp();
        StoreLinks({{A, B}, {A, C}, {B, D}, {C, D}, {D, E}});
        StoreGroup({D, E});
    }

    // The three lists GetRouting fills in one call. They belong to the test and not to the
    // process, so they can be compared with the process's own lists.
    struct Routing {
        BRVectorMgr<BROperationBlock> itsBlocks;
        BRVectorMgr<BROprBlkSuccPred> itsLinks;
        BRVectorMgr<BRIndvisOprBlk> itsGroups;
    };

    // Reduces the links to pairs of predecessor and successor, sorted by predecessor and then
    // successor. The cast is unchecked, so the list passed in must hold links and nothing else.
    static std::vector<std::pair<std::int32_t, std::int32_t>> SortedLinks(const BRVectorMgrBase& prmLinks)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> theLinks;
        for (const MCEnvelope<BRAPIObj>& theLinkE : prmLinks.Elements()) {
            const auto& theLink = static_cast<const BROprBlkSuccPred&>(*theLinkE.GetPtr());
            theLinks.emplace_back(theLink.GetPredID().Value(), theLink.GetSuccID().Value());
        }
        std::sort(theLinks.begin(), theLinks.end());
        return theLinks;
    }
};

// The last argument true asks for the routing from the database. D and E are then missing from the
// block list, because they are delivered as members of their group; a caller that wants the whole
// routing has to look in both places.
TEST_F(RoutingReadTest, FromTheDatabaseTheGroupedBlocksComeWithTheirGroup)
{
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    Routing theRouting;
    theProcessE->GetRouting(theRouting.itsBlocks, theRouting.itsLinks, theRouting.itsGroups, true);
    EXPECT_EQ(SortedIDs(theRouting.itsBlocks.Elements()), (std::vector<std::int32_t>{A, B, C, P, K}));
    // The links are complete even so: those into D and the one from D to E name blocks that are
    // found only in the group.
    EXPECT_EQ(SortedLinks(theRouting.itsLinks),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{A, B}, {A, C}, {B, D}, {C, D}, {D, E}}));
    ASSERT_EQ(theRouting.itsGroups.Elements().size(), 1u);
    auto& theGroup = static_cast<BRIndvisOprBlk&>(*theRouting.itsGroups.Elements().front().GetPtr());
    EXPECT_EQ(theGroup.GetID().Value(), GROUP);
    std::vector<std::int32_t> theMembers;
    for (const MCEnvelope<BROperationBlock>& theMemberE : theGroup.Members())
        theMembers.push_back(theMemberE->GetID().Value());
    std::sort(theMembers.begin(), theMembers.end());
    EXPECT_EQ(theMembers, (std::vector<std::int32_t>{D, E}));
    // Elements put in by reading must not look like new ones, or the list would report additions
    // nobody made.
    EXPECT_TRUE(theRouting.itsBlocks.GetAddedIndexes().empty()) << "read, not added";
}

// Filling the same lists twice must give the same result as filling them once. If the second read
// appended, there would be 10 blocks, 10 links and 2 groups.
TEST_F(RoutingReadTest, ASecondReadReplacesWhatTheListsHeld)
{
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    Routing theRouting;
    theProcessE->GetRouting(theRouting.itsBlocks, theRouting.itsLinks, theRouting.itsGroups, true);
    theProcessE->GetRouting(theRouting.itsBlocks, theRouting.itsLinks, theRouting.itsGroups, true);
    EXPECT_EQ(theRouting.itsBlocks.Elements().size(), 5u);
    EXPECT_EQ(theRouting.itsLinks.Elements().size(), 5u);
    EXPECT_EQ(theRouting.itsGroups.Elements().size(), 1u);
    // Emptying the lists before the second read must not be noted as a deletion of the five
    // blocks.
    EXPECT_TRUE(theRouting.itsBlocks.GetDeletedElements().empty()) << "no removal recorded";
}

// With false the lists are taken from what the process holds in memory. The blocks are split in
// the same way, with D and E left to the group.
TEST_F(RoutingReadTest, FromMemoryTheListsShareTheProcesssObjects)
{
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    Routing theRouting;
    theProcessE->GetRouting(theRouting.itsBlocks, theRouting.itsLinks, theRouting.itsGroups, false);
    EXPECT_EQ(SortedIDs(theRouting.itsBlocks.Elements()), (std::vector<std::int32_t>{A, B, C, P, K}));
    EXPECT_EQ(theRouting.itsLinks.Elements().size(), 5u);
    ASSERT_EQ(theRouting.itsGroups.Elements().size(), 1u);

    const MCEnvelope<BROperationBlock> theCopiedE(theRouting.itsBlocks.Elements().front());
    const MCEnvelope<BROperationBlock> theHeldE = theProcessE->FindOpBlock(theCopiedE->GetID());
    // Compares addresses, not IDs: the list holds the very object the process holds, so the copy
    // is one of references.
    EXPECT_EQ(theCopiedE.GetPtr(), theHeldE.GetPtr());
    // As the object is shared, a caller that edits a block of the returned list edits the process.
    // No write back is needed, and a change meant for the list alone is not possible this way.
    ASSERT_TRUE(theCopiedE->SetFieldValueAsString("Code", "CHANGED"));
    EXPECT_STREQ(theHeldE->Record().Code, "CHANGED") << "a change through the copy is the process's";
}

// Blocks and links that hold no element in memory are read from the
// database again, even when they were read before.
TEST_F(RoutingReadTest, FromMemoryListsThatHoldNothingAreReadAgain)
{
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    Routing theRouting;
    theProcessE->GetRouting(theRouting.itsBlocks, theRouting.itsLinks, theRouting.itsGroups, false);
    // Makes sure the blocks had been delivered once, so what follows is a second read and not a
    // first one.
    ASSERT_EQ(theRouting.itsBlocks.Elements().size(), 5u);
    // Both lists are emptied, which is the condition for reading again; the last part of the test
    // shows that one empty list is not enough.
    ASSERT_TRUE(theProcessE->BRVectorClearAll(BRProcess::OPERATION_BLOCK_LIST));
    ASSERT_TRUE(theProcessE->BRVectorClearAll(BRProcess::OB_PRED_SUCC_LIST));
    theProcessE->GetRouting(theRouting.itsBlocks, theRouting.itsLinks, theRouting.itsGroups, false);
    EXPECT_EQ(SortedIDs(theRouting.itsBlocks.Elements()), (std::vector<std::int32_t>{A, B, C, P, K}));
    EXPECT_EQ(SortedLinks(theRouting.itsLinks),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{A, B}, {A, C}, {B, D}, {C, D}, {D, E}}));
    EXPECT_EQ(theRouting.itsGroups.Elements().size(), 1u);
    int theCount = 0;
    // Asks the process and not the returned list, to show that the re-read filled the process's
    // own list as well. It counts 5, as D and E stay with their group.
    ASSERT_TRUE(theProcessE->BRVectorGetElementCount(BRProcess::OPERATION_BLOCK_LIST, theCount));
    EXPECT_EQ(theCount, 5) << "the process's own list was read again";

    // One list that still holds elements keeps both as they are.
    ASSERT_TRUE(theProcessE->BRVectorClearAll(BRProcess::OPERATION_BLOCK_LIST));
    // The links still hold five elements, so the empty block list is taken at face value and
    // nothing is read. The result is links whose blocks are missing from the list.
    theProcessE->GetRouting(theRouting.itsBlocks, theRouting.itsLinks, theRouting.itsGroups, false);
    EXPECT_TRUE(theRouting.itsBlocks.Elements().empty());
    EXPECT_EQ(theRouting.itsLinks.Elements().size(), 5u);
}

TEST_F(RoutingReadTest, FromMemoryAnUnsavedBlockIsPartOfTheRouting)
{
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    // X is added in memory and not saved, so a routing read from the database could not contain
    // it.
    ASSERT_TRUE(theProcessE->BRVectorAddElement(BRProcess::OPERATION_BLOCK_LIST, MCEnvelope<BRAPIObj>(Block(X))))
        << ErrorText(*theProcessE.GetPtr());
    Routing theRouting;
    theProcessE->GetRouting(theRouting.itsBlocks, theRouting.itsLinks, theRouting.itsGroups, false);
    EXPECT_EQ(SortedIDs(theRouting.itsBlocks.Elements()), (std::vector<std::int32_t>{A, B, C, P, K, X}));
    // The state of the list is copied along with its elements: one added index for X, none for the
    // five blocks that were read. The owner and the loaded mark are carried over as well.
    EXPECT_EQ(theRouting.itsBlocks.GetAddedIndexes().size(), 1u) << "the copy knows the block as added";
    EXPECT_EQ(theRouting.itsBlocks.GetOwner(), theProcessE.GetPtr());
    EXPECT_TRUE(theRouting.itsBlocks.IsLoaded());
}

// Productions: the alternative block group of ROUTING has the routes B and C.
struct ProductionCase {
    const char* itsName;
    // The blocks that get a producing line of BREAD; a block named twice gets two lines.
    std::vector<std::int32_t> itsProducingBlocks;
    // The client context during the reading and counting. In the rows below 4 makes the lines on
    // routes count like the others; 0 is the ordinary case.
    int itsContext;
    // The return value. It can be smaller than the number of lines, since the alternatives of a
    // group stand in for one another.
    int itsProductions;
    // The number of lines on blocks of a route, which is reported even when they make no complete
    // production.
    int itsOnRoute;
    int itsOffRoute;
};

void PrintTo(const ProductionCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

using ProductionRouting = StoredRoutingTest;

class ProductionCountTest : public StoredRoutingTest, public ::testing::WithParamInterface<ProductionCase> { };

TEST_P(ProductionCountTest, CountsTheProductionsOfTheItem)
{
    const ProductionCase& theCase = GetParam();
    // Two routes of one block each, so a production on the group needs a line on B and one on C.
    StoreAltGroup({{B}, {C}});
    for (const std::int32_t theBlock : theCase.itsProducingBlocks)
        StoreBreadLine(theBlock);
    // A consumed line of the same item is present in each case. None of the expected counts
    // includes it, so the count has to look at the type of a line and not just at its item.
    StoreBreadLine(E, false);
    // Lives to the end of the test, so the context covers both the reading of the process and the
    // count.
    const ClientContextScope theContext(theCase.itsContext);
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    BRProcess::BlockList theBlocks;
    theProcessE->GetAllOperationBlocks(theBlocks);
    // Starts from -1 because 0 is an expected result in several rows; an output left unset would
    // otherwise pass unnoticed.
    int theOnRoute = -1;
    int theOffRoute = -1;
    EXPECT_EQ(theProcessE->GetNumberOfProduction(theBlocks, theOnRoute, theOffRoute), theCase.itsProductions);
    EXPECT_EQ(theOnRoute, theCase.itsOnRoute);
    EXPECT_EQ(theOffRoute, theCase.itsOffRoute);
}

// One line on B and one on C serve the two routes and make 1 production; B alone makes 0, as the
// route of C would yield nothing. Three lines on the two routes make 2. A line on A adds 1 of its
// own, so A, B and C give 1 + 1 = 2. In context 4 the lines on B and C are counted as off any
// route and make 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProductionCountTest,
    ::testing::Values(
        ProductionCase{"None", {}, 0, 0, 0, 0}, ProductionCase{"OutsideRoutes", {ProductionRouting::A}, 0, 1, 0, 1},
        ProductionCase{"EveryRouteOnce", {ProductionRouting::B, ProductionRouting::C}, 0, 1, 2, 0},
        ProductionCase{"OneRouteOnly", {ProductionRouting::B}, 0, 0, 1, 0},
        ProductionCase{
            "MoreLinesThanRoutes", {ProductionRouting::B, ProductionRouting::B, ProductionRouting::C}, 0, 2, 3, 0},
        ProductionCase{"CompleteGroupAndOneOutside",
                       {ProductionRouting::A, ProductionRouting::B, ProductionRouting::C},
                       0,
                       2,
                       2,
                       1},
        ProductionCase{"ContextFourCountsNoRoute", {ProductionRouting::B, ProductionRouting::C}, 4, 2, 0, 2}),
    [](const ::testing::TestParamInfo<ProductionCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

class ProductionTest : public StoredRoutingTest {
protected:
    // Reads a field by name into a value of type V and passes the size along, so the caller has to
    // choose V to match the field's type. The value starts at zero, which is what a failed read
    // returns besides failing the test.
    template <typename V> static V LineField(BRAPIObj& prmLine, const char* prmNameP)
    {
        V theValue{};
        EXPECT_TRUE(prmLine.GetBRFieldValue(prmNameP, &theValue, static_cast<int>(sizeof(theValue)))) << prmNameP;
        return theValue;
    }

    // The lines of BREAD on the block, as it holds them now.
    static std::vector<MCEnvelope<BRBOMItem>> BreadLines(BROperationBlock& prmBlock)
    {
        std::vector<MCEnvelope<BRBOMItem>> theLines;
        MCEnvelope<BRAPIObj> theLineE;
        // There is no count to run up to: the loop ends when the list has no element at the index
        // and the call returns false.
        for (int theIndex = 0; prmBlock.BRVectorGetElement(theLineE, BROperationBlock::BOM_ITEM_LIST, theIndex);
             ++theIndex) {
            const MCEnvelope<BRBOMItem> theTypedE(theLineE);
            if (theTypedE->GetItemID() == BREAD)
                theLines.push_back(theTypedE);
        }
        return theLines;
    }
};

// The line is created from the block and the item alone, so the values checked below are the
// defaults a new production starts with.
TEST_F(ProductionTest, ALineOfOneItemInItsMainUnitJoinsTheBlock)
{
    StoreLinks({{A, B}});
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    const MCEnvelope<BROperationBlock> theBlockE = theProcessE->FindOpBlock(ID(B));
    ASSERT_TRUE(theProcessE->CreateProduction(theBlockE, BRItem::GetByID(ID(BREAD), Session())))
        << ErrorText(*theBlockE.GetPtr());
    // The line is looked up through the block, which shows that it was added to the block's list
    // and not just created.
    const std::vector<MCEnvelope<BRBOMItem>> theLines = BreadLines(*theBlockE.GetPtr());
    ASSERT_EQ(theLines.size(), 1u);
    BRBOMItem& theLine = *theLines.front().GetPtr();
    EXPECT_EQ(theLine.GetOperationBlockID().Value(), B);
    // The unit is not passed in; it comes from the item.
    EXPECT_EQ(LineField<SQLNullableLong>(theLine, "UOMID").Value(), UNIT);
    EXPECT_DOUBLE_EQ(LineField<double>(theLine, "Qty"), 1.0);
    EXPECT_DOUBLE_EQ(LineField<double>(theLine, "MulQtyUOM"), 1.0);
    EXPECT_EQ(LineField<std::int32_t>(theLine, "PctRequired"), 100);
    EXPECT_EQ(theLine.GetBOMItemType(), BRBOMItem::PRODUCED);
    // Produced with consumption type 2 is the same pair the fixture writes for its stored
    // productions, so created and stored lines count alike.
    EXPECT_EQ(LineField<std::int32_t>(theLine, "ConsumptionType"), 2);
    // Both dates are 0, so the new line carries no start and no end of validity.
    EXPECT_EQ(LineField<std::time_t>(theLine, "EffecStartDate"), 0);
    EXPECT_EQ(LineField<std::time_t>(theLine, "EffecEndDate"), 0);
    EXPECT_FALSE(theLine.IsEvalMO()) << "set as a new line's values, not as a client's change";
    int theOnRoute = 0;
    int theOffRoute = 0;
    BRProcess::BlockList theBlocks;
    theProcessE->GetAllOperationBlocks(theBlocks);
    // The new line has to be recognised by the counting as well. No alternative group is stored
    // here, so it counts directly as 1.
    EXPECT_EQ(theProcessE->GetNumberOfProduction(theBlocks, theOnRoute, theOffRoute), 1);
}

TEST_F(ProductionTest, ARefusedLineLeavesTheReasonInTheBlock)
{
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    const MCEnvelope<BROperationBlock> theBlockE = theProcessE->FindOpBlock(ID(A));
    const MCEnvelope<BRItem> theItemE = BRItem::GetByID(ID(BREAD), Session());
    // The unit is removed from the item in memory. CreateProduction is given this same object, so
    // it finds no unit for the line.
    theItemE->Record().UOMID = SQLNullableLong();
    EXPECT_FALSE(theProcessE->CreateProduction(theBlockE, theItemE));
    // A refusal is reported by the return value false, and the reason is left in the error object
    // of the block, not of the process; a caller has to look there.
    EXPECT_TRUE(HasMessage(*theBlockE.GetPtr(), BRBOMItem::MSG_NO_UOM)) << ErrorText(*theBlockE.GetPtr());
    // The failed line must not stay behind in the block's list.
    EXPECT_TRUE(BreadLines(*theBlockE.GetPtr()).empty());
}

// Route 1 holds B, which consumes BREAD; route 2 holds C and D, neither
// terminal; route 3 holds A and E, of which E is terminal.
TEST_F(ProductionTest, EachRouteWithoutALineOfTheItemGetsOne)
{
    // With these links C, D and A have a successor, while B and E have none. That decides which
    // block of a route is its end.
    StoreLinks({{C, D}, {D, P}, {A, B}});
    StoreAltGroup({{B}, {C, D}, {A, E}});
    // A consumed line is enough for route 1 to count as served, so B gets no second line although
    // it is terminal.
    StoreBreadLine(B, false);
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    // The group is reached through one of its blocks; any block on one of its routes would name
    // the same group.
    const MCEnvelope<BRAltBlockGroup> theGroupE(theProcessE->GetGroupOfOperationBlock(ID(B)));
    ASSERT_FALSE(theGroupE.IsNull());
    theProcessE->CreateProductionForGroup(theGroupE);
    EXPECT_EQ(BreadLines(*theProcessE->FindOpBlock(ID(B)).GetPtr()).size(), 1u) << "its consumed line only";
    // Neither C nor D ends the routing, as D leads on to P. With no terminal block on the route
    // the line goes to the first block, C.
    EXPECT_EQ(BreadLines(*theProcessE->FindOpBlock(ID(C)).GetPtr()).size(), 1u) << "the first block of its route";
    EXPECT_TRUE(BreadLines(*theProcessE->FindOpBlock(ID(D)).GetPtr()).empty());
    EXPECT_TRUE(BreadLines(*theProcessE->FindOpBlock(ID(A)).GetPtr()).empty());
    // Route 3 begins with A, but A is followed by B, so the terminal block E is preferred to the
    // first one.
    EXPECT_EQ(BreadLines(*theProcessE->FindOpBlock(ID(E)).GetPtr()).size(), 1u) << "the terminal block of its route";
}

TEST_F(ProductionTest, AProcessWhoseItemIsGoneCannotProduceOnARoute)
{
    StoreAltGroup({{B}});
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    // An item ID that is not stored, set in memory after reading. The group itself stays intact,
    // so the failure comes from the item alone.
    theProcessE->Record().ItemID = SQLNullableLong(741999);
    const MCEnvelope<BRAltBlockGroup> theGroupE(theProcessE->GetGroupOfOperationBlock(ID(B)));
    ASSERT_FALSE(theGroupE.IsNull());
    try {
        theProcessE->CreateProductionForGroup(theGroupE);
        // Without this a call that throws nothing would pass the test, as the check of the message
        // sits in the handler.
        ADD_FAILURE() << "no error";
    } catch (const BRErrObj& prmError) {
        // A missing item is thrown as an error, unlike a refused line, which is answered with
        // false.
        EXPECT_TRUE(HasMessage(prmError.GetText(), 100087)) << prmError.GetText();
    }
}

// IsInRoute goes by the identity of the object, so the block to ask about has to come from the
// process itself.
TEST_F(ProductionTest, OnlyTheVeryBlockObjectOfARouteIsOnTheRoute)
{
    StoreAltGroup({{B}, {C}});
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    EXPECT_TRUE(theProcessE->IsInRoute(theProcessE->FindOpBlock(ID(B))));
    EXPECT_FALSE(theProcessE->IsInRoute(theProcessE->FindOpBlock(ID(A))));
    const MCEnvelope<BROperationBlock> theOtherE(BROperationBlock::Create(Session()));
    // The new block has B's ID but is a different object, and the answer is false; a comparison of
    // IDs would have said true.
    theOtherE->Record().OperationBlockID = SQLNullableLong(B);
    EXPECT_FALSE(theProcessE->IsInRoute(theOtherE)) << "another object with the same ID";
}

} // namespace
