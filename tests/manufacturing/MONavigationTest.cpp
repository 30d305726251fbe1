// Finding things in the vectors of an MO's structure: the steps of a block,
// the nearest numbered steps before and after a block (looking through
// blocks without numbers, and ending at a loop), the effective date of a
// step, the MO's stored steps and their alternate items.
#include "BROperationBlock.h"
#include "DBTransaction.h"
#include "MONavigationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Searches among steps held in a vector, with nothing read from the database. A hit count, the
// list of hits and three yes/no questions are checked against the same few blocks.
TEST_F(MONavigationTest, TheStepsOfABlockAreFoundInListOrder)
{
    // Block 1 has two steps with a step of block 2 between them, so the result 10, 30 shows that
    // the search goes on past the first hit and keeps the order of the list.
    const BRMO::StepList theSteps = Steps({{1, 10}, {2, 20}, {1, 30}});
    BRMO::StepList theFound;
    EXPECT_EQ(BRMO::FindMOStep(theSteps, theFound, ID(1), true), 2);
    EXPECT_EQ(Numbers(theFound), (std::vector<std::int32_t>{10, 30}));
    // theFound still holds the two steps of block 1 at this point. A search without a hit must
    // empty it, or a caller would take old steps for the result.
    EXPECT_EQ(BRMO::FindMOStep(theSteps, theFound, ID(3), false), 0);
    EXPECT_TRUE(theFound.empty());
    // A block is split when it has more than one step in the list: block 1 has two, block 2 only
    // one.
    EXPECT_TRUE(BRMO::IsASplitMOStep(theSteps, ID(1)));
    EXPECT_FALSE(BRMO::IsASplitMOStep(theSteps, ID(2)));
    const BRMO::LinkList theLinks = Links({{1, 2}});
    EXPECT_TRUE(BRMO::IsPredecessor(theLinks, ID(1)));
    EXPECT_FALSE(BRMO::IsPredecessor(theLinks, ID(2)));
    EXPECT_TRUE(BRMO::IsSuccessor(theLinks, ID(2)));
    EXPECT_FALSE(BRMO::IsSuccessor(theLinks, ID(1)));
}

// A small routing, the block asked about and the nearest numbers expected on each side of it. An
// expected 0 means that no numbered step lies on that side.
struct NearestCase {
    const char* itsNameP;
    Pairs itsSteps; // block, number
    Pairs itsLinks; // predecessor, successor
    std::int32_t itsBlock;
    int itsSmallestAfter;
    int itsLargestBefore;
};

// Each network is searched in both directions from one block, forwards for the smallest number and
// backwards for the largest.
TEST_F(MONavigationTest, TheNearestNumbersLookThroughBlocksWithoutNumbers)
{
    // In "neighbours without steps" block 3 finds 40 directly after it, but before it block 2 has
    // no step, so the search goes on to block 1 and finds 10. "branches" takes the smaller of 25
    // and 20, "joins" the larger. In "loop" the search comes back to its start and must end with
    // 0. In "loop beside numbers" block 1 both precedes and follows block 2, so its 10 wins over
    // 30 after the block as well.
    const NearestCase theCases[] = {
        {"neighbours", {{1, 10}, {2, 0}, {3, 30}}, {{1, 2}, {2, 3}}, 2, 30, 10},
        {"neighbours without steps", {{1, 10}, {4, 40}}, {{1, 2}, {2, 3}, {3, 4}}, 3, 40, 10},
        {"neighbours numbered 0", {{1, 10}, {2, 0}, {3, 0}, {4, 40}}, {{1, 2}, {2, 3}, {3, 4}}, 3, 40, 10},
        {"branches", {{1, 10}, {2, 25}, {3, 20}, {4, 50}}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, 1, 20, 0},
        {"joins", {{1, 10}, {2, 25}, {3, 20}, {4, 50}}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, 4, 0, 25},
        {"loop", {{1, 0}, {2, 0}, {3, 0}}, {{1, 2}, {2, 3}, {3, 1}}, 1, 0, 0},
        {"loop beside numbers", {{1, 10}, {2, 0}, {3, 30}}, {{1, 2}, {2, 1}, {2, 3}}, 2, 10, 10},
    };
    for (const NearestCase& theCase : theCases) {
        const BRMO::StepList theSteps = Steps(theCase.itsSteps);
        const BRMO::LinkList theLinks = Links(theCase.itsLinks);
        // A start value of 0 counts as no number yet; otherwise no successor could be smaller than
        // it.
        int theAfter = 0;
        BRMO::GetSmallestSucc(theSteps, theLinks, ID(theCase.itsBlock), theAfter);
        EXPECT_EQ(theAfter, theCase.itsSmallestAfter) << theCase.itsNameP;
        int theBefore = 0;
        BRMO::GetLargestPred(theSteps, theLinks, ID(theCase.itsBlock), theBefore);
        EXPECT_EQ(theBefore, theCase.itsLargestBefore) << theCase.itsNameP;
    }
    // A number already in the output takes part in the comparison: the successor's 30 is not
    // smaller than 15, so 15 stays.
    int theGiven = 15;
    BRMO::GetSmallestSucc(Steps({{1, 10}, {2, 30}}), Links({{1, 2}}), ID(1), theGiven);
    EXPECT_EQ(theGiven, 15);
}

TEST_F(MONavigationTest, TheEffectiveDateIsTheFirstDateThatIsSet)
{
    // START is the latest of the three dates and STATUS the earliest. A rule that took the
    // earliest date instead of the first one in order would fail the first two cases.
    constexpr std::time_t START = 1'790'000'000;
    constexpr std::time_t END = 1'780'000'000;
    constexpr std::time_t STATUS = 1'770'000'000;
    struct Case {
        std::time_t itsStepStart;
        std::time_t itsMOEnd;
        std::int32_t itsStatus;
        // 0 stands for the current date, which is checked as a range because it can't be known
        // beforehand.
        std::time_t itsDate;
    };
    // The order is the step's planned start, the MO's planned end, then the status date, which
    // counts at status 2 but not at status 3. In the last case the status date is set all the
    // same, yet the current date is expected.
    const Case theCases[] = {
        {START, END, 2, START}, {0, END, 2, END}, {0, 0, 2, STATUS}, {0, 0, 3, 0},
    };
    for (const Case& theCase : theCases) {
        // itsMOE is shared by all cases, so each round sets all three fields again; a date left
        // from the round before would decide the result.
        itsMOE->Record().PlannedEndDate = theCase.itsMOEnd;
        itsMOE->Record().StatusDate = STATUS;
        itsMOE->Record().MOStatus = theCase.itsStatus;
        const MCEnvelope<BRMOStep> theStepE = Step(1);
        theStepE->Record().PlannedStartDate = theCase.itsStepStart;
        // The clock may turn between the readings of the current date.
        const std::time_t theEarliest = BRBaseObj::GetCurrentDate().Value();
        const std::time_t theDate = itsMOE->GetEffectiveDate(*theStepE.GetPtr());
        if (theCase.itsDate != 0) {
            EXPECT_EQ(theDate, theCase.itsDate);
        } else {
            EXPECT_GE(theDate, theEarliest);
            EXPECT_LE(theDate, BRBaseObj::GetCurrentDate().Value());
        }
    }
}

TEST_F(MONavigationTest, TheMOsStepsOfItsBlocksAreLoaded)
{
    StoreMO();
    StoreSteps();
    // This step of the same MO has INV_ID where the others have a block, and it must be missing
    // from the result, as must the steps of OTHER_MO.
    StoreStep(760199, MO, INV_ID, 35);
    StoreMO(OTHER_MO, 10, "MO-2");
    StoreSteps(OTHER_MO);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    // The list starts with a step that is not stored. Only the five stored IDs are expected
    // afterwards, so loading replaces the content of the list.
    BRMO::StepList theSteps = Steps({{1, 10}});
    theMOE->LoadAllMOSteps(theSteps);
    std::vector<std::int32_t> theIDs;
    for (const MCEnvelope<BRMOStep>& theStepE : theSteps)
        theIDs.push_back(theStepE->GetID().Value());
    // Sorting keeps the check independent of the order in which the steps are loaded.
    std::sort(theIDs.begin(), theIDs.end());
    EXPECT_EQ(theIDs, (std::vector<std::int32_t>{STEP_A, STEP_B, STEP_C, STEP_D, STEP_E}));
}

TEST_F(MONavigationTest, OnlyAPlannedConsumptionOfAnAlternateItemCounts)
{
    StoreMO();
    StoreSteps();
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const BRMO::StepList theSteps = {LoadStep(STEP_A), LoadStep(STEP_E)};
    EXPECT_FALSE(theMOE->UseBOMAlt({}));
    const std::string theColumns = "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, MOID, MOSTEPID, TRANSACTIONTYPE,"
                                   " QTY, ALTERNATEITEM, TRANSACTIONDATE, PCTREQUIRED, CONSUMPTIONTYPE, MULQTYUOM)"
                                   " VALUES ";
    // Two near misses: the first row has an alternate item but type 7, the second has type 5 but
    // no alternate item. Neither may count on its own.
    Rows(theColumns + "(760001, 760001, 760001, 760105, 7, 100, 1, '2026-03-01 00:00:00', 0, 0, 1),"
                      " (760002, 760002, 760001, 760101, 5, 200, 0, '2026-03-01 00:00:00', 100, 0, 1)");
    Session()->Commit();
    EXPECT_FALSE(theMOE->UseBOMAlt(theSteps));
    // Type 5 and an alternate item now meet in one row. The MO and its steps are the objects used
    // before, so the answer must follow the table and not an earlier call.
    Rows(theColumns + "(760003, 760003, 760001, 760105, 5, 10, 1, '2026-03-01 00:00:00', 100, 0, 1)");
    Session()->Commit();
    EXPECT_TRUE(theMOE->UseBOMAlt(theSteps));
}

TEST_F(MONavigationTest, AnAlternativeStepWithWorkLeftFollowsItsStep)
{
    StoreMO();
    StoreSteps();
    const MCEnvelope<BRMO> theMOE = LoadMO();
    // With 0 left to process the alternative step must keep its values; with 100 it takes over
    // those of the MO's step.
    for (const double theAltQty : {0.0, 100.0}) {
        // This must come before the step is loaded, since it makes the stored step of D name the
        // alternative step.
        StoreAltRoute(theAltQty);
        const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_D);
        BRMOStepStruct& theStep = theStepE->Record();
        theStep.TotalQty = 80;
        theStep.ToProcessQty = 70;
        theStep.Multiplier = 2;
        std::strcpy(theStep.Description, "D NOW");
        {
            DBTransaction theScope(Session());
            theMOE->UpdateAltMOStepWithMOStep(*theStepE.GetPtr());
            theScope.Commit();
        }
        const std::string theFollowed = theAltQty == 0.0 ? "0" : "1";
        // One row matches only if all four changed values and the MO's code have arrived, so the
        // count is 1 for 100 and 0 for 0.
        EXPECT_EQ(Count("M_ALTMOSTEP", "ALTMOSTEPID = 760001 AND TOTALQTY = 80 AND TOPROCESSQTY = 70"
                                       " AND MULTIPLIER = 2 AND DESCRIPTION = 'D NOW' AND MOCODE = 'MO-1'"),
                  theFollowed + "\n")
            << theAltQty;
        // The next round stores the same IDs again, so the rows have to go. The step's reference
        // is cleared first, then the rows are deleted from the step up to its group.
        Rows("UPDATE M_MOSTEP SET ALTMOSTEPID = NULL WHERE MOID = 760001;"
             "DELETE FROM M_ALTMOSTEP WHERE ALTMOSTEPID = 760001;"
             "DELETE FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPROUTEID = 760001;"
             "DELETE FROM M_ALTMOSTEPGROUP WHERE ALTMOSTEPGROUPID = 760001");
        Session()->Commit();
    }
    // A step that names an alternative step which is not stored must raise an error instead of
    // being passed over.
    const MCEnvelope<BRMOStep> theStepE = Step(D);
    theStepE->Record().AltMOStepID = 769999;
    EXPECT_TRUE(HasMessage(BusinessError([&] { theMOE->UpdateAltMOStepWithMOStep(*theStepE.GetPtr()); }).c_str(),
                           100087));
}

// Parent 1 has the children 11 -> 12, parent 2 the children 21, 22 and 23
// with no link among them; 3 is an ordinary block.
TEST_F(MONavigationTest, LinksOfParentBlocksMoveOntoTheirChildren)
{
    const auto theBlock = [this](std::int32_t prmID, std::int32_t prmParentID) {
        const MCEnvelope<BROperationBlock> theBlockE(BROperationBlock::Create(Session()));
        theBlockE->SetID(ID(prmID));
        theBlockE->Record().ParentOprBlockID = prmParentID;
        return theBlockE;
    };
    BRMO::BlockList theAll;
    for (const auto& [theID, theParent] : Pairs{{1, INV_ID}, {2, INV_ID}, {3, INV_ID}, {11, 1}, {12, 1}, {21, 2},
                                                {22, 2}, {23, 2}})
        theAll.push_back(theBlock(theID, theParent));
    // The second list holds a parent, the ordinary block and a child, taken by their positions in
    // theAll; a change to the order above changes what is picked here.
    BRMO::BlockList theOthers = {theAll[0], theAll[2], theAll[3]};
    BRMO::LinkList theLinks = Links({{11, 12}, {1, 2}, {2, 3}});
    for (std::size_t theIndex = 0; theIndex < theLinks.size(); ++theIndex) {
        // The links get the IDs 101 to 103, so the result tells a kept link from a new one, which
        // has INV_ID.
        SQLNullableLong theLinkID(static_cast<std::int32_t>(101 + theIndex));
        theLinks[theIndex]->SetMaySetReadOnly(true);
        ASSERT_TRUE(theLinks[theIndex]->SetBRFieldValue("OprBlkSuccPredID", &theLinkID));
    }
    // Only the link 1 -> 2 has a process, to show that the links made in its place inherit it.
    theLinks[1]->SetProcessID(ID(ROUTING));
    itsMOE->AggregationRoutingModification(theAll, theOthers, theLinks);
    std::vector<std::vector<std::int32_t>> theResult;
    for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : theLinks)
        theResult.push_back({theLinkE->GetID().Value(), theLinkE->GetPredID().Value(), theLinkE->GetSuccID().Value(),
                             theLinkE->GetProcessID().Value()});
    // Link 101 lies between children and stays. Link 102 (1 -> 2) goes: 12 is the end of parent 1,
    // and 21, 22 and 23 have no predecessor in parent 2, so three links from 12 replace it at the
    // end of the list. Link 103 keeps its ID and now begins at 21.
    const std::vector<std::vector<std::int32_t>> theExpected = {
        {101, 11, 12, INV_ID}, {103, 21, 3, INV_ID}, {INV_ID, 12, 21, ROUTING}, {INV_ID, 12, 22, ROUTING},
        {INV_ID, 12, 23, ROUTING}};
    EXPECT_EQ(theResult, theExpected);
    const auto theIDs = [](const BRMO::BlockList& prmBlocks) {
        std::vector<std::int32_t> theBlockIDs;
        for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks)
            theBlockIDs.push_back(theBlockE->GetID().Value());
        return theBlockIDs;
    };
    // The parents 1 and 2 leave both lists, and the blocks that remain keep their order.
    EXPECT_EQ(theIDs(theAll), (std::vector<std::int32_t>{3, 11, 12, 21, 22, 23}));
    EXPECT_EQ(theIDs(theOthers), (std::vector<std::int32_t>{3, 11}));
}

} // namespace
