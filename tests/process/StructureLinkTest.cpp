// The routing CHAIN of BREAD, written in SQL: A->B->C->D->P with E->C as a
// second predecessor of C (a join); the parent block P with its micro-routing
// K1->K2; the indivisible group G of M1->M2; and the alternative block group
// ALT, whose route 1 holds F and whose route 2 holds H. Read through the
// process's vectors and asked the structure queries.
#include "BRProcess.h"
#include "ProcessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Writes a small routing as SQL rows, loads it once per test through BRProcess::GetByID and
// compares the answers of the process with the ids of those rows. SetUp must insert the rows
// before it loads the process, because the tests read the vectors of that one loaded object.
// Elements turns a named vector into typed envelopes, and SortedIDs and IDs reduce blocks to plain
// numbers that can be compared with the constants. The tests that add or delete vector elements
// also ask GetValidateMO, which turns true once a change has been accepted.
class StructureLinkTest : public ProcessTest {
protected:
    static constexpr std::int32_t CHAIN = 700004;
    static constexpr std::int32_t A = 700020;
    static constexpr std::int32_t B = 700021;
    static constexpr std::int32_t C = 700022;
    static constexpr std::int32_t D = 700023;
    static constexpr std::int32_t E = 700024;
    static constexpr std::int32_t M1 = 700025;
    static constexpr std::int32_t M2 = 700026;
    static constexpr std::int32_t F = 700027;
    static constexpr std::int32_t H = 700028;
    static constexpr std::int32_t P = 700029;
    static constexpr std::int32_t K1 = 700030;
    static constexpr std::int32_t K2 = 700031;
    // G and ALT share the number 700020 with A, and no clash arises because each is a key of a
    // different table. An id here therefore means something only together with its kind: ID(A)
    // given to a block query never refers to the group.
    static constexpr std::int32_t G = 700020;
    static constexpr std::int32_t ALT = 700020;

    void SetUp() override
    {
        const std::string theChain = "PROCESSID = 700004";
        RemoveAfterwards("M_OPRBLKSUCCPRED", "OPRBLKSUCCPREDID", theChain);
        // The route rows hold no process id, so they are selected through their group instead of
        // through theChain.
        RemoveAfterwards("M_ALTBLOCKROUTE", "ALTBLOCKROUTEID", "ALTBLOCKGROUPID = 700020");
        RemoveAfterwards("M_ALTBLOCKGROUP", "ALTBLOCKGROUPID", theChain);
        RemoveAfterwards("M_INDVISOPRBLK", "INDVISOPRBLKID", theChain);
        ProcessTest::SetUp();
        // Each row comes after the rows it names: the process, then the groups and routes, then
        // the blocks, then the links. Membership lives in the block rows alone. M1 and M2 carry
        // INDVISOPRBLKID 700020, F and H carry the routes 700020 and 700021, and K1 and K2 carry
        // the parent 700029. A block added here also changes the expected lists and the count of
        // 12 in the tests.
        Rows("INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY,"
             " DEFAULTRANGE, ASPECTRATIO) VALUES (700004, 700004, 'CHAIN', 12, 0, 1, 0, 0, 100);"
             "INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (700020, 700004);"
             "INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES"
             " (700020, 700004, 'ALT', 1);"
             "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
             " (700020, 700020, 1, 1), (700021, 700020, 2, 0);"
             "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, INDVISOPRBLKID,"
             " ALTBLOCKROUTEID, PARENTOPRBLOCKID) VALUES"
             " (700020, 700004, 'A', 1, NULL, NULL, NULL), (700021, 700004, 'B', 1, NULL, NULL, NULL),"
             " (700022, 700004, 'C', 1, NULL, NULL, NULL), (700023, 700004, 'D', 1, NULL, NULL, NULL),"
             " (700024, 700004, 'E', 1, NULL, NULL, NULL), (700025, 700004, 'M1', 1, 700020, NULL, NULL),"
             " (700026, 700004, 'M2', 1, 700020, NULL, NULL), (700027, 700004, 'F', 1, NULL, 700020, NULL),"
             " (700028, 700004, 'H', 1, NULL, 700021, NULL), (700029, 700004, 'P', 1, NULL, NULL, NULL),"
             " (700030, 700004, 'K1', 1, NULL, NULL, 700029), (700031, 700004, 'K2', 1, NULL, NULL, 700029);"
             "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
             " (700020, 700004, 700020, 700021), (700021, 700004, 700021, 700022), (700022, 700004, 700022, 700023),"
             " (700023, 700004, 700024, 700022), (700024, 700004, 700023, 700029), (700025, 700004, 700030, 700031),"
             " (700026, 700004, 700025, 700026)");
        itsChainE = BRProcess::GetByID(ID(CHAIN), Session());
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use itsChainE without checking it again.
        ASSERT_FALSE(itsChainE.IsNull());
    }

    // Reads a vector by its field name, first the count and then each index from 0. The result
    // keeps the vector's order, so a position in it is also the index that BRVectorDeleteElement
    // expects. If the count cannot be read, the expectation fails and the result is empty.
    template <class T> std::vector<MCEnvelope<T>> Elements(BRAPIObj& prmOwner, const char* prmFieldP)
    {
        std::vector<MCEnvelope<T>> theElements;
        int theCount = 0;
        EXPECT_TRUE(prmOwner.BRVectorGetElementCount(prmFieldP, theCount)) << prmFieldP;
        for (int theIndex = 0; theIndex < theCount; ++theIndex) {
            MCEnvelope<BRAPIObj> theElementE;
            EXPECT_TRUE(prmOwner.BRVectorGetElement(theElementE, prmFieldP, theIndex));
            theElements.emplace_back(theElementE);
        }
        return theElements;
    }
    // Sorting makes the comparison independent of the order in which the rows were read, so
    // expected lists must be written in ascending order. A null envelope becomes -1, which keeps
    // the count right and matches no expected id.
    template <class T> static std::vector<std::int32_t> SortedIDs(const std::vector<MCEnvelope<T>>& prmObjects)
    {
        std::vector<std::int32_t> theIDs;
        for (const MCEnvelope<T>& theObjectE : prmObjects)
            theIDs.push_back(theObjectE.IsNull() ? -1 : theObjectE->GetID().Value());
        std::sort(theIDs.begin(), theIDs.end());
        return theIDs;
    }
    // Unlike SortedIDs this keeps the order of the list, which matters for the chain of a
    // potential group and for the split between ungrouped blocks and members.
    static std::vector<std::int32_t> IDs(const BRProcess::BlockList& prmBlocks)
    {
        std::vector<std::int32_t> theIDs;
        for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks)
            theIDs.push_back(theBlockE.IsNull() ? -1 : theBlockE->GetID().Value());
        return theIDs;
    }

    MCEnvelope<BRProcess> itsChainE;
};

// Goes through the four vectors of the process in turn and compares the fields of their elements
// with the inserted rows. The last step changes the table beneath a vector that has already been
// read.
TEST_F(StructureLinkTest, EachVectorIsReadOnceWithItsElementsFields)
{
    const auto theLinks = Elements<BROprBlkSuccPred>(*itsChainE.GetPtr(), BRProcess::OB_PRED_SUCC_LIST);
    ASSERT_EQ(theLinks.size(), 7U);
    std::vector<std::pair<std::int32_t, std::int32_t>> thePairs;
    for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : theLinks) {
        EXPECT_EQ(theLinkE->GetProcessID().Value(), CHAIN);
        thePairs.emplace_back(theLinkE->GetPredID().Value(), theLinkE->GetSuccID().Value());
    }
    // Pairs sort by predecessor and then by successor, so the link of M1 (700025) stands before
    // that of K1 (700030) in the expected list.
    std::sort(thePairs.begin(), thePairs.end());
    EXPECT_EQ(thePairs,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{
                  {A, B}, {B, C}, {C, D}, {D, P}, {E, C}, {M1, M2}, {K1, K2}}));

    // Ten of the twelve blocks are listed here. M1 and M2 are reached through Members() of their
    // group instead, as checked below.
    const auto theBlocks = Elements<BROperationBlock>(*itsChainE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST);
    EXPECT_EQ(SortedIDs(theBlocks), (std::vector<std::int32_t>{A, B, C, D, E, F, H, P, K1, K2}))
        << "the members of the group come with it";
    for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks) {
        const BROperationBlockStruct& theRecord = theBlockE->Record();
        EXPECT_EQ(theRecord.ProcessID.Value(), CHAIN);
        // K1 and K2 have the two highest block ids, so the comparison with K1 picks out just these
        // two as children of P. A new block numbered above K2 would be expected to have P as its
        // parent too.
        EXPECT_EQ(theRecord.ParentOprBlockID.Value(), theRecord.OperationBlockID.Value() >= K1 ? P : INV_ID);
        const std::int32_t theRoute = theRecord.OperationBlockID == F ? 700020
            : theRecord.OperationBlockID == H                         ? 700021
                                                                      : INV_ID;
        EXPECT_EQ(theRecord.AltBlockRouteID.Value(), theRoute) << theRecord.Code;
    }

    const auto theGroups = Elements<BRIndvisOprBlk>(*itsChainE.GetPtr(), BRProcess::INDIVISIBLE_LIST);
    ASSERT_EQ(theGroups.size(), 1U);
    EXPECT_EQ(theGroups[0]->GetID().Value(), G);
    EXPECT_EQ(theGroups[0]->GetProcessID().Value(), CHAIN);
    EXPECT_EQ(SortedIDs(theGroups[0]->Members()), (std::vector<std::int32_t>{M1, M2}));

    const auto theAltGroups = Elements<BRAltBlockGroup>(*itsChainE.GetPtr(), BRProcess::ALT_BLOCK_GROUP_LIST);
    ASSERT_EQ(theAltGroups.size(), 1U);
    BRAltBlockGroup& theAlt = *theAltGroups[0].GetPtr();
    EXPECT_EQ(theAlt.GetID().Value(), ALT);
    // Compares addresses: the group refers back to the very process object it was read from, not
    // to a second one loaded for the same id.
    EXPECT_EQ(theAlt.GetProcessReference(), itsChainE.GetPtr());
    char theCode[32] = {};
    ASSERT_TRUE(theAlt.GetFieldValueAsString("Code", theCode, sizeof(theCode)));
    EXPECT_STREQ(theCode, "ALT");
    std::vector<std::string> theRoutes;
    for (const MCEnvelope<BRAltBlockRoute>& theRouteE : theAlt.Routes()) {
        char theNumber[16] = {};
        ASSERT_TRUE(theRouteE->GetFieldValueAsString("AltRouteNumber", theNumber, sizeof(theNumber)));
        // Joins the route number and its first block into one text, so that route 1 with F gives
        // 1:700027. The call of at(0) throws for a route without blocks, which fails the test
        // instead of reading past the end.
        theRoutes.push_back(std::string(theNumber) + ":" + std::to_string(SortedIDs(theRouteE->Blocks()).at(0)));
    }
    std::sort(theRoutes.begin(), theRoutes.end());
    EXPECT_EQ(theRoutes, (std::vector<std::string>{"1:700027", "2:700028"}));

    // Removes the row of the link A->B behind the loaded process. The vector still reports 7
    // elements, which shows that asking again does not go back to the table.
    Rows("DELETE FROM M_OPRBLKSUCCPRED WHERE OPRBLKSUCCPREDID = 700020");
    EXPECT_EQ(Elements<BROprBlkSuccPred>(*itsChainE.GetPtr(), BRProcess::OB_PRED_SUCC_LIST).size(), 7U) << "read once";
}

TEST_F(StructureLinkTest, AllBlocksAreTheUngroupedBlocksThenTheMembersOfTheGroup)
{
    BRProcess::BlockList theBlocks;
    itsChainE->GetAllOperationBlocks(theBlocks);
    // The size is asserted before the list is split, because the iterators two places before the
    // end need at least two elements.
    ASSERT_EQ(theBlocks.size(), 12U);
    const std::vector<std::int32_t> theIDs = IDs(theBlocks);
    // The order within each part is left open, but the parts themselves are not: the first ten ids
    // must be the ungrouped blocks and the last two the members of G.
    std::vector<std::int32_t> theUngrouped(theIDs.begin(), theIDs.end() - 2);
    std::sort(theUngrouped.begin(), theUngrouped.end());
    EXPECT_EQ(theUngrouped, (std::vector<std::int32_t>{A, B, C, D, E, F, H, P, K1, K2}));
    std::vector<std::int32_t> theMembers(theIDs.end() - 2, theIDs.end());
    std::sort(theMembers.begin(), theMembers.end());
    EXPECT_EQ(theMembers, (std::vector<std::int32_t>{M1, M2}));
}

// A join has two predecessors; a block of the micro-routing ends the routing
// when it has no successor and its parent ends it.
TEST_F(StructureLinkTest, PredecessorsSuccessorsAndTerminalBlocks)
{
    BRProcess::BlockList theBlocks;
    itsChainE->GetAllOperationBlocks(theBlocks);
    struct Case {
        std::int32_t itsBlock;
        int itsPredecessors;
        int itsSuccessors;
        bool itsTerminal;
    };
    // C counts both B and E as predecessors. K1 is not terminal because K2 follows it, while K2
    // has no successor and its parent P has none either. F has no links at all and so ends its
    // routing.
    for (const Case& theCase : {Case{A, 0, 1, false}, Case{B, 1, 1, false}, Case{C, 2, 1, false}, Case{D, 1, 1, false},
                                Case{E, 0, 1, false}, Case{P, 1, 0, true}, Case{K1, 0, 1, false}, Case{K2, 1, 0, true},
                                Case{M1, 0, 1, false}, Case{M2, 1, 0, true}, Case{F, 0, 0, true}}) {
        EXPECT_EQ(itsChainE->GetNumberOfPred(ID(theCase.itsBlock)), theCase.itsPredecessors) << theCase.itsBlock;
        EXPECT_EQ(itsChainE->GetNumberOfSucc(ID(theCase.itsBlock)), theCase.itsSuccessors) << theCase.itsBlock;
        EXPECT_EQ(itsChainE->IsTerminal(ID(theCase.itsBlock)), theCase.itsTerminal) << theCase.itsBlock;
    }
    // What makes a parent is being named by K1 and K2 in their parent field. D precedes P in a
    // link, but no block names it as parent.
    EXPECT_TRUE(itsChainE->IsParentOB(ID(P)));
    EXPECT_FALSE(itsChainE->IsParentOB(ID(D)));
}

// The chain stops before a block with two predecessors and after one with
// two successors.
TEST_F(StructureLinkTest, ThePotentialMembersOfAGroupAreTheChainThroughTheBlock)
{
    struct Case {
        std::int32_t itsBlock;
        std::vector<std::int32_t> itsChain;
    };
    // The ids are compared unsorted, so the chain must come out in routing order whichever of its
    // blocks is asked for. From B the walk goes back to A and stops before C, which has two
    // predecessors. From C it cannot go back for the same reason, but it runs forward through D to
    // P. M2 shows that blocks already in a group are still followed.
    for (const Case& theCase : {Case{B, {A, B}}, Case{A, {A, B}}, Case{C, {C, D, P}}, Case{D, {C, D, P}}, Case{E, {E}},
                                Case{M2, {M1, M2}}, Case{F, {F}}}) {
        BRProcess::BlockList theMembers;
        itsChainE->GetPotentialGroupMembers(theMembers, ID(theCase.itsBlock));
        EXPECT_EQ(IDs(theMembers), theCase.itsChain) << theCase.itsBlock;
    }
}

TEST_F(StructureLinkTest, TheAlternativeGroupOfABlockOnARoute)
{
    const MCEnvelope<BRAPIObj> theGroupE = itsChainE->GetGroupOfOperationBlock(ID(H));
    ASSERT_FALSE(theGroupE.IsNull());
    EXPECT_EQ(theGroupE->GetID().Value(), ALT);
    // F is on route 1 and H on route 2, yet both lead to the same group object, so the pointers
    // are compared and not just the ids.
    EXPECT_EQ(itsChainE->GetGroupOfOperationBlock(ID(F)).GetPtr(), theGroupE.GetPtr());
    EXPECT_TRUE(itsChainE->GetGroupOfOperationBlock(ID(A)).IsNull());
    // M1 belongs to the indivisible group G, which does not count here: only a block on an
    // alternative route has a group in this sense.
    EXPECT_TRUE(itsChainE->GetGroupOfOperationBlock(ID(M1)).IsNull());
    // FindOpBlock also reaches the members of a group, although OPERATION_BLOCK_LIST leaves them
    // out.
    const MCEnvelope<BROperationBlock> theMemberE = itsChainE->FindOpBlock(ID(M2));
    ASSERT_FALSE(theMemberE.IsNull());
    EXPECT_STREQ(theMemberE->Record().Code, "M2");
}

// While ValidateOnLine is set, the link inside the group stays.
TEST_F(StructureLinkTest, ALinkInsideAGroupIsRemovedOnlyWithoutOnLineValidation)
{
    const auto theLinks = Elements<BROprBlkSuccPred>(*itsChainE.GetPtr(), BRProcess::OB_PRED_SUCC_LIST);
    const auto theInside =
        std::find_if(theLinks.begin(), theLinks.end(),
                     [](const MCEnvelope<BROprBlkSuccPred>& prmLinkE) { return prmLinkE->GetPredID() == M1; });
    ASSERT_NE(theInside, theLinks.end());
    // The distance from the start is the index in the process's own vector, since Elements copied
    // it in order. It stays valid for the second attempt because the refused deletion removes
    // nothing.
    const int theIndex = static_cast<int>(theInside - theLinks.begin());
    ASSERT_TRUE(itsChainE->SetFieldValueAsString("ValidateOnLine", "1"));
    EXPECT_FALSE(itsChainE->BRVectorDeleteElement(BRProcess::OB_PRED_SUCC_LIST, theIndex));
    EXPECT_TRUE(HasMessage(*itsChainE.GetPtr(), BRProcess::MSG_LINK_IN_GROUP)) << ErrorText(*itsChainE.GetPtr());
    EXPECT_EQ(Elements<BROprBlkSuccPred>(*itsChainE.GetPtr(), BRProcess::OB_PRED_SUCC_LIST).size(), 7U);

    ASSERT_TRUE(itsChainE->SetFieldValueAsString("ValidateOnLine", "0"));
    EXPECT_TRUE(itsChainE->BRVectorDeleteElement(BRProcess::OB_PRED_SUCC_LIST, theIndex));
    EXPECT_EQ(Elements<BROprBlkSuccPred>(*itsChainE.GetPtr(), BRProcess::OB_PRED_SUCC_LIST).size(), 6U);
    EXPECT_TRUE(itsChainE->GetValidateMO());
}

TEST_F(StructureLinkTest, RemovingAGroupGivesItsMembersBackAndAnIndexPastTheGroupsIsRefused)
{
    // There is one group, so index 1 is the first one past the end. GetValidateMO has to be asked
    // before the valid deletion, because that deletion turns it to true.
    EXPECT_FALSE(itsChainE->BRVectorDeleteElement(BRProcess::INDIVISIBLE_LIST, 1));
    EXPECT_FALSE(itsChainE->GetValidateMO());
    ASSERT_TRUE(itsChainE->BRVectorDeleteElement(BRProcess::INDIVISIBLE_LIST, 0)) << ErrorText(*itsChainE.GetPtr());
    EXPECT_TRUE(itsChainE->GetValidateMO());
    // The two members now appear in the plain block list, which grows from ten blocks to all
    // twelve.
    const auto theBlocks = Elements<BROperationBlock>(*itsChainE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST);
    EXPECT_EQ(SortedIDs(theBlocks), (std::vector<std::int32_t>{A, B, C, D, E, M1, M2, F, H, P, K1, K2}));
}

TEST_F(StructureLinkTest, RemovingAnAlternativeGroupFirstRemovesItsRoutes)
{
    const auto theAltGroups = Elements<BRAltBlockGroup>(*itsChainE.GetPtr(), BRProcess::ALT_BLOCK_GROUP_LIST);
    ASSERT_EQ(theAltGroups.size(), 1U);
    // The envelope is taken before the deletion, so the group can still be asked for its routes
    // after it has left the vector.
    const MCEnvelope<BRAltBlockGroup> theAltE = theAltGroups[0];
    ASSERT_EQ(theAltE->Routes().size(), 2U);
    ASSERT_TRUE(itsChainE->BRVectorDeleteElement(BRProcess::ALT_BLOCK_GROUP_LIST, 0));
    EXPECT_TRUE(theAltE->Routes().empty());
    EXPECT_TRUE(Elements<BRAltBlockGroup>(*itsChainE.GetPtr(), BRProcess::ALT_BLOCK_GROUP_LIST).empty());
}

// A new link is validated against the routing; one that joins blocks of two
// levels of micro-routing is refused with the link's own reason.
TEST_F(StructureLinkTest, ALinkAddedIsValidatedAgainstTheRouting)
{
    // Builds a link that holds only its two ends; the process id is not set here. It joins the
    // routing only when BRVectorAddElement accepts it.
    const auto theLink = [this](std::int32_t prmPred, std::int32_t prmSucc) {
        const MCEnvelope<BROprBlkSuccPred> theLinkE(BROprBlkSuccPred::Create(Session()));
        const SQLNullableLong thePred(prmPred);
        const SQLNullableLong theSucc(prmSucc);
        EXPECT_TRUE(theLinkE->SetBRFieldValue("OprBlkPredID", &thePred));
        EXPECT_TRUE(theLinkE->SetBRFieldValue("OprBlkSuccID", &theSucc));
        return MCEnvelope<BRAPIObj>(theLinkE);
    };
    // A has no parent and K1 has the parent P, so the two lie on different levels. The refusal
    // must leave GetValidateMO false, which is why it is tried before the link that succeeds.
    EXPECT_FALSE(itsChainE->BRVectorAddElement(BRProcess::OB_PRED_SUCC_LIST, theLink(A, K1)));
    EXPECT_TRUE(HasMessage(*itsChainE.GetPtr(), BROprBlkSuccPred::MSG_OTHER_LEVEL)) << ErrorText(*itsChainE.GetPtr());
    EXPECT_FALSE(itsChainE->GetValidateMO());
    ASSERT_TRUE(itsChainE->BRVectorAddElement(BRProcess::OB_PRED_SUCC_LIST, theLink(A, E)))
        << ErrorText(*itsChainE.GetPtr());
    EXPECT_TRUE(itsChainE->GetValidateMO());
    // E had no predecessor in the inserted rows, so a count of 1 shows that the queries take
    // account of the added link without the process being loaded again.
    EXPECT_EQ(itsChainE->GetNumberOfPred(ID(E)), 1);
}

} // namespace
