// Block links: the rules a link checks against its process, its second names
// of the block IDs, its row and its copy.
#include "BRAltBlockGroup.h"
#include "BRAltBlockRoute.h"
#include "BlockLinkFixture.h"
#include "DBTransaction.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A link checked against the process A -> B, B -> C with the blocks A to E,
// P and its child K.
struct BlockLinkCase {
    // Also becomes part of the test's name, so it must be unique in the table and consist of
    // letters and digits.
    const char* itsName;
    std::int32_t itsPred;
    std::int32_t itsSucc;
    int itsMessage; // 0: accepted
};

// GoogleTest finds this by the argument's type and uses it to show a case in its output; without
// it the struct would appear as raw bytes.
void PrintTo(const BlockLinkCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// WithParamInterface adds the parameter to a fixture that already derives from the test class, so
// the cases can use the routing and its helpers.
class BlockLinkRuleTest : public BlockLinkRoutingTest, public ::testing::WithParamInterface<BlockLinkCase> {};

TEST_P(BlockLinkRuleTest, IsCheckedAgainstTheProcess)
{
    const BlockLinkCase& theCase = GetParam();
    // X is left out on purpose: it is the block that belongs to no process.
    const MCEnvelope<BRProcess> theProcessE = NewProcess({A, B, C, D, E, P, K}, {{A, B}, {B, C}});
    const MCEnvelope<BROprBlkSuccPred> theLinkE = Link(theCase.itsPred, theCase.itsSucc);
    // The link only refers to the process and is not added to its list. Without this call the
    // rules about blocks would not be applied at all.
    theLinkE->SetProcess(theProcessE.GetPtr());
    const bool theValid = theLinkE->Validate();
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(theValid) << ErrorText(*theLinkE.GetPtr());
    } else {
        // Both the result and the message number are checked, so a link refused for a different
        // reason does not pass.
        EXPECT_FALSE(theValid);
        EXPECT_TRUE(HasMessage(*theLinkE.GetPtr(), theCase.itsMessage)) << ErrorText(*theLinkE.GetPtr());
    }
}

using Routing = BlockLinkRoutingTest;

// Direction matters for duplicates: with A to B present, A to B again gives 207038, while B to A
// is accepted. The parent P may be linked like an ordinary block, but its child K may not be
// linked with blocks outside the micro-routing, in either direction. A block of no process and a
// block of another process give the same message.
INSTANTIATE_TEST_SUITE_P(
    Rules, BlockLinkRuleTest,
    ::testing::Values(BlockLinkCase{"NewLink", Routing::C, Routing::D, 0},
                      BlockLinkCase{"ReverseOfALink", Routing::B, Routing::A, 0},
                      BlockLinkCase{"FromTheParentBlock", Routing::P, Routing::E, 0},
                      BlockLinkCase{"SameLinkAgain", Routing::A, Routing::B, 207038},
                      BlockLinkCase{"BlockOfNoProcess", Routing::A, Routing::X, 207029},
                      BlockLinkCase{"BlockOfAnotherProcess", Routing::OTHER_BLOCK, Routing::A, 207029},
                      BlockLinkCase{"IntoTheMicroRouting", Routing::A, Routing::K, 207068},
                      BlockLinkCase{"OutOfTheMicroRouting", Routing::K, Routing::E, 207068}),
    [](const ::testing::TestParamInfo<BlockLinkCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// A missing block is treated differently from the other rules: Validate throws instead of
// returning false, and it does so even when there is no process to check against. ADD_FAILURE is
// therefore reached only if nothing was thrown.
TEST_F(BlockLinkRoutingTest, ALinkWithoutABlockIsRefusedWithOrWithoutProcess)
{
    const MCEnvelope<BRProcess> theProcessE = NewProcess({A, B}, {});
    for (const bool theWithProcess : {false, true}) {
        const MCEnvelope<BROprBlkSuccPred> theLinkE(BROprBlkSuccPred::Create(Session()));
        const SQLNullableLong thePred(A);
        theLinkE->SetBRFieldValue("OprBlkPredID", &thePred);
        theLinkE->SetProcess(theWithProcess ? theProcessE.GetPtr() : nullptr);
        try {
            theLinkE->Validate();
            ADD_FAILURE() << "a link without successor is accepted";
        } catch (const BRErrObj& prmError) {
            EXPECT_TRUE(HasMessage(prmError.GetText(), 207029)) << prmError.GetText();
        }
    }
}

// The same pair, A and X, is refused with 207029 once the link has a process, as the case
// BlockOfNoProcess shows.
TEST_F(BlockLinkRoutingTest, ALinkWithoutProcessIsNotCheckedAgainstBlocks)
{
    const MCEnvelope<BROprBlkSuccPred> theLinkE = Link(A, X);
    EXPECT_TRUE(theLinkE->Validate()) << ErrorText(*theLinkE.GetPtr());
}

TEST_F(BlockLinkRoutingTest, BlocksOfGroupsAndRoutesAreBlocksOfTheProcess)
{
    // A route adopts blocks with an operation only.
    Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES"
         " (741001, 741002, 1, 1), (741001, 741003, 1, 1)");
    // Only A is a direct block of the process. B comes in through an indivisible group and C
    // through an alternate route, so the two links checked below need all three places to be
    // searched.
    const MCEnvelope<BRProcess> theProcessE = NewProcess({A}, {});
    const MCEnvelope<BRIndvisOprBlk> theGroupE(BRIndvisOprBlk::Create(Session()));
    theGroupE->BRVectorAddElement(BRIndvisOprBlk::MEMBER_LIST, MCEnvelope<BRAPIObj>(Block(B)));
    ASSERT_TRUE(theProcessE->BRVectorAddElement("IndivisibleList", MCEnvelope<BRAPIObj>(theGroupE)))
        << ErrorText(*theProcessE.GetPtr());
    // Built from the inside out: the block joins the route, the route its group, and the group the
    // process.
    const MCEnvelope<BRAltBlockRoute> theRouteE(BRAltBlockRoute::Create(Session()));
    ASSERT_TRUE(theRouteE->BRVectorAddElement(BRAltBlockRoute::BLOCK_LIST, MCEnvelope<BRAPIObj>(Block(C))));
    const MCEnvelope<BRAltBlockGroup> theAltGroupE(BRAltBlockGroup::Create(Session()));
    ASSERT_TRUE(theAltGroupE->BRVectorAddElement(BRAltBlockGroup::ROUTE_LIST, MCEnvelope<BRAPIObj>(theRouteE)));
    ASSERT_TRUE(theProcessE->BRVectorAddElement("AltBlockGroupList", MCEnvelope<BRAPIObj>(theAltGroupE)));

    for (const auto& [thePred, theSucc] : {std::pair{A, B}, std::pair{B, C}}) {
        const MCEnvelope<BROprBlkSuccPred> theLinkE = Link(thePred, theSucc);
        theLinkE->SetProcess(theProcessE.GetPtr());
        EXPECT_TRUE(theLinkE->Validate()) << thePred << " -> " << theSucc << ": " << ErrorText(*theLinkE.GetPtr());
    }
    // This has to follow the loop: C was added to the route only, and it is validating the link B
    // to C that brings it into the process's own list.
    MCEnvelope<BRAPIObj> theFoundE;
    EXPECT_TRUE(theProcessE->BRVectorFindElement(theFoundE, "OperationBlockList", "Code", "C"))
        << "the block found on its route joins the process's blocks in memory";
}

TEST_F(BlockLinkRoutingTest, PredIDAndSuccIDAreTheBlockIDs)
{
    const MCEnvelope<BROprBlkSuccPred> theLinkE = Link(A, B);
    const SQLNullableLong theSucc(C);
    // Link stored B as successor under the long name. Setting C under the short name must replace
    // it, and reading by the long names then shows A and C.
    ASSERT_TRUE(theLinkE->SetBRFieldValue("SuccID", &theSucc));
    char theText[32] = {};
    ASSERT_TRUE(theLinkE->GetFieldValueAsString("OprBlkPredID", theText, sizeof(theText)));
    EXPECT_STREQ(theText, std::to_string(A).c_str());
    ASSERT_TRUE(theLinkE->GetFieldValueAsString("OprBlkSuccID", theText, sizeof(theText)));
    EXPECT_STREQ(theText, std::to_string(C).c_str());
}

TEST_F(BlockLinkRoutingTest, PostWritesOneRowWithEachBlockOnce)
{
    const MCEnvelope<BROprBlkSuccPred> theLinkE = Link(A, B);
    const SQLNullableLong theProcess(ROUTING);
    // Needed before ProcessID can be set here, and likewise before the link's own ID is set in the
    // copy test below.
    theLinkE->SetMaySetReadOnly(true);
    ASSERT_TRUE(theLinkE->SetBRFieldValue("ProcessID", &theProcess));
    {
        DBTransaction theScope(Session());
        ASSERT_TRUE(theLinkE->Post());
        ASSERT_TRUE(theScope.Commit());
    }
    // The link had no ID before Post. It must have one now, because the query below finds the row
    // by it.
    ASSERT_FALSE(theLinkE->GetID().IsNull());
    EXPECT_EQ(Rows("SELECT PROCESSID, OPRBLKPREDID, OPRBLKSUCCID FROM M_OPRBLKSUCCPRED WHERE OPRBLKSUCCPREDID = "
                   + std::to_string(theLinkE->GetID().Value())),
              "741001|741001|741002\n");
}

// The ID is made up and no row is posted, so the copy can only have taken it from the link in
// memory.
TEST_F(BlockLinkRoutingTest, ACopyOfEveryFieldCarriesTheLinksID)
{
    const MCEnvelope<BROprBlkSuccPred> theLinkE = Link(A, B);
    const SQLNullableLong theID(741099);
    theLinkE->SetMaySetReadOnly(true);
    ASSERT_TRUE(theLinkE->SetBRFieldValue("OprBlkSuccPredID", &theID));
    const MCEnvelope<BROprBlkSuccPred> theCopyE(theLinkE->Clone());
    ASSERT_FALSE(theCopyE.IsNull());
    EXPECT_EQ(theCopyE->GetID().Value(), 741099);
    EXPECT_EQ(theCopyE->GetPredID().Value(), A);
    EXPECT_EQ(theCopyE->GetSuccID().Value(), B);
}

} // namespace
