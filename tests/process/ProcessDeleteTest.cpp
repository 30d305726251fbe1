// A process's deletion takes its blocks with their BOM lines, alternates and
// notes, and is refused while an MO was generated from it; a block's own
// delete only checks whether the block may go.
#include "BRMO.h"
#include "BROperationBlock.h"
#include "BRProcess.h"
#include "DBTransaction.h"
#include "ProcessFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

namespace {

class ProcessDeleteTest : public ProcessTest {
protected:
    // The rows of BAKING and of what it owns, table by table.
    std::string BakingRows()
    {
        // "1\n2\n3\n2\n2\n" is BAKING whole: the process, the blocks MIX and BAKE, three BOM
        // lines, two alternates and two notes. Alternates and notes are counted over the whole
        // table, so one left behind without its owner shows too, but rows from elsewhere would
        // upset the count.
        return Count("M_PROCESS", "PROCESSID = 700001") + Count("M_OPERATIONBLOCK", "PROCESSID = 700001")
               + Count("M_BOMITEM", "OPERATIONBLOCKID IN (700001, 700002)") + Count("M_BOMALTITEM", "1 = 1")
               + Count("M_NOTE", "1 = 1");
    }

    // SHAPING whole is "1\n1\n1\n": the process, its one block and that block's one line. It
    // belongs to the same item as BAKING, so a delete that went by item would show here.
    std::string ShapingRows()
    {
        return Count("M_PROCESS", "PROCESSID = 700002") + Count("M_OPERATIONBLOCK", "PROCESSID = 700002")
               + Count("M_BOMITEM", "OPERATIONBLOCKID = 700003");
    }
};

TEST_F(ProcessDeleteTest, TakesItsBlocksTheirLinesAlternatesAndNotes)
{
    // Asserted first, so that the zeros after the delete are its work and not a set-up that stored
    // nothing.
    ASSERT_EQ(BakingRows(), "1\n2\n3\n2\n2\n");
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(BAKING), Session());
    ASSERT_FALSE(theProcessE.IsNull());
    ASSERT_TRUE(theProcessE->Delete()) << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(BakingRows(), "0\n0\n0\n0\n0\n");
    EXPECT_EQ(ShapingRows(), "1\n1\n1\n") << "another process of the item stays whole";
    // Asked anew by ID while theProcessE still holds the deleted object: the lookup must give
    // nothing, for the process and for its block MIX.
    EXPECT_TRUE(BRProcess::GetByID(ID(BAKING), Session()).IsNull());
    EXPECT_TRUE(BROperationBlock::GetByID(ID(MIX), Session()).IsNull());
}

TEST_F(ProcessDeleteTest, IsRefusedWhileAnMONamesIt)
{
    // The MO is a plain row and no object in the session, so the refusal has to come from what the
    // table says.
    Rows("INSERT INTO M_MO (MOID, PROCESSID, ITEMID, CODE) VALUES (700001, 700001, 700004, 'MO-1')");
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(BAKING), Session());
    ASSERT_FALSE(theProcessE.IsNull());
    EXPECT_FALSE(theProcessE->Delete());
    const std::string theText = ErrorText(*theProcessE.GetPtr());
    EXPECT_NE(theText.find("[207008]"), std::string::npos) << theText;
    EXPECT_NE(theText.find("BAKING"), std::string::npos) << "the hint names the process: " << theText;
    EXPECT_EQ(BakingRows(), "1\n2\n3\n2\n2\n") << "nothing is deleted";
    EXPECT_FALSE(BRProcess::GetByID(ID(BAKING), Session()).IsNull());
    Rows("DELETE FROM M_MO WHERE MOID = 700001");
    // The same object is asked a second time. The first refusal must leave it fit for use, and the
    // check for MOs must be made afresh and not remembered.
    EXPECT_TRUE(theProcessE->Delete()) << "once no MO names it: " << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(BakingRows(), "0\n0\n0\n0\n0\n");
}

// One delete of BAKING or SHAPING, and what BREAD's default process must be after it.
struct DefaultCase {
    const char* itsName;
    std::int32_t itsDeleted;
    bool itsOtherValidated;
    // M_ITEM.PROCESSID of BREAD afterwards; empty for none.
    const char* itsDefaultAfter;
};

// Shown by GoogleTest for a failing case; the mention of SHAPING appears only where the case
// validates it.
void PrintTo(const DefaultCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << "process " << prmCase.itsDeleted << (prmCase.itsOtherValidated ? ", SHAPING validated" : "");
}

// The expected texts are rows as Rows gives them: "700002\n" is one row with that ID, and "\n" one
// row whose PROCESSID is null. In the last case SHAPING itself goes, so the default 700001 is not
// affected.
const DefaultCase theDefaultCases[] = {
    {"TheDefaultGivesWayToAnotherValidatedProcess", 700001, true, "700002\n"},
    {"TheDefaultWithoutAnotherValidatedProcessLeavesNone", 700001, false, "\n"},
    {"AnotherProcessLeavesTheDefault", 700002, true, "700001\n"},
};

class DefaultProcessTest : public ProcessDeleteTest, public ::testing::WithParamInterface<DefaultCase> {};

// BAKING is BREAD's default process.
TEST_P(DefaultProcessTest, TheItemKeepsOrReplacesItsDefaultProcess)
{
    const DefaultCase& theCase = GetParam();
    Rows("UPDATE M_ITEM SET PROCESSID = 700001 WHERE ITEMID = 700004");
    // Both processes are stored with VALIDATED = 0, so without this update there is no process
    // that could take over as default.
    if (theCase.itsOtherValidated)
        Rows("UPDATE M_PROCESS SET VALIDATED = 1 WHERE PROCESSID = 700002");
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(theCase.itsDeleted), Session());
    ASSERT_FALSE(theProcessE.IsNull());
    ASSERT_TRUE(theProcessE->Delete()) << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(Rows("SELECT PROCESSID FROM M_ITEM WHERE ITEMID = 700004"), theCase.itsDefaultAfter);
    EXPECT_EQ(Count("M_PROCESS", "PROCESSID = " + std::to_string(theCase.itsDeleted)), "0\n");
}

INSTANTIATE_TEST_SUITE_P(Deletes, DefaultProcessTest, ::testing::ValuesIn(theDefaultCases),
                         [](const ::testing::TestParamInfo<DefaultCase>& prmInfo) { return prmInfo.param.itsName; });

TEST_F(ProcessDeleteTest, AProcessWithoutItemIsDeletedAlone)
{
    // With a null ITEMID there is no item whose default process might need replacing, and the
    // delete must manage without one. The fixture's clean-up still finds the process by its ID.
    Rows("UPDATE M_PROCESS SET ITEMID = NULL WHERE PROCESSID = 700002");
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(SHAPING), Session());
    ASSERT_FALSE(theProcessE.IsNull());
    ASSERT_TRUE(theProcessE->Delete()) << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(ShapingRows(), "0\n0\n0\n");
}

TEST_F(ProcessDeleteTest, AnMOOfTheOpenTransactionCountsToo)
{
    // The new MO's steps need an operation on each block and a quantity.
    RunAfterwards("DELETE FROM M_OPRBLKOPR WHERE OPERATIONID = 700091");
    // The rows of M_OPRBLKOPR are listed for clean-up before the operation they name.
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID = 700091");
    Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES (700091,"
         " 'PD-KNEAD', 0, 1, 0, 1);"
         "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
         " (700091, 700001, 1, 1, 0), (700091, 700002, 1, 1, 0)");
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(BAKING), Session());
    ASSERT_FALSE(theProcessE.IsNull());
    // Open to the end of the test, with no commit in between, so the posted MO stays out of the
    // table while the delete is tried.
    DBTransaction theScope(Session());
    const MCEnvelope<BRMO> theMOE(BRMO::Create(Session()));
    std::strcpy(theMOE->Record().Code, "MO-2");
    theMOE->Record().ProcessID = ID(BAKING);
    theMOE->Record().ItemID = ID(BREAD);
    theMOE->Record().UOMID = ID(UNIT);
    theMOE->Record().ToProcessQty = 10.0;
    ASSERT_TRUE(theMOE->Post(3)) << ErrorText(*theMOE.GetPtr());
    // This zero gives the next check its meaning: a look at M_MO alone would find nothing, so the
    // refusal must come from the MO waiting in the transaction.
    EXPECT_EQ(Count("M_MO", "1 = 1"), "0\n") << "the MO is not written yet";
    EXPECT_FALSE(theProcessE->Delete());
    const std::string theText = ErrorText(*theProcessE.GetPtr());
    EXPECT_NE(theText.find("[207008]"), std::string::npos) << theText;
}

// The check the process asks of a block it removes.
TEST_F(ProcessDeleteTest, ABlocksCheckToGoEmptiesItsListsAndWritesNothing)
{
    const MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(ID(MIX), Session());
    ASSERT_FALSE(theBlockE.IsNull());
    // More than a question: a block that may go has its lists emptied in memory by the call. Asked
    // of a block that is to stay, it would leave that block without its lines.
    EXPECT_TRUE(theBlockE->CanBeDeleted()) << ErrorText(*theBlockE.GetPtr());
    int theCount = -1;
    ASSERT_TRUE(theBlockE->BRVectorGetElementCount("BOMItemList", theCount));
    EXPECT_EQ(theCount, 0);
    EXPECT_TRUE(theBlockE->IsVectorModified()) << "its former lines count as removed";
    // The lists are empty in memory only; all the rows remain until something is posted or
    // deleted.
    EXPECT_EQ(BakingRows(), "1\n2\n3\n2\n2\n");
}

TEST_F(ProcessDeleteTest, ABlockOfAnIndivisibleGroupMayNotGo)
{
    // No group 700009 is stored; an ID that is not null is enough for the refusal.
    Rows("UPDATE M_OPERATIONBLOCK SET INDVISOPRBLKID = 700009 WHERE OPERATIONBLOCKID = 700001");
    const MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(ID(MIX), Session());
    ASSERT_FALSE(theBlockE.IsNull());
    EXPECT_FALSE(theBlockE->CanBeDeleted());
    const std::string theText = ErrorText(*theBlockE.GetPtr());
    EXPECT_NE(theText.find("[207014]"), std::string::npos) << theText;
    EXPECT_NE(theText.find("MIX"), std::string::npos) << "the hint names the block: " << theText;
    int theCount = -1;
    ASSERT_TRUE(theBlockE->BRVectorGetElementCount("BOMItemList", theCount));
    // MIX has two lines, FLOUR and YEAST. That they are still there shows that the group is
    // checked before the lists are emptied.
    EXPECT_EQ(theCount, 2) << "its lists stay";
}

} // namespace
