// An operation block's rules for a post, the rows its lists may not hold
// together, and what its post writes: its BOM lines, setup rows and operation
// rows.
#include "BlockFixture.h"
#include "BROprBlkOpr.h"
#include "BROprBlkSetup.h"
#include "BRObjectMgr.h"
#include "BRProcess.h"
#include "ClientContextScope.h"
#include "DBMessage.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Fixture for the tests of a block's check and post. IDOf gives the ID as plain text so that it
// can be appended to the WHERE clause of a query.
class BlockPostTest : public BlockTest {
protected:
    // The block's ID as the rows name it.
    static std::string IDOf(BROperationBlock& prmBlock) { return std::to_string(prmBlock.GetID().Value()); }
};

// Every case takes a new block, applies one change that breaks one rule, and expects CanBePosted
// to fail with the number of that rule. The last part is the counter-check to the first case: the
// code may be empty once the block holds an operation row.
TEST_F(BlockPostTest, TheBlocksOwnRulesAreRefusedCaseByCase)
{
    // itsChange spoils an otherwise postable block, and itsMessage is the message number that must
    // then be found in the block's error text.
    struct Case {
        const char* itsNameP;
        std::function<void(BROperationBlock&)> itsChange;
        int itsMessage;
    };
    // Builds a change that sets one field from text. The returned lambda runs long after this call
    // has ended, so it copies both pointers; they must point to text that lives on, as string
    // literals do.
    const auto theSet = [](const char* prmFieldP, const char* prmValueP) {
        return [prmFieldP, prmValueP](BROperationBlock& prmBlock) {
            EXPECT_TRUE(prmBlock.SetFieldValueAsString(prmFieldP, prmValueP)) << prmFieldP;
        };
    };
    // Wraps a change so that the block first gets an operation row, REST at priority 0. The change
    // is copied into the lambda, because the reference is only good during this call.
    const auto theWithRow = [this](const std::function<void(BROperationBlock&)>& prmChange) {
        return [this, prmChange](BROperationBlock& prmBlock) {
            EXPECT_TRUE(prmBlock.BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(REST, 0)))
                << ErrorText(prmBlock);
            prmChange(prmBlock);
        };
    };
    // The fields that are set as text go through SetFieldValueAsString, while the count point and
    // the two IDs are written straight into the record, so the check of the whole block is what
    // has to find them.
    const Case theCases[] = {
        {"no code and no operation row", theSet("Code", ""), 100019},
        {"a comma in the code", theSet("Code", "PR,OOF"), 100021},
        {"multiplier 0", theSet("Multiplier", "0"), BROperationBlock::MSG_MULTIPLIER_NOT_POSITIVE},
        {"multiplier type -1", theSet("MultiplierType", "-1"), BROperationBlock::MSG_MULTIPLIER_TYPE_OUT_OF_RANGE},
        {"multiplier type 2", theSet("MultiplierType", "2"), BROperationBlock::MSG_MULTIPLIER_TYPE_OUT_OF_RANGE},
        {"count point 2", [](BROperationBlock& prmBlock) { prmBlock.Record().CountPoint = 2; },
         BROperationBlock::MSG_COUNT_POINT_NOT_BOOLEAN},
        {"no such indivisible group",
         [](BROperationBlock& prmBlock) { prmBlock.Record().IndvisOprBlkID = SQLNullableLong(799999); },
         BROperationBlock::MSG_NO_SUCH_INDIVISIBLE_GROUP},
        {"no such alternative route",
         [](BROperationBlock& prmBlock) { prmBlock.Record().AltBlockRouteID = SQLNullableLong(799999); },
         BROperationBlock::MSG_NO_SUCH_ALT_BLOCK_ROUTE},
        {"the process's item made with multiplier type 1",
         [this](BROperationBlock& prmBlock) {
             // BREAD is the item the process makes, so a PRODUCED line of it is a production of
             // the process's item. The line is accepted on its own; only together with multiplier
             // type 1 is the block refused.
             EXPECT_TRUE(prmBlock.BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST,
                                                     Line(BREAD, BRBOMItem::PRODUCED, 1, 0, 0)))
                 << ErrorText(prmBlock);
             EXPECT_TRUE(prmBlock.SetFieldValueAsString("MultiplierType", "1"));
         },
         BROperationBlock::MSG_PROCESS_ITEM_WITH_MULTIPLIER_TYPE},
        {"a production and a consumption of one item in periods apart",
         [this](BROperationBlock& prmBlock) {
             // Days 1 to 5 and days 10 to 15 have no day in common, so this refusal cannot come
             // from the overlap rule. A production next to another line of the same item is enough
             // for it.
             EXPECT_TRUE(prmBlock.BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST,
                                                     Line(BREAD, BRBOMItem::PRODUCED, 1, Day(1), Day(5))));
             EXPECT_TRUE(prmBlock.BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST,
                                                     Line(BREAD, BRBOMItem::CONSUMED, 1, Day(10), Day(15))))
                 << ErrorText(prmBlock);
         },
         BROperationBlock::MSG_PRODUCTION_AND_OTHER_LINE},
        {"overlapping lines while parameter 143 is 0",
         [this](BROperationBlock& prmBlock) {
             // An end of 0 leaves a line open, so the line from day 1 still runs when the one from
             // day 20 starts. The case sets no parameter itself and depends on 143 being 0 when
             // the test begins; at 1 or 2 these lines would be merged instead.
             EXPECT_TRUE(prmBlock.BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST,
                                                     Line(YEAST, BRBOMItem::CONSUMED, 1, Day(1), 0)));
             EXPECT_TRUE(prmBlock.BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST,
                                                     Line(YEAST, BRBOMItem::CONSUMED, 1, Day(20), 0)));
         },
         BROperationBlock::MSG_LINES_OVERLAP},
    };
    for (const Case& theCase : theCases) {
        // A new block for each case keeps the lines and errors of one case out of the next.
        const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
        // The case for 100019 needs a block without any operation row, so it is the one that skips
        // theWithRow. It is recognised by its message number, and another case with that number
        // would get no row either.
        const bool theNeedsRow = theCase.itsMessage != 100019;
        (theNeedsRow ? theWithRow(theCase.itsChange) : theCase.itsChange)(*theBlockE.GetPtr());
        // The check has to run before the error text is read, since it is the check that puts the
        // message on the block.
        EXPECT_FALSE(theBlockE->CanBePosted()) << theCase.itsNameP;
        EXPECT_TRUE(HasMessage(*theBlockE.GetPtr(), theCase.itsMessage))
            << theCase.itsNameP << ": " << ErrorText(*theBlockE.GetPtr());
    }
    const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("Code", ""));
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(REST, 0)));
    EXPECT_TRUE(theBlockE->CanBePosted()) << "a block with an operation row needs no code: "
                                          << ErrorText(*theBlockE.GetPtr());
}

// For the client in context 4 only an apostrophe spoils a code, and a refusal
// carries no hint naming the block.
TEST_F(BlockPostTest, ClientContext4RefusesOnlyAnApostropheInTheCode)
{
    // Held in a named local so that it lasts to the end of the test and both checks run in this
    // context.
    const ClientContextScope theZQV(BRClientContext::ZQV_CLIENT);
    const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(REST, 0)));
    // The case table of the test before refuses this very code with 100021 when no client context
    // is set; here the comma passes.
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("Code", "PR,OOF"));
    EXPECT_TRUE(theBlockE->CanBePosted()) << ErrorText(*theBlockE.GetPtr());
    // The same block is used again, so the apostrophe is the only difference between the accepted
    // and the refused check.
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("Code", "PR'OOF"));
    EXPECT_FALSE(theBlockE->CanBePosted());
    EXPECT_TRUE(HasMessage(*theBlockE.GetPtr(), 100021)) << ErrorText(*theBlockE.GetPtr());
    EXPECT_EQ(ErrorText(*theBlockE.GetPtr()).find("Operation block:"), std::string::npos)
        << ErrorText(*theBlockE.GetPtr());
}

// Stored rows that keep their own reject values are checked when the block is;
// a row that follows its operation takes the operation's values.
TEST_F(BlockPostTest, StoredOperationRowsAreCheckedOrFollowTheirOperation)
{
    // Block 700001 gets multiplier 0 and block 700002 constant -1, both with their own reject
    // values, so each breaks one rule. Block 700003 gets two rows: one follows operation 700051
    // although its stored 0 and -1 would break both rules, the other keeps its own valid 1 and
    // 0.5.
    Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS, REJECTMULTIPLIER,"
         " REJECTCONSTANT) VALUES (700051, 700001, 0, 0, 0, 1), (700051, 700002, 0, 0, 1, -1),"
         " (700051, 700003, 0, 1, 0, -1), (700052, 700003, 1, 0, 1, 0.5)");
    struct Case {
        std::int32_t itsBlock;
        int itsMessage;
    };
    // Nothing is changed on these blocks after they are fetched; the stored row alone makes the
    // check fail.
    for (const Case& theCase : {Case{MIX, BROprBlkOpr::MSG_REJECT_MULTIPLIER_NOT_POSITIVE},
                                Case{BAKE, BROprBlkOpr::MSG_REJECT_CONSTANT_NEGATIVE}}) {
        const MCEnvelope<BROperationBlock> theBlockE = Block(theCase.itsBlock);
        EXPECT_FALSE(theBlockE->CanBePosted()) << theBlockE->Record().Code;
        EXPECT_TRUE(HasMessage(*theBlockE.GetPtr(), theCase.itsMessage)) << ErrorText(*theBlockE.GetPtr());
    }
    // SHAPE passes in spite of the stored 0 and -1, because the row that follows its operation is
    // judged by the operation's values.
    const MCEnvelope<BROperationBlock> theShapeE = Block(SHAPE);
    ASSERT_TRUE(theShapeE->CanBePosted()) << ErrorText(*theShapeE.GetPtr());
    for (int theIndex = 0; theIndex < 2; ++theIndex) {
        const auto& theRow =
            static_cast<BROprBlkOpr&>(*Element(*theShapeE.GetPtr(), BROperationBlock::OB_OPERATION_LIST, theIndex).GetPtr());
        // The row is told apart by its operation, not its index, so the test does not depend on
        // the order of the list. KNEAD's row must show the operation's 1.5 and 2 in place of the
        // stored 0 and -1; the other row must show its stored 1 and 0.5.
        const bool theFollows = theRow.GetOperationID() == ID(KNEAD);
        EXPECT_DOUBLE_EQ(theRow.GetRejectMultiplier(), theFollows ? 1.5 : 1.0) << theIndex;
        EXPECT_DOUBLE_EQ(theRow.GetRejectConstant(), theFollows ? 2.0 : 0.5) << theIndex;
    }
}

// What a block's lists may not hold together is refused when the row is
// added, and the row is not held.
TEST_F(BlockPostTest, RowsThatAListMayNotHoldAreRefusedWhenAdded)
{
    // itsRow is a function and not a finished row, so that each row is made only when its case
    // runs.
    struct Case {
        const char* itsNameP;
        const char* itsListP;
        std::function<MCEnvelope<BRAPIObj>()> itsRow;
        int itsMessage;
    };
    // Each clash differs from the held row in everything but the value under test: HOT is another
    // setup than WARM but of the same class, and REST is another operation than KNEAD but at the
    // same priority 0.
    const Case theCases[] = {
        {"a setup row without setup", BROperationBlock::OB_SETUP_LIST,
         [this] { return BROprBlkSetup::Create(Session()); },
         BROprBlkSetup::MSG_NO_SUCH_SETUP},
        {"a setup that does not exist", BROperationBlock::OB_SETUP_LIST,
         [this] { return SetupRow(799999); }, BROprBlkSetup::MSG_NO_SUCH_SETUP},
        {"a second setup of one class", BROperationBlock::OB_SETUP_LIST,
         [this] { return SetupRow(HOT); }, BROperationBlock::MSG_SETUP_CLASS_TAKEN},
        {"a second row of one priority", BROperationBlock::OB_OPERATION_LIST,
         [this] { return OperationRow(REST, 0); }, BROperationBlock::MSG_PRIORITY_TAKEN},
        {"a row without operation", BROperationBlock::OB_OPERATION_LIST,
         [this] { return BROprBlkOpr::Create(Session()); }, BROprBlkOpr::MSG_NO_OPERATION},
    };
    // One block serves all cases. WARM and KNEAD at priority 0 are the rows the later ones clash
    // with, and they must be in the lists before the loop starts.
    const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_SETUP_LIST, SetupRow(WARM)))
        << ErrorText(*theBlockE.GetPtr());
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(KNEAD, 0)))
        << ErrorText(*theBlockE.GetPtr());
    for (const Case& theCase : theCases) {
        // BRVectorAddElement itself returns false here; neither CanBePosted nor Post is needed to
        // find the clash.
        EXPECT_FALSE(theBlockE->BRVectorAddElement(theCase.itsListP, theCase.itsRow())) << theCase.itsNameP;
        EXPECT_TRUE(HasMessage(*theBlockE.GetPtr(), theCase.itsMessage))
            << theCase.itsNameP << ": " << ErrorText(*theBlockE.GetPtr());
    }
    // Each list still holds just the row it was given before the loop, so none of the refused rows
    // stayed behind.
    EXPECT_EQ(CountOf(*theBlockE.GetPtr(), BROperationBlock::OB_SETUP_LIST), 1);
    EXPECT_EQ(CountOf(*theBlockE.GetPtr(), BROperationBlock::OB_OPERATION_LIST), 1);
    // The block can still be used after the refusals: COLD is of another class and priority 1 is
    // free, so both adds succeed.
    EXPECT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_SETUP_LIST, SetupRow(COLD)))
        << "another class: " << ErrorText(*theBlockE.GetPtr());
    EXPECT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(REST, 1)))
        << "another priority: " << ErrorText(*theBlockE.GetPtr());
}

// The message must name both setups, the refused one and then the one already in the list, so that
// a user can see which pair clashes.
TEST_F(BlockPostTest, ASecondSetupOfOneClassIsNamedWithTheFirst)
{
    const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_SETUP_LIST, SetupRow(WARM)));
    ASSERT_FALSE(theBlockE->BRVectorAddElement(BROperationBlock::OB_SETUP_LIST, SetupRow(HOT)));
    const std::string theText = ErrorText(*theBlockE.GetPtr());
    EXPECT_NE(theText.find("BLK-HOT and BLK-WARM"), std::string::npos) << theText;
}

// Another block of the process with the same code and operation clashes: when
// the row is added, or when the block is checked after taking that code.
TEST_F(BlockPostTest, TwoBlocksOfOneCodeMayNotPerformOneOperation)
{
    // Gives the stored block MIX the operation KNEAD. It is the partner both halves of the test
    // clash with, and has to be there before either of them.
    Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES (700051, 700001, 0,"
         " 1)");
    const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
    // First way into the clash: the code is taken before the row is added, so the add is refused.
    // The code alone is no clash, as the add of REST shows.
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("Code", "MIX"));
    EXPECT_FALSE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(KNEAD, 0)));
    EXPECT_TRUE(HasMessage(*theBlockE.GetPtr(), BROperationBlock::MSG_CODE_AND_OPERATION_TAKEN))
        << ErrorText(*theBlockE.GetPtr());
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(REST, 0)))
        << "another operation: " << ErrorText(*theBlockE.GetPtr());

    // Second way into the clash: under its own code the block may perform KNEAD, and taking the
    // code MIX afterwards is accepted as well. Only the check of the whole block finds the pair,
    // so that check has to repeat the rule of the add.
    const MCEnvelope<BROperationBlock> theOtherE = NewBlock();
    ASSERT_TRUE(theOtherE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(KNEAD, 0)))
        << "another code: " << ErrorText(*theOtherE.GetPtr());
    ASSERT_TRUE(theOtherE->SetFieldValueAsString("Code", "MIX"));
    EXPECT_FALSE(theOtherE->CanBePosted());
    EXPECT_TRUE(HasMessage(*theOtherE.GetPtr(), BROperationBlock::MSG_CODE_AND_OPERATION_TAKEN))
        << ErrorText(*theOtherE.GetPtr());
}

// Overlapping lines of one item end as one line: the earlier keeps its start,
// carries the sum and ends at the later of the two ends, open when either is.
TEST_F(BlockPostTest, OverlappingLinesAreMergedIntoTheEarlierOne)
{
    // Start and end are day numbers, with 0 as the end of an open line.
    struct Period {
        int itsStart;
        int itsEnd;
        double itsQty;
    };
    // itsLines go into the block, and itsMerged are the lines that must be left after the check.
    struct Case {
        std::vector<Period> itsLines;
        std::vector<Period> itsMerged;
    };
    // A line's last day still belongs to it. Ending on day 19 with the next starting on day 20
    // leaves two lines, while ending on day 20 makes them overlap and gives one open line of 1 + 2
    // = 3. In the fourth case the open first line takes in both others, 1 + 2 + 4 = 7. In the
    // fifth, days 1 to 30 take in days 5 to 10 and keep their end, and the line from day 35 stays
    // apart.
    const Case theCases[] = {
        {{{1, 0, 1}, {20, 0, 2}}, {{1, 0, 3}}},
        {{{1, 19, 1}, {20, 0, 2}}, {{1, 19, 1}, {20, 0, 2}}},
        {{{1, 20, 1}, {20, 0, 2}}, {{1, 0, 3}}},
        {{{1, 0, 1}, {5, 10, 2}, {15, 0, 4}}, {{1, 0, 7}}},
        {{{1, 30, 1}, {5, 10, 2}, {35, 0, 4}}, {{1, 30, 3}, {35, 0, 4}}},
        {{{1, 10, 1}, {5, 30, 2}}, {{1, 30, 3}}},
    };
    // At 2 overlapping lines are merged without a warning. At 0 the same lines would make the
    // block fail its check.
    SetParameter(SysParamNumber("MOD_MergeBOMLines"), 2);
    // Day 0 has to become the time value 0, which marks an open end, and must not be passed to Day
    // as if it were a calendar day.
    const auto theDate = [](int prmDay) { return prmDay == 0 ? std::time_t{0} : Day(prmDay); };
    for (const Case& theCase : theCases) {
        const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
        ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(REST, 0)));
        // The lines are added latest first: the order of the list does not count.
        for (auto theLine = theCase.itsLines.rbegin(); theLine != theCase.itsLines.rend(); ++theLine)
            ASSERT_TRUE(theBlockE->BRVectorAddElement(
                BROperationBlock::BOM_ITEM_LIST,
                Line(YEAST, BRBOMItem::CONSUMED, theLine->itsQty, theDate(theLine->itsStart), theDate(theLine->itsEnd))))
                << ErrorText(*theBlockE.GetPtr());
        // The cases have no names of their own, so a failure is labelled with the number of lines
        // and the start of the last one.
        const std::string theName = "case of " + std::to_string(theCase.itsLines.size()) + " lines from day "
                                    + std::to_string(theCase.itsLines.back().itsStart);
        // The merge is done by the check itself: the list is already changed afterwards, without a
        // post.
        ASSERT_TRUE(theBlockE->CanBePosted()) << theName << ": " << ErrorText(*theBlockE.GetPtr());
        // Stops the test when the count is wrong, because the loops below use the expected count
        // as the bound for the list index.
        ASSERT_EQ(CountOf(*theBlockE.GetPtr(), BROperationBlock::BOM_ITEM_LIST),
                  static_cast<int>(theCase.itsMerged.size()))
            << theName;
        // Each expected line may be at any index, as the order after a merge is not part of the
        // rule. With the counts equal and the expected lines of a case all different, finding each
        // one also means that no other line is left.
        for (const Period& theExpected : theCase.itsMerged) {
            bool theFound = false;
            for (int theIndex = 0; theIndex < static_cast<int>(theCase.itsMerged.size()); ++theIndex) {
                const auto& theLine =
                    static_cast<BRBOMItem&>(*Element(*theBlockE.GetPtr(), BROperationBlock::BOM_ITEM_LIST, theIndex).GetPtr());
                // The quantities are small whole numbers, which a double holds exactly, so they
                // and their sums can be compared with ==.
                theFound = theFound
                           || (theLine.GetEffecStartDate() == theDate(theExpected.itsStart)
                               && theLine.GetEffecEndDate() == theDate(theExpected.itsEnd)
                               && theLine.GetQty() == theExpected.itsQty);
            }
            EXPECT_TRUE(theFound) << theName << ": no line from day " << theExpected.itsStart << " to "
                                  << theExpected.itsEnd << " of " << theExpected.itsQty;
        }
    }
}

// Both lines have neither start nor end, so their periods are the same and only the item can keep
// them apart. Merging is switched on, as otherwise two remaining lines would prove nothing.
TEST_F(BlockPostTest, LinesOfOtherItemsAreNotMerged)
{
    SetParameter(SysParamNumber("MOD_MergeBOMLines"), 2);
    const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(REST, 0)));
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, Line(YEAST, 0, 1, 0, 0)));
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, Line(FLOUR, 0, 1, 0, 0)));
    ASSERT_TRUE(theBlockE->CanBePosted()) << ErrorText(*theBlockE.GetPtr());
    EXPECT_EQ(CountOf(*theBlockE.GetPtr(), BROperationBlock::BOM_ITEM_LIST), 2);
}

// Parameter 143 at 1 merges with a warning, at 2 without; a line with
// alternates is never merged.
TEST_F(BlockPostTest, AMergeWarnsAsParameter143SaysAndSparesLinesWithAlternates)
{
    // Both settings let the block pass and differ only in the warning, so the same two lines are
    // tried under each.
    for (const int theRule : {1, 2}) {
        SetParameter(SysParamNumber("MOD_MergeBOMLines"), theRule);
        const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
        ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(REST, 0)));
        // Two equal lines without dates overlap on every day.
        ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, Line(YEAST, 0, 1, 0, 0)));
        ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, Line(YEAST, 0, 1, 0, 0)));
        ASSERT_TRUE(theBlockE->CanBePosted()) << ErrorText(*theBlockE.GetPtr());
        bool theWarned = false;
        // The warning bears the same message number that refuses the block when the parameter is
        // 0. It is looked for among the warnings, because the check has succeeded and the message
        // is no error here.
        for (DBMessage* theWarningP : theBlockE->GetWarnings())
            theWarned = theWarned || HasMessage(theWarningP->GetText(), BROperationBlock::MSG_LINES_OVERLAP);
        EXPECT_EQ(theWarned, theRule == 1) << "parameter 143 = " << theRule;
    }
    // The parameter is still 2 from the last pass of the loop. The stored flour line of MIX has
    // alternates, so the new flour line cannot be merged with it, and the overlap is refused as if
    // merging were off. The error has to name the item.
    const MCEnvelope<BROperationBlock> theMixE = Block(MIX);
    ASSERT_TRUE(theMixE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, Line(FLOUR, 0, 1, 0, 0)))
        << ErrorText(*theMixE.GetPtr());
    EXPECT_FALSE(theMixE->CanBePosted());
    EXPECT_TRUE(HasMessage(*theMixE.GetPtr(), BROperationBlock::MSG_LINES_OVERLAP)) << ErrorText(*theMixE.GetPtr());
    EXPECT_NE(ErrorText(*theMixE.GetPtr()).find("FLOUR"), std::string::npos) << ErrorText(*theMixE.GetPtr());
}

// A new block writes its own row with its lines, setups and operation rows;
// a row that follows its operation is written with the operation's values.
TEST_F(BlockPostTest, ANewBlockWritesItsLinesSetupsAndOperationRows)
{
    // One row of each kind is added, then a single Post must write them all. The tables are read
    // with SQL, so the result does not rest on what the object still holds in memory.
    const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(KNEAD, 0)));
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_SETUP_LIST, SetupRow(WARM)));
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_SETUP_LIST, SetupRow(COLD)));
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, Line(YEAST, 0, 2, 0, 0)));
    ASSERT_TRUE(theBlockE->Post(0)) << ErrorText(*theBlockE.GetPtr());
    // The ID is read after the post, and the queries below use it to find the rows that belong to
    // this block.
    const std::string theID = IDOf(*theBlockE.GetPtr());
    EXPECT_EQ(Rows("SELECT CODE FROM M_OPERATIONBLOCK WHERE OPERATIONBLOCKID = " + theID), "PROOF\n");
    EXPECT_EQ(Rows("SELECT ITEMID || '|' || CAST(QTY AS INTEGER) FROM M_BOMITEM WHERE OPERATIONBLOCKID = " + theID),
              "700002|2\n");
    // The order is fixed in the query, since SQL promises none without it.
    EXPECT_EQ(Rows("SELECT SETUPID FROM M_OPRBLKSETUP WHERE OPERATIONBLOCKID = " + theID + " ORDER BY SETUPID"),
              "700051\n700053\n");
    // The multiplier is scaled by 10 before the cast so that its decimal is not lost: 1.5 is read
    // as 15. It and the constant 2 are KNEAD's values, which the test never sets on the row.
    EXPECT_EQ(Rows("SELECT OPERATIONID || '|' || CAST(REJECTMULTIPLIER * 10 AS INTEGER) || '|' || "
                   "CAST(REJECTCONSTANT AS INTEGER) FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = "
                   + theID),
              "700051|15|2\n");
}

// The only fault is in the block's own field, yet the valid operation row must not reach its table
// either.
TEST_F(BlockPostTest, ARefusedBlockWritesNothing)
{
    const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(KNEAD, 0)));
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, Line(YEAST, 0, 2, 0, 0)));
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("Multiplier", "0"));
    // Post makes the check itself; CanBePosted is not called before it.
    EXPECT_FALSE(theBlockE->Post(0));
    EXPECT_TRUE(HasMessage(*theBlockE.GetPtr(), BROperationBlock::MSG_MULTIPLIER_NOT_POSITIVE))
        << ErrorText(*theBlockE.GetPtr());
    // The block is looked for by its code, as it has no stored row whose ID could be used. The
    // second count relies on no other block performing KNEAD in the data of this test.
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "CODE = 'PROOF'"), "0\n");
    EXPECT_EQ(Count("M_OPRBLKOPR", "OPERATIONID = 700051"), "0\n");
}

// A stored block rewrites its setup rows; its operation rows only when it
// holds any, and a removed line goes with its alternates.
TEST_F(BlockPostTest, AStoredBlockRewritesItsRowsAndDeletesItsRemovedLines)
{
    // MIX starts with two operation rows, KNEAD at 0 and REST at 1, and with the setup WARM. They
    // must be stored before the block is fetched.
    Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES"
         " (700051, 700001, 0, 1), (700052, 700001, 1, 1);"
         "INSERT INTO M_OPRBLKSETUP (OPERATIONBLOCKID, SETUPID) VALUES (700001, 700051)");
    const MCEnvelope<BROperationBlock> theMixE = Block(MIX);
    // Emptying the list does not delete the stored rows: the post leaves them alone when there is
    // no row to write, as the count of 2 below shows.
    ASSERT_TRUE(theMixE->BRVectorClearAll(BROperationBlock::OB_OPERATION_LIST));
    ASSERT_TRUE(theMixE->BRVectorAddElement(BROperationBlock::OB_SETUP_LIST, SetupRow(COLD)));
    // The flour line is found by its ID, because its place in the list is not fixed.
    int theFlourIndex = -1;
    for (int theIndex = 0; theIndex < CountOf(*theMixE.GetPtr(), BROperationBlock::BOM_ITEM_LIST); ++theIndex) {
        if (Element(*theMixE.GetPtr(), BROperationBlock::BOM_ITEM_LIST, theIndex)->GetID() == ID(MIX_FLOUR))
            theFlourIndex = theIndex;
    }
    ASSERT_TRUE(theMixE->BRVectorDeleteElement(BROperationBlock::BOM_ITEM_LIST, theFlourIndex));
    ASSERT_TRUE(theMixE->Post(0)) << ErrorText(*theMixE.GetPtr());
    EXPECT_EQ(Count("M_OPRBLKOPR", "OPERATIONBLOCKID = 700001"), "2\n") << "an emptied list keeps the stored rows";
    // The setups are rewritten as a whole, so WARM appears once and not twice beside the new COLD.
    EXPECT_EQ(Rows("SELECT SETUPID FROM M_OPRBLKSETUP WHERE OPERATIONBLOCKID = 700001 ORDER BY SETUPID"),
              "700051\n700053\n");
    // One line of the block is left, and the alternates of the removed line are gone with it;
    // otherwise they would refer to a line that no longer exists.
    EXPECT_EQ(Count("M_BOMITEM", "OPERATIONBLOCKID = 700001"), "1\n");
    EXPECT_EQ(Count("M_BOMALTITEM", "BOMITEMID = 700001"), "0\n");

    // Second round on the rows just stored. One of the two setups is removed, and this time the
    // emptied operation list gets a new row before the post.
    const MCEnvelope<BROperationBlock> theAgainE = Block(MIX);
    ASSERT_TRUE(theAgainE->BRVectorDeleteElement(BROperationBlock::OB_SETUP_LIST, 0));
    ASSERT_TRUE(theAgainE->BRVectorClearAll(BROperationBlock::OB_OPERATION_LIST));
    ASSERT_TRUE(theAgainE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(REST, 3)))
        << ErrorText(*theAgainE.GetPtr());
    ASSERT_TRUE(theAgainE->Post(0)) << ErrorText(*theAgainE.GetPtr());
    // With a row in the list the stored ones are replaced: KNEAD at 0 and REST at 1 give way to
    // REST at 3.
    EXPECT_EQ(Rows("SELECT OPERATIONID || '|' || PRIORITY FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = 700001"),
              "700052|3\n");
    EXPECT_EQ(Count("M_OPRBLKSETUP", "OPERATIONBLOCKID = 700001"), "1\n");
}

// The surviving line of a merge is written with the sum, the merged one is gone.
TEST_F(BlockPostTest, AMergeIsWrittenByThePost)
{
    // Merging must be on before the post, or the added line would make the block fail.
    SetParameter(SysParamNumber("MOD_MergeBOMLines"), 2);
    const MCEnvelope<BROperationBlock> theMixE = Block(MIX);
    // The new line has quantity 1 from day 3 on and overlaps the stored yeast line of MIX.
    ASSERT_TRUE(theMixE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, Line(YEAST, 0, 1, Day(3), 0)))
        << ErrorText(*theMixE.GetPtr());
    ASSERT_TRUE(theMixE->Post(0)) << ErrorText(*theMixE.GetPtr());
    // The stored line keeps its ID 700002 and now carries 1.5, read as 15 after the scaling by 10.
    // A second row in the answer would mean that the merged line had been written too.
    EXPECT_EQ(Rows("SELECT BOMITEMID || '|' || CAST(QTY * 10 AS INTEGER) FROM M_BOMITEM WHERE OPERATIONBLOCKID ="
                   " 700001 AND ITEMID = 700002"),
              "700002|15\n");
}

// A client may give one operation through fields of the block in place of a list of rows.
// CreateSingleOprBlkOpr turns these fields into a row that replaces whatever the list held, here
// REST.
TEST_F(BlockPostTest, TheSingleOperationOfAClientBecomesTheBlocksOneRow)
{
    const MCEnvelope<BROperationBlock> theBlockE = NewBlock();
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, OperationRow(REST, 0)));
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("OperationID", "700051"));
    // With 0 the row keeps its own values, so the 2 and 1 set below must come back and not KNEAD's
    // 1.5 and 2.
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("UseOprRejects", "0"));
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("RejectMultiplier", "2"));
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("RejectConstant", "1"));
    // All the fields have to be set before this call, which builds the row from them.
    theBlockE->CreateSingleOprBlkOpr();
    ASSERT_EQ(CountOf(*theBlockE.GetPtr(), BROperationBlock::OB_OPERATION_LIST), 1);
    const auto& theRow =
        static_cast<BROprBlkOpr&>(*Element(*theBlockE.GetPtr(), BROperationBlock::OB_OPERATION_LIST, 0).GetPtr());
    EXPECT_EQ(theRow.GetOperationID(), ID(KNEAD));
    EXPECT_FALSE(theRow.UsesOprRejects());
    EXPECT_DOUBLE_EQ(theRow.GetRejectMultiplier(), 2.0);
    EXPECT_DOUBLE_EQ(theRow.GetRejectConstant(), 1.0);
    // The count point was not set by the test; it comes from the operation that was given.
    EXPECT_EQ(theBlockE->Record().CountPoint, 1) << "KNEAD is a count point";
}

// BAKE has a line that produces the item of the process and MIX has none; the answer depends on
// the block's lines.
TEST_F(BlockPostTest, OnlyABlockWithAProductionOfTheProcessItemHasTheProduction)
{
    EXPECT_TRUE(Block(BAKE)->HasProcessProduction());
    EXPECT_FALSE(Block(MIX)->HasProcessProduction());
}

} // namespace
